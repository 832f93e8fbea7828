// Item editing through Form1: the Apply button, the item buttons and the two
// GO buttons.

#include "WindowFixture.h"

using qm::ListBox;

using Kind = ScriptedDialogs::Kind;

namespace {

// The 18 bytes of slot k of record n as they lie in the file.
qm::MenuItemRecord SlotInFile(const WindowFixture& f, int n, int k)
{
    // The record is kept in a local because Decode gets a pointer into its bytes.
    const std::string record = f.recordInFile(n);
    // Slot k starts right after the header and k whole items: slot 0 at kHeaderSize, slot 2 at
    // kHeaderSize + 36. Neither n nor k is checked here, so callers pass a slot that lies inside
    // the record.
    return qm::MenuItemRecord::Decode(reinterpret_cast<const std::uint8_t*>(record.data()) + qm::kHeaderSize +
                                      static_cast<std::size_t>(k) * qm::kItemSize);
}

QStringList Entries(const ListBox* list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

} // namespace

// Each test builds its own WindowFixture, so no window state and no queued dialog answer carries
// over from one test to the next. Qt Test finds the rows of a test by its name with "_data" added,
// so the two are renamed together.
class tst_Form1Items : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WindowFixture::prepareApplication(); }

    void applyFollowsItemFields_data();
    void applyFollowsItemFields();
    void itemListClickDropsUnappliedChanges();
    void itemKeyChoiceShowsText();
    void applyAndSaveWriteTheSlot();
    void applyWithWrongValueKeepsApply();
    void itemButtonsReorderAddAndDelete();
    void goButtons_data();
    void goButtons();
    void goAsksBeforeLeavingEditedMenu();
};

void tst_Form1Items::applyFollowsItemFields_data()
{
    QTest::addColumn<bool>("withTexts");
    QTest::addColumn<QString>("how"); // which field the user changes
    // Four fields, each with and without the GXT file, make eight rows. withTexts is also the
    // expected state of Apply.
    for (const bool texts : {true, false}) {
        const char* suffix = texts ? "with texts" : "without texts";
        QTest::addRow("Edit3, %s", suffix) << texts << "Edit3";
        QTest::addRow("Edit1, %s", suffix) << texts << "Edit1";
        QTest::addRow("cbFName, %s", suffix) << texts << "cbFName";
        QTest::addRow("cbxAlign, %s", suffix) << texts << "cbxAlign";
    }
}

void tst_Form1Items::applyFollowsItemFields()
{
    QFETCH(bool, withTexts);
    QFETCH(QString, how);
    WindowFixture f;
    f.writeFiles();
    // The GXT file has to go before start(), so that the window meets a folder where it is already
    // missing.
    if (!withTexts)
        std::remove(f.gxtPath.c_str());
    f.start();
    f.openFiles();
    // Without this check the rows that expect an enabled Apply would pass even if it had been
    // enabled all along.
    QVERIFY(!f.button("Button4")->isEnabled());
    if (how.startsWith(QLatin1String("Edit"))) {
        f.type(qPrintable(how), "5");
    } else {
        // A real key press is used because QComboBox tells a user's choice from one set by code:
        // setCurrentIndex() does not emit activated().
        QComboBox* list = f.combo(qPrintable(how));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
    }
    QCOMPARE(f.button("Button4")->isEnabled(), withTexts);
    QVERIFY(!f.form->state().Changed()); // item fields only enable Apply
}

void tst_Form1Items::itemListClickDropsUnappliedChanges()
{
    WindowFixture f;
    f.startOpen();
    f.retype("Edit4", "777");
    QVERIFY(f.button("Button4")->isEnabled());
    f.clickRow("lbItems", 1);
    QVERIFY(f.dialogs.count(Kind::YesNo) == 0);
    QVERIFY(!f.button("Button4")->isEnabled());
    // The caption counts items from 1, the list rows from 0, so row 1 is item 2. Its Y is 120 in
    // the fixture, which shows that the typed 777 did not move along to it.
    QCOMPARE(f.caption("gbItem"), QStringLiteral(" Menu Item 2 "));
    QCOMPARE(f.edit("Edit4")->text(), QStringLiteral("120"));
    // Back to the first item: its stored value, not the typed one.
    f.clickRow("lbItems", 0);
    QCOMPARE(f.edit("Edit4")->text(), QStringLiteral("100"));
    QVERIFY(!f.form->state().Changed());
    // A click on the item already shown shows it again.
    f.retype("Edit4", "5");
    f.clickRow("lbItems", 0);
    QCOMPARE(f.edit("Edit4")->text(), QStringLiteral("100"));
    QVERIFY(!f.button("Button4")->isEnabled());
}

void tst_Form1Items::itemKeyChoiceShowsText()
{
    WindowFixture f;
    f.startOpen();
    QComboBox* key = f.combo("cbItem");
    key->setFocus();
    // Typed letters search the entries by their beginning, so "ZZ" is enough to land on ZZEXTRA.
    QTest::keyClicks(key, "ZZ");
    QCOMPARE(key->currentText(), QStringLiteral("ZZEXTRA"));
    QCOMPARE(f.label("lblItem"), QStringLiteral("Extra text"));
    QVERIFY(f.button("Button4")->isEnabled());
    QCOMPARE(f.list("lbItems")->item(0)->text(), QStringLiteral("M29I00")); // until Apply
}

void tst_Form1Items::applyAndSaveWriteTheSlot()
{
    WindowFixture f;
    f.startOpen();
    QTest::keyClicks(f.combo("cbItem"), "ZZ");
    f.retype("Edit1", "300");  // stored by its low 8 bits: 44
    // "$" marks hexadecimal: 3 * 256 + 14 * 16 + 8 = 1000. The -1 typed into Edit4 keeps its low
    // 16 bits: 65536 - 1 = 65535.
    f.retype("Edit3", "$3E8"); // 1000
    f.retype("Edit4", "-1");   // 65535
    f.click("Button4");
    QVERIFY(!f.button("Button4")->isEnabled());
    QVERIFY(f.form->state().Changed());
    QCOMPARE(f.list("lbItems")->item(0)->text(), QStringLiteral("ZZEXTRA"));
    QCOMPARE(f.list("lbItems")->selectedRow(), 0);
    QCOMPARE(SlotInFile(f, 29, 0).x, 320); // not written before Save Menu

    f.click("Button2");
    // Decoded from the file once more, since the slot read before Save Menu still held the old
    // values.
    const qm::MenuItemRecord slot = SlotInFile(f, 29, 0);
    QCOMPARE(QString::fromStdString(slot.textKey.Name()), QStringLiteral("ZZEXTRA"));
    // The casts give both sides of QCOMPARE the same type, which it requires, and make a failure
    // print numbers.
    QCOMPARE(int(slot.parameter), 44);
    QCOMPARE(int(slot.x), 1000);
    QCOMPARE(int(slot.y), 65535);
    // The function was not touched in this test: Apply and Save Menu must carry the fields the
    // user left alone over unchanged.
    QCOMPARE(int(slot.function), 29);
    QCOMPARE(f.edit("Edit3")->text(), QStringLiteral("1000")); // shown again from the file
    QVERIFY(!f.form->state().Changed());
}

void tst_Form1Items::applyWithWrongValueKeepsApply()
{
    WindowFixture f;
    f.startOpen();
    f.retype("Edit3", "abc");
    f.click("Button4");
    // A refused value is reported, and Apply stays enabled, so the user can correct the field and
    // press it again.
    QCOMPARE(f.dialogs.last(Kind::Message)->text, QStringLiteral("You entered a wrong value!"));
    QVERIFY(f.button("Button4")->isEnabled());
}

void tst_Form1Items::itemButtonsReorderAddAndDelete()
{
    WindowFixture f;
    f.startOpen();
    ListBox* items = f.list("lbItems");
    // The first item is selected after an open. A move that cannot be made must not mark the menu
    // as changed either.
    f.click("Button7"); // Up at the first position: nothing
    QCOMPARE(Entries(items), (QStringList{"M29I00", "M29I01", "M29I02"}));
    QVERIFY(!f.form->state().Changed());

    f.click("Button8"); // Down: the item moves and stays selected
    QCOMPARE(Entries(items), (QStringList{"M29I01", "M29I00", "M29I02"}));
    QCOMPARE(items->selectedRow(), 1);
    QCOMPARE(f.caption("gbItem"), QStringLiteral(" Menu Item 2 "));
    QVERIFY(f.form->state().Changed());

    // The selected item is M29I00, so the copy gives a second entry of that name. The new item
    // becomes the selected one, at row 3.
    f.click("Button5"); // Add: a copy of the fields on screen at the end
    QCOMPARE(Entries(items), (QStringList{"M29I01", "M29I00", "M29I02", "M29I00"}));
    QCOMPARE(items->selectedRow(), 3);

    // Row 0 is M29I01 after the move. Once it is deleted the others close up, row 0 stays selected
    // and now holds M29I00, so its text must be shown.
    f.clickRow("lbItems", 0);
    f.click("Button3"); // Delete the first
    QCOMPARE(Entries(items), (QStringList{"M29I00", "M29I02", "M29I00"}));
    QCOMPARE(items->selectedRow(), 0);
    QCOMPARE(f.label("lblItem"), QStringLiteral("Item 29.00"));
}

void tst_Form1Items::goButtons_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    // Each row starts from menu 3, so a shownMenu of 3 means that no jump took place.
    QTest::addColumn<int>("shownMenu");
    QTest::addColumn<bool>("wrongValue");
    for (const char* field : {"Edit2", "edt1"}) {
        // $1D is 16 + 13 = 29. A blank in front of the number is accepted, one behind it is a
        // wrong value. 40 and -1 are numbers but no menus, as these run from 0 to 32, and are
        // passed over without a message.
        QTest::addRow("%s $1D", field) << field << "$1D" << 29 << false;
        QTest::addRow("%s blank 29", field) << field << " 29" << 29 << false;
        QTest::addRow("%s 29 blank", field) << field << "29 " << 3 << true;
        QTest::addRow("%s 40", field) << field << "40" << 3 << false;
        QTest::addRow("%s -1", field) << field << "-1" << 3 << false;
        QTest::addRow("%s empty", field) << field << "" << 3 << true;
        QTest::addRow("%s 0", field) << field << "0" << 0 << false;
    }
}

void tst_Form1Items::goButtons()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, shownMenu);
    QFETCH(bool, wrongValue);
    WindowFixture f;
    f.startOpen();
    f.clickRow("lbMenu", 3);
    // edt1 is a header field: typing there marks the menu as changed; Edit2
    // is an item field that Apply has not taken. Either way a jump asks
    // first (answered No here).
    const bool header = field == QLatin1String("edt1");
    f.retype(qPrintable(field), text);
    f.dialogs.yesNo.push_back(false);
    f.click(header ? "Button9" : "Button6");

    QCOMPARE(f.caption("gbMenu"), QStringLiteral(" Menu %1 of 32 ").arg(shownMenu));
    QCOMPARE(f.list("lbMenu")->selectedRow(), shownMenu);
    QCOMPARE(f.dialogs.count(Kind::Message), wrongValue ? 1 : 0);
    if (wrongValue)
        QCOMPARE(f.dialogs.last(Kind::Message)->text, QStringLiteral("You entered a wrong value!"));
    const bool jumped = shownMenu != 3;
    QCOMPARE(f.dialogs.count(Kind::YesNo), jumped ? 1 : 0);
    // Without a jump the field keeps what the user typed.
    if (!jumped)
        QCOMPARE(f.edit(qPrintable(field))->text(), text);
}

void tst_Form1Items::goAsksBeforeLeavingEditedMenu()
{
    WindowFixture f;
    f.startOpen();
    f.click("Button8"); // changes the menu
    // Edit2 is an item field and does not mark the menu as changed. The question below is due to
    // the Down button alone.
    f.retype("Edit2", "5");
    f.dialogs.yesNo.push_back(true);
    f.click("Button6");
    QCOMPARE(f.dialogs.count(Kind::YesNo), 1);
    // The question names the menu being left, 29, not the target 5.
    QCOMPARE(f.dialogs.last(Kind::YesNo)->text, QStringLiteral("Would you like to save the changes made to menu 29?"));
    QCOMPARE(f.caption("gbMenu"), QStringLiteral(" Menu 5 of 32 "));
    // Saved: the first two items of menu 29 are exchanged in the file.
    QCOMPARE(QString::fromStdString(SlotInFile(f, 29, 0).textKey.Name()), QStringLiteral("M29I01"));
    QCOMPARE(QString::fromStdString(SlotInFile(f, 29, 1).textKey.Name()), QStringLiteral("M29I00"));
}

QTEST_MAIN(tst_Form1Items)
#include "tst_Form1Items.moc"
