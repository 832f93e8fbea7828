// The Edit menu's Undo and Redo on the real window, the keys of an edit
// field that has its own undo, and the question before Exit drops unsaved
// edits.

#include "WindowFixture.h"

#include <QMenu>

using Kind = ScriptedDialogs::Kind;

// Each test builds its own WindowFixture, so edit history and queued dialog answers don't carry
// over from one test to the next. A test that makes an edit opens the files with startOpen()
// first. An answer has to be queued in f.dialogs before the step that asks for it, because the
// question is put and answered inside that step.
class tst_Form1Undo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { WindowFixture::prepareApplication(); }
    void editMenuHoldsUndoAndRedo();
    void editMenuFollowsTheHistory();
    void undoKeysActOnAFieldWithItsOwnUndoFirst();
    void exitWithUnsavedEditsAsks_data();
    void exitWithUnsavedEditsAsks();
};

namespace {

// The entries of the item list, top to bottom.
QStringList ItemEntries(const WindowFixture& f)
{
    // The texts are copied out of the list, so a result taken before an edit can be compared with
    // one taken after it.
    QStringList entries;
    qm::ListBox* list = f.list("lbItems");
    for (int row = 0; row < list->count(); ++row)
        entries << list->item(row)->text();
    return entries;
}

} // namespace

void tst_Form1Undo::editMenuHoldsUndoAndRedo()
{
    WindowFixture f;
    f.start();
    QCOMPARE(f.child<QMenu>("EditMenu")->title(), QStringLiteral("&Edit"));
    const QList<QAction*> edit = f.child<QMenu>("EditMenu")->actions();
    // This compares pointers, so it checks that the two actions are the menu's first entries and
    // that Undo comes before Redo.
    QCOMPARE(edit.mid(0, 2), (QList<QAction*>{f.action("Undo1"), f.action("Redo1")})); // Find Text follows
    QCOMPARE(f.action("Undo1")->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))}));
    // The order of the list counts: Qt treats the first shortcut as the primary one, so Ctrl+Y has
    // to stay in front.
    QCOMPARE(f.action("Redo1")->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                                                  QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    QCOMPARE(f.action("Undo1")->text(), QStringLiteral("&Undo"));
    QVERIFY(!f.action("Undo1")->isEnabled());
    QVERIFY(!f.action("Redo1")->isEnabled());
}

void tst_Form1Undo::editMenuFollowsTheHistory()
{
    WindowFixture f;
    f.startOpen();
    QAction* undo = f.action("Undo1");
    QAction* redo = f.action("Redo1");
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
    QVERIFY(!undo->isEnabled());

    // Rows count from 0 while the menu text counts from 1, so row 1 is the "item 2" named below.
    f.clickRow("lbItems", 1);
    f.click("Button3"); // Delete
    QCOMPARE(undo->text(), QStringLiteral("&Undo Delete item 2"));
    QVERIFY(undo->isEnabled());
    QCOMPARE(redo->text(), QStringLiteral("&Redo"));
    QVERIFY(!redo->isEnabled());

    undo->trigger();
    // The deletion had left two entries; the undo brings back the third.
    QCOMPARE(ItemEntries(f).size(), 3);
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
    QVERIFY(!undo->isEnabled());
    QCOMPARE(redo->text(), QStringLiteral("&Redo Delete item 2"));
    QVERIFY(redo->isEnabled());

    // Typing in Parent Menu is a header edit: Undo takes it back, Redo waits.
    const QString parent = f.edit("edt1")->text();
    // Redo still offers the deletion at this point. A new edit has to drop it, which the check for
    // a disabled Redo below confirms.
    f.type("edt1", "9");
    QCOMPARE(undo->text(), QStringLiteral("&Undo Edit menu header"));
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    undo->trigger();
    QCOMPARE(f.edit("edt1")->text(), parent);
    QCOMPARE(redo->text(), QStringLiteral("&Redo Edit menu header"));
    redo->trigger();
    QCOMPARE(f.edit("edt1")->text(), parent + QStringLiteral("9"));

    // Another menu starts afresh.
    f.dialogs.yesNo.push_back(false); // "Save changes?" No
    // The redone header edit is unsaved, so leaving the menu asks the question that was answered
    // in advance above.
    f.clickRow("lbMenu", 5);
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
}

void tst_Form1Undo::undoKeysActOnAFieldWithItsOwnUndoFirst()
{
    WindowFixture f;
    f.startOpen();
    const QStringList shown = ItemEntries(f);
    f.clickRow("lbItems", 0);
    f.click("Button8"); // Down
    const QStringList moved = ItemEntries(f);
    // Without a visible difference between the two orders, the comparisons below could not tell an
    // undone move from one still in place.
    QVERIFY(moved != shown);

    QLineEdit* x = f.edit("Edit3");
    const QString typedOver = x->text();
    f.type("Edit3", "5");
    QVERIFY(x->isUndoAvailable());
    QTest::keyClick(x, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(x->text(), typedOver);  // the typing is undone
    QCOMPARE(ItemEntries(f), moved); // the menu step is not

    QTest::keyClick(x, Qt::Key_Z, Qt::ControlModifier); // the field has nothing more to undo
    QCOMPARE(ItemEntries(f), shown);
    // Ctrl+Shift+Z here and Ctrl+Y below should both repeat the move. The undo between them puts
    // the list back, so the second key is tested on its own.
    QTest::keyClick(x, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(ItemEntries(f), moved);
    QTest::keyClick(x, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ItemEntries(f), shown);
    QTest::keyClick(x, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(ItemEntries(f), moved);

    // The menu entry acts on the menu, whatever the field could undo.
    f.type("Edit3", "7");
    QVERIFY(x->isUndoAvailable());
    // Were the field's own undo used here, the 7 would go and the list would stay in its moved
    // order.
    f.action("Undo1")->trigger();
    QCOMPARE(ItemEntries(f), shown);
}

void tst_Form1Undo::exitWithUnsavedEditsAsks_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    // The answers travel as int, a type QTest columns know without registration, and are cast back
    // in the test.
    const int cancel = int(qm::SaveChangesAnswer::Cancel);
    QTest::newRow("File > Exit, Cancel") << "menu" << cancel;
    // Ctrl+X is also the usual cut key of a line edit, so it is pressed inside the field to show
    // that it still reaches Exit.
    QTest::newRow("Ctrl+X in X-Position, Cancel") << "shortcut" << cancel;
    QTest::newRow("title bar, Cancel") << "close" << cancel;
    QTest::newRow("Ctrl+X in X-Position, Save") << "shortcut" << int(qm::SaveChangesAnswer::Save);
    QTest::newRow("Ctrl+X in X-Position, Discard") << "shortcut" << int(qm::SaveChangesAnswer::Discard);
}

void tst_Form1Undo::exitWithUnsavedEditsAsks()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    WindowFixture f;
    qm::TForm1& form = f.startOpen();
    const std::string recordBefore = f.recordInFile(29);
    f.clickRow("lbItems", 1);
    f.click("Button3"); // Delete
    // The number is typed after the deletion and not confirmed with Enter, so an exit that saves
    // has to pick up text still waiting in the field.
    f.type("Edit3", "4");
    const QString typed = f.edit("Edit3")->text();
    f.dialogs.saveChanges.push_back(static_cast<qm::SaveChangesAnswer>(answer));

    if (how == QLatin1String("menu"))
        f.action("Close1")->trigger();
    else if (how == QLatin1String("shortcut"))
        QTest::keyClick(f.edit("Edit3"), Qt::Key_X, Qt::ControlModifier);
    else
        form.close();

    // The deletion and the waiting text together raise one question, not two.
    QCOMPARE(f.dialogs.count(Kind::SaveChanges), 1);
    QCOMPARE(f.dialogs.last(Kind::SaveChanges)->text, QStringLiteral("Save changes to menu 29?"));
    switch (static_cast<qm::SaveChangesAnswer>(answer)) {
    case qm::SaveChangesAnswer::Cancel:
        QVERIFY(form.isVisible());
        QVERIFY(form.state().FilesOpen());
        QVERIFY(form.state().Changed());
        QCOMPARE(ItemEntries(f).size(), 2);
        QCOMPARE(f.edit("Edit3")->text(), typed);
        QVERIFY(f.button("Button4")->isEnabled());
        // The record is compared byte for byte, so even a change that decodes to the same values
        // would be noticed.
        QVERIFY(f.recordInFile(29) == recordBefore);
        break;
    case qm::SaveChangesAnswer::Save: {
        QVERIFY(!form.isVisible());
        const std::string record = f.recordInFile(29);
        const qm::MenuScreenRecord saved =
            qm::MenuScreenRecord::Decode(reinterpret_cast<const std::uint8_t*>(record.data()));
        // Indexes count from 0. Deleting index 1 of three items moves the third down to index 1,
        // which leaves index 2 unlisted; the typed X therefore belongs to index 1.
        QVERIFY(!saved.items[2].IsListed());                // the deleted item is gone
        QCOMPARE(QString::number(saved.items[1].x), typed); // and the typed X was applied
        break;
    }
    case qm::SaveChangesAnswer::Discard:
        QVERIFY(!form.isVisible());
        QVERIFY(f.recordInFile(29) == recordBefore);
        break;
    }
}

// The class is declared in a source file, so the moc output with its meta-object code has to be
// included after it.
QTEST_MAIN(tst_Form1Undo)
#include "tst_Form1Undo.moc"
