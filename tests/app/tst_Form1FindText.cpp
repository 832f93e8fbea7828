// Edit > Find Text beside Form1: Ctrl+F opens it, typing filters, Up and
// Down move in the list from the search field, Enter or a double-click
// chooses the row's key in the key list that last had the focus (as
// choosing it in that list does), Escape closes it, and it is there only
// while the Add button is enabled.

#include "WindowFixture.h"

#include "lists/UniformListView.h"
#include "windows/FindTextWindow.h"
#include "windows/FoundTextModel.h"

#include <QMenu>
#include <QMenuBar>

using qm::FindTextWindow;

using Kind = ScriptedDialogs::Kind;

namespace {

// Ctrl+F on the main window, as the user presses it; waits until Find Text is on screen.
FindTextWindow& PressCtrlF(WindowFixture& f)
{
    QTest::keyClick(f.form.get(), Qt::Key_F, Qt::ControlModifier);
    FindTextWindow* find = f.form->findText();
    if (find == nullptr)
        qFatal("Ctrl+F made no Find Text window");
    if (!QTest::qWaitForWindowExposed(find))
        qWarning("Find Text did not appear");
    return *find;
}

QStringList Rows(const FindTextWindow& find)
{
    QStringList rows;
    const qm::FoundTextModel* model = find.model();
    for (int r = 0; r < model->rowCount(); ++r)
        rows << model->index(r).data().toString();
    return rows;
}

int CurrentRow(const FindTextWindow& find)
{
    return find.list()->currentIndex().row();
}

} // namespace

class tst_Form1FindText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WindowFixture::prepareApplication(); }

    void editMenuBetweenFileAndOptions();
    void entryFollowsTheAddButton();
    void ctrlFOpensAndTypingFilters();
    void enterPicksIntoTheKeyListFocusedLast_data();
    void enterPicksIntoTheKeyListFocusedLast();
    void doubleClickPicksTheRowClicked();
    void repeatedKeyPicksItsOwnEntry();
    void escapeClosesAndCtrlFBringsItBack();
    void closeAndReopenFollowTheFiles();
};

void tst_Form1FindText::editMenuBetweenFileAndOptions()
{
    WindowFixture f;
    f.writeFiles();
    f.start();
    QStringList titles;
    for (QAction* action : f.child<QMenuBar>("MainMenu1")->actions())
        titles << action->text();
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Options", "&Help"}));
    QMenu* edit = f.child<QMenu>("EditMenu");
    QCOMPARE(edit->actions().size(), 4); // Undo, Redo, a separator, Find Text
    QVERIFY(edit->actions().at(2)->isSeparator());
    QCOMPARE(edit->actions().back(), f.action("FindText1"));
    QCOMPARE(f.action("FindText1")->text(), QStringLiteral("&Find Text..."));
    QCOMPARE(f.action("FindText1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
}

void tst_Form1FindText::entryFollowsTheAddButton()
{
    WindowFixture f;
    f.writeFiles();
    f.start();
    QAction* findText = f.action("FindText1");
    QVERIFY(!findText->isEnabled());
    QTest::keyClick(f.form.get(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(f.form->findText(), nullptr); // a disabled entry opens nothing

    f.openFiles();
    QVERIFY(f.button("Button5")->isEnabled());
    QVERIFY(findText->isEnabled());
    f.form->Close2Click();
    QVERIFY(!f.button("Button5")->isEnabled());
    QVERIFY(!findText->isEnabled());

    // Without usable texts the executable opens, Add and Find Text stay disabled.
    WindowFixture g;
    g.exe.WriteTo(g.exePath);
    g.writeSettings("[SETTINGS]\r\ngxtfile=" + g.dir.Path("missing.gxt") +
                    "\r\noffset=" + std::to_string(WindowFixture::kOffset) + "\r\n");
    // The GXT dialog at the start is cancelled.
    g.start();
    g.openFiles();
    QVERIFY(g.form->state().FilesOpen());
    QVERIFY(!g.button("Button5")->isEnabled());
    QVERIFY(!g.action("FindText1")->isEnabled());
}

void tst_Form1FindText::ctrlFOpensAndTypingFilters()
{
    WindowFixture f;
    f.startOpen();
    const QRect geometry = f.form->geometry();
    FindTextWindow& find = PressCtrlF(f);
    QVERIFY(find.isWindow());
    QCOMPARE(find.windowTitle(), QStringLiteral("Find Text"));
    QVERIFY(find.windowFlags().testFlag(Qt::Tool));
    QCOMPARE(find.parentWidget(), f.form.get());
    QCOMPARE(f.form->geometry(), geometry);
    const QRect screen = find.screen()->availableGeometry();
    qInfo() << "screen" << screen << "main window" << f.form->frameGeometry() << "Find Text" << find.frameGeometry();
    QVERIFY(screen.contains(find.frameGeometry()));
    // Beside the main window, where the screen has room for it.
    if (std::max(f.form->frameGeometry().left() - screen.left(), screen.right() - f.form->frameGeometry().right()) >
        find.frameGeometry().width() + 8)
        QVERIFY(!find.frameGeometry().intersects(f.form->frameGeometry()));
    QTRY_VERIFY(find.field()->hasFocus());

    // An empty field lists every key.
    const int keys = f.combo("cbItem")->count();
    QCOMPARE(find.model()->rowCount(), keys);

    QTest::keyClicks(find.field(), QStringLiteral("item 05."));
    QCOMPARE(Rows(find), (QStringList{"M05I00     Item 05.00", "M05I01     Item 05.01", "M05I02     Item 05.02",
                                      "M05I03     Item 05.03", "M05I04     Item 05.04"}));
    QCOMPARE(CurrentRow(find), 0);
    QVERIFY(find.status().startsWith(QStringLiteral("5 of %1 keys.").arg(keys)));

    QTest::keyClicks(find.field(), QStringLiteral("03"));
    QCOMPARE(Rows(find), QStringList{"M05I03     Item 05.03"});
    QTest::keyClicks(find.field(), QStringLiteral("x"));
    QCOMPARE(find.model()->rowCount(), 0);
    QCOMPARE(find.status(), QStringLiteral("No key or text holds every word."));

    // The key that equals the query comes first.
    find.field()->clear();
    QTest::keyClicks(find.field(), QStringLiteral("menu1"));
    QCOMPARE(Rows(find).mid(0, 4),
             (QStringList{"MENU10     Title 10", "MENU11     Title 11", "MENU12     Title 12", "MENU13     Title 13"}));
    find.field()->clear();
    QTest::keyClicks(find.field(), QStringLiteral("MENU12"));
    QCOMPARE(Rows(find), QStringList{"MENU12     Title 12"});
}

void tst_Form1FindText::enterPicksIntoTheKeyListFocusedLast_data()
{
    QTest::addColumn<QStringList>("focused"); // the key lists that took the focus, in order
    QTest::addColumn<QString>("list");        // where the pick goes
    QTest::addColumn<QString>("label");

    QTest::newRow("neither: the item key") << QStringList{} << "cbItem"
                                           << "lblItem";
    QTest::newRow("menu key") << QStringList{"cbMenu"} << "cbMenu"
                              << "lblMenu";
    QTest::newRow("item key after the menu key") << QStringList{"cbMenu", "cbItem"} << "cbItem"
                                                 << "lblItem";
    QTest::newRow("menu key, then another control") << QStringList{"cbMenu", "Edit1"} << "cbMenu"
                                                    << "lblMenu";
}

void tst_Form1FindText::enterPicksIntoTheKeyListFocusedLast()
{
    QFETCH(QStringList, focused);
    QFETCH(QString, list);
    QFETCH(QString, label);
    WindowFixture f;
    f.startOpen();
    f.form->state().ShowMenu(5, false);
    for (const QString& name : focused) {
        QWidget* control = f.child<QWidget>(qPrintable(name));
        control->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(control->hasFocus());
    }
    QComboBox* combo = f.combo(qPrintable(list));
    const int before = combo->currentIndex();

    FindTextWindow& find = PressCtrlF(f);
    QVERIFY(find.status().endsWith(list == "cbMenu" ? QStringLiteral("as Menu Screen Text.")
                                                    : QStringLiteral("as Menu Item Text.")));
    QTest::keyClicks(find.field(), QStringLiteral("m07i0"));
    QCOMPARE(find.model()->rowCount(), 7);
    QTest::keyClick(find.field(), Qt::Key_Down);
    QTest::keyClick(find.field(), Qt::Key_Down);
    QTest::keyClick(find.field(), Qt::Key_Up);
    QCOMPARE(CurrentRow(find), 1);
    QVERIFY(find.field()->hasFocus());
    QCOMPARE(combo->currentIndex(), before);

    QTest::keyClick(find.field(), Qt::Key_Return);
    QCOMPARE(combo->currentText(), QStringLiteral("M07I01"));
    QCOMPARE(f.label(qPrintable(label)), QStringLiteral("Item 07.01"));
    if (list == "cbItem") {
        QVERIFY(f.button("Button4")->isEnabled()); // Apply, as after choosing in the list
        QVERIFY(!f.form->state().Changed());
    } else {
        QVERIFY(f.form->state().Changed()); // the menu has a change to save
        QVERIFY(!f.button("Button4")->isEnabled());
    }
    QVERIFY(find.isVisible()); // the window stays for the next search
    QCOMPARE(f.dialogs.count(Kind::Error), 0);
}

void tst_Form1FindText::doubleClickPicksTheRowClicked()
{
    WindowFixture f;
    f.startOpen();
    FindTextWindow& find = PressCtrlF(f);
    QTest::keyClicks(find.field(), QStringLiteral("title 2"));
    const QStringList rows = Rows(find);
    const int row = static_cast<int>(rows.indexOf(QStringLiteral("MENU23     Title 23")));
    QVERIFY(row > 0);
    find.list()->scrollTo(find.model()->index(row));
    const QRect rect = find.list()->visualRect(find.model()->index(row));
    // A double-click as the system delivers it: a click, then the second press as a double-click.
    QTest::mouseClick(find.list()->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(f.combo("cbItem")->currentText(), QStringLiteral("M29I00")); // one click picks nothing
    QTest::mouseDClick(find.list()->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(f.combo("cbItem")->currentText(), QStringLiteral("MENU23"));
    QCOMPARE(f.label("lblItem"), QStringLiteral("Title 23"));
    QVERIFY(f.button("Button4")->isEnabled());
}

void tst_Form1FindText::repeatedKeyPicksItsOwnEntry()
{
    WindowFixture f;
    f.gxt.Add("TWICE", "First of two").Add("TWICE", "Second of two");
    f.startOpen();
    FindTextWindow& find = PressCtrlF(f);
    QTest::keyClicks(find.field(), QStringLiteral("twice"));
    QCOMPARE(Rows(find), (QStringList{"TWICE      First of two", "TWICE      Second of two"}));
    QTest::keyClick(find.field(), Qt::Key_Down);
    QTest::keyClick(find.field(), Qt::Key_Enter);
    QComboBox* cbItem = f.combo("cbItem");
    QCOMPARE(cbItem->currentIndex(), cbItem->count() - 1); // the second TWICE, the last entry of the file
    QCOMPARE(f.label("lblItem"), QStringLiteral("Second of two"));
}

void tst_Form1FindText::escapeClosesAndCtrlFBringsItBack()
{
    WindowFixture f;
    f.startOpen();
    FindTextWindow& find = PressCtrlF(f);
    QTest::keyClicks(find.field(), QStringLiteral("title"));
    QTest::keyClick(find.field(), Qt::Key_Escape);
    QVERIFY(!find.isVisible());
    QCOMPARE(f.combo("cbItem")->currentText(), QStringLiteral("M29I00")); // nothing picked

    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QCOMPARE(&PressCtrlF(f), &find);
    QVERIFY(find.isVisible());
    QCOMPARE(find.field()->text(), QStringLiteral("title")); // kept, and selected to type over
    QCOMPARE(find.field()->selectedText(), QStringLiteral("title"));
    find.list()->setFocus();
    QTest::keyClick(find.list(), Qt::Key_Escape);
    QVERIFY(!find.isVisible());
}

void tst_Form1FindText::closeAndReopenFollowTheFiles()
{
    WindowFixture f;
    f.startOpen();
    FindTextWindow& find = PressCtrlF(f);
    QTest::keyClicks(find.field(), QStringLiteral("zzextra"));
    QCOMPARE(Rows(find), QStringList{"ZZEXTRA    Extra text"});

    f.form->Close2Click();
    QVERIFY(!find.isEnabled());
    QCOMPARE(find.model()->rowCount(), 0);

    // Another GXT file at the next open: the same words search it.
    f.gxt.Add("ZZEXTRA2", "Extra text again");
    f.gxt.WriteTo(f.gxtPath);
    f.openFiles();
    QVERIFY(find.isEnabled());
    QCOMPARE(Rows(find), (QStringList{"ZZEXTRA    Extra text", "ZZEXTRA2   Extra text again"}));
    QCOMPARE(f.dialogs.count(Kind::Error), 0);
}

QTEST_MAIN(tst_Form1FindText)
#include "tst_Form1FindText.moc"
