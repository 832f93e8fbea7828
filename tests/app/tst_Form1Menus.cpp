// Form1 with the editor behind it: opening, showing, saving and closing
// menus, the window's controls following the enabled states the editor sets
// (the rules themselves are the editor's, tested in the core), and the
// toolkit behaviour that the editor relies on (user-only events, key
// presses, menu shortcuts).

#include "WindowFixture.h"
#include "editor/EditorView.h"
#include "windows/PreviewWindow.h"
#include "windows/QtEditorView.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>

#include <cstdio>
#include <memory>
#include <vector>

using qm::ListBox;
using qm::QtEditorView;

using Kind = ScriptedDialogs::Kind;

namespace {

const char* const kDataLists[] = {"lbMenu", "cbMenu", "lbItems", "cbItem"};
const char* const kFields[] = {"edt1", "edt2", "Edit1", "Edit2", "Edit3", "Edit4"};

// A mouse event sent straight to a list's viewport: a press, a move with the
// button held, or a release.
void SendMouse(QWidget* viewport, QEvent::Type type, Qt::MouseButton button, QPoint at,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, viewport->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      modifiers);
    QApplication::sendEvent(viewport, &event);
}

// The gestures of a user on a list box that hit no entry, or not with the left button.
enum class Gesture {
    ClickBelow,
    DoubleClickBelow,
    DragFromBelowOntoEntry,
    RightClickOnEntry,
    CtrlSpace,
    UnmatchedLetter
};

void Perform(Gesture gesture, ListBox* list, int otherRow)
{
    QWidget* viewport = list->viewport();
    const QPoint below(20, viewport->height() - 4);
    const QPoint other = list->visualItemRect(list->item(otherRow)).center();
    QVERIFY2(list->itemAt(below) == nullptr, "the list has no blank part");
    list->setFocus();
    switch (gesture) {
    case Gesture::ClickBelow:
        QTest::mouseClick(viewport, Qt::LeftButton, {}, below);
        break;
    case Gesture::DoubleClickBelow:
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, below);
        break;
    case Gesture::DragFromBelowOntoEntry:
        SendMouse(viewport, QEvent::MouseButtonPress, Qt::LeftButton, below);
        SendMouse(viewport, QEvent::MouseMove, Qt::LeftButton, other);
        SendMouse(viewport, QEvent::MouseButtonRelease, Qt::LeftButton, other);
        break;
    case Gesture::RightClickOnEntry:
        QTest::mouseClick(viewport, Qt::RightButton, {}, other);
        break;
    case Gesture::CtrlSpace:
        QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
        break;
    case Gesture::UnmatchedLetter:
        QTest::keyClick(list, Qt::Key_J);
        break;
    }
}

// The window with no files open: Reset Menu and Save Menu disabled, and the
// menu group box disabled, which makes every control inside it unreachable
// whatever its own state; the menu list and the main menu stay usable.
void VerifyClosedControls(const WindowFixture& f)
{
    QVERIFY(!f.button("Button1")->isEnabled());
    QVERIFY(!f.button("Button2")->isEnabled());
    QVERIFY(!f.child<QGroupBox>("gbMenu")->isEnabled());
    for (QWidget* inside : f.child<QGroupBox>("gbMenu")->findChildren<QWidget*>())
        QVERIFY2(!inside->isEnabled(), qPrintable(inside->objectName()));
    QVERIFY(f.list("lbMenu")->isEnabled());
    // Every command is there from the start, but Find Text needs the texts
    // and Undo and Redo a menu on screen.
    for (QAction* command : f.form->findChildren<QAction*>()) {
        const QString name = command->objectName();
        const bool waits =
            name == QLatin1String("FindText1") || name == QLatin1String("Undo1") || name == QLatin1String("Redo1");
        QVERIFY2(command->isEnabled() != waits, qPrintable(name));
    }
}

} // namespace

Q_DECLARE_METATYPE(Gesture)

class tst_Form1Menus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WindowFixture::prepareApplication(); }

    void startsClosedAndEmpty();
    void openShowsMenu29();
    void valuesWithoutListEntryShowEmptyFace();
    void controlsFollowTheEditorsEnabling_data();
    void controlsFollowTheEditorsEnabling();
    void openCancelledChangesNothing();
    void executableThatCannotBeOpenedIsReported();
    void closeTwice();
    void clickOnShownMenu_data();
    void clickOnShownMenu();
    void saveQuestionBeforeAnotherMenu_data();
    void saveQuestionBeforeAnotherMenu();
    void keyboardMoveInMenuListShowsMenu();
    void listKeepsSelectionWithoutEntryHit_data();
    void listKeepsSelectionWithoutEntryHit();
    void dragOffTheEntriesKeepsTheLastOneHit();
    void resetMenuDropsEditsWithoutQuestion();
    void saveMenuWritesChosenKey();
    void menuKeyChoiceShowsTextAndMarksChange_data();
    void menuKeyChoiceShowsTextAndMarksChange();
    void keyPressInHeaderField_data();
    void keyPressInHeaderField();
    void programmaticSelectionRaisesNoHandler();
    void keyListsShareEntriesButNotChanges();
    void menuShortcutBeatsEditField_data();
    void menuShortcutBeatsEditField();
    void menuShortcutWhileListIsOpen_data();
    void menuShortcutWhileListIsOpen();
    void enterAndSpacePressFocusedButton_data();
    void enterAndSpacePressFocusedButton();
    void enterInFieldPressesNoButton_data();
    void enterInFieldPressesNoButton();
    void accessKeyPressesButton();
    void aboutShowsMessage();
};

void tst_Form1Menus::startsClosedAndEmpty()
{
    WindowFixture f;
    f.writeFiles();
    f.start();
    QVERIFY(f.dialogs.calls.empty()); // the GXT file named in the settings exists
    for (const char* name : kDataLists) {
        QWidget* list = f.child<QWidget>(name);
        if (auto* box = qobject_cast<ListBox*>(list))
            QCOMPARE(box->count(), 0);
        else
            QCOMPARE(qobject_cast<QComboBox*>(list)->count(), 0);
    }
    QCOMPARE(f.combo("cbFName")->currentText(), QString());
    QCOMPARE(f.combo("cbxAlign")->currentText(), QString());
    for (const char* name : kFields)
        QCOMPARE(f.edit(name)->text(), QString());
    QCOMPARE(f.caption("gbMenu"), QString());
    QCOMPARE(f.caption("gbItem"), QString());
    QCOMPARE(f.label("lblMenu"), QString());
    QCOMPARE(f.label("lblItem"), QString());

    VerifyClosedControls(f);

    // A click into the empty menu list raises nothing.
    QTest::mouseClick(f.list("lbMenu")->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QVERIFY(f.dialogs.calls.empty());
    QCOMPARE(f.caption("gbMenu"), QString());
}

void tst_Form1Menus::openShowsMenu29()
{
    WindowFixture f;
    f.startOpen();
    QCOMPARE(f.dialogs.count(Kind::Executable), 1);
    ListBox* menus = f.list("lbMenu");
    QCOMPARE(menus->count(), 33);
    QCOMPARE(menus->item(0)->text(), QStringLiteral("00. MENU00"));
    QCOMPARE(menus->item(32)->text(), QStringLiteral("32. MENU32"));
    QCOMPARE(menus->selectedRow(), 29);
    QCOMPARE(f.caption("gbMenu"), QStringLiteral(" Menu 29 of 32 "));
    QCOMPARE(f.caption("gbItem"), QStringLiteral(" Menu Item 1 "));
    QCOMPARE(f.label("lblMenu"), QStringLiteral("Title 29"));
    QCOMPARE(f.combo("cbMenu")->currentText(), QStringLiteral("MENU29"));
    QCOMPARE(f.combo("cbMenu")->count(), f.combo("cbItem")->count());
    ListBox* items = f.list("lbItems");
    QCOMPARE(items->count(), 3);
    QCOMPARE(items->item(2)->text(), QStringLiteral("M29I02"));
    QCOMPARE(items->selectedRow(), 0);
    QCOMPARE(f.label("lblItem"), QStringLiteral("Item 29.00"));
    QCOMPARE(f.combo("cbItem")->currentText(), QStringLiteral("M29I00"));
    QCOMPARE(f.combo("cbFName")->currentIndex(), 29);
    QCOMPARE(f.edit("edt1")->text(), QStringLiteral("28"));
    QCOMPARE(f.edit("edt2")->text(), QStringLiteral("2"));
    QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("0"));
    QCOMPARE(f.edit("Edit2")->text(), QStringLiteral("30"));
    QCOMPARE(f.edit("Edit3")->text(), QStringLiteral("320"));
    QCOMPARE(f.edit("Edit4")->text(), QStringLiteral("100"));
    QCOMPARE(f.combo("cbxAlign")->currentText(), QStringLiteral("Auto"));
    QVERIFY(!f.form->state().Changed());
}

void tst_Form1Menus::valuesWithoutListEntryShowEmptyFace()
{
    WindowFixture f;
    f.exe.SetMenu(29, qm::fixtures::MakeMenu("NOTTHERE", 1, 0, {qm::fixtures::MakeItem("ALSONOT", 60, 1, 2, 3, 4, 7)}));
    f.startOpen();
    for (const char* name : {"cbMenu", "cbItem", "cbFName", "cbxAlign"}) {
        QVERIFY2(f.combo(name)->currentIndex() == -1, name);
        QVERIFY2(f.combo(name)->currentText().isEmpty(), name);
    }
    QCOMPARE(f.label("lblMenu"), QStringLiteral("[NOTTHERE]"));
    QCOMPARE(f.label("lblItem"), QStringLiteral("[ALSONOT]"));
    QCOMPARE(f.list("lbItems")->item(0)->text(), QStringLiteral("ALSONOT"));
}

void tst_Form1Menus::controlsFollowTheEditorsEnabling_data()
{
    QTest::addColumn<bool>("withTexts");
    QTest::newRow("usable GXT file") << true;
    QTest::newRow("GXT file missing") << false;
}

// Which controls the editor enables is tested in the core; here the window's
// controls follow what it sets, after an open and after a user's edit.
void tst_Form1Menus::controlsFollowTheEditorsEnabling()
{
    QFETCH(bool, withTexts);
    WindowFixture f;
    f.writeFiles();
    if (!withTexts)
        std::remove(f.gxtPath.c_str());
    f.start();
    f.dialogs.calls.clear();
    f.openFiles();
    QCOMPARE(f.caption("gbMenu"), QStringLiteral(" Menu 29 of 32 "));
    // The group boxes are enabled, so the controls inside follow their own state.
    QVERIFY(f.child<QGroupBox>("gbMenu")->isEnabled());
    QVERIFY(f.child<QGroupBox>("gbItem")->isEnabled());
    QVERIFY(f.list("lbMenu")->isEnabled());
    QVERIFY(f.button("Button1")->isEnabled());
    QCOMPARE(f.button("Button2")->isEnabled(), withTexts);
    QCOMPARE(f.button("Button5")->isEnabled(), withTexts);
    QVERIFY(f.edit("Edit3")->isEnabled());
    QVERIFY(!f.button("Button4")->isEnabled());
    // A user's edit reaches the editor through the field's change event, and
    // the editor's Apply enabling reaches the button.
    f.retype("Edit3", "5");
    QCOMPARE(f.button("Button4")->isEnabled(), withTexts);
    // Without texts the keys show in brackets and the key lists stay empty.
    if (!withTexts) {
        QCOMPARE(f.label("lblMenu"), QStringLiteral("[MENU29]"));
        QCOMPARE(f.combo("cbMenu")->count(), 0);
    }
}

void tst_Form1Menus::openCancelledChangesNothing()
{
    WindowFixture f;
    f.startOpen();
    f.list("lbMenu")->setFocus();
    QTest::keyClick(f.list("lbMenu"), Qt::Key_Up); // menu 28
    f.dialogs.files.push_back(std::nullopt);
    QTest::keyClick(f.list("lbMenu"), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(f.dialogs.count(Kind::Executable), 2);
    QCOMPARE(f.caption("gbMenu"), QStringLiteral(" Menu 28 of 32 "));
    QVERIFY(f.form->state().FilesOpen());
}

void tst_Form1Menus::executableThatCannotBeOpenedIsReported()
{
    WindowFixture f;
    f.writeFiles();
    f.start();
    // Another program holds the executable for writing.
    const auto holder = qm::FileSystem::Native().Open(f.exePath, qm::OpenMode::ReadWriteDenyWrite);
    f.openFiles();
    const ScriptedDialogs::Call* report = f.dialogs.last(Kind::Error);
    QVERIFY(report != nullptr);
    QCOMPARE(report->caption, QStringLiteral("Quillmark"));
    QVERIFY2(report->text.contains(QString::fromStdString(f.exePath)), qPrintable(report->text));
    QVERIFY(report->overShownWindow);
    // Closed again, and still usable.
    QVERIFY(!f.form->state().FilesOpen());
    QCOMPARE(f.list("lbMenu")->count(), 0);
    QVERIFY(!f.button("Button1")->isEnabled());
    QVERIFY(f.form->isVisible());
}

void tst_Form1Menus::closeTwice()
{
    WindowFixture f;
    f.startOpen();
    f.type("edt1", "5"); // unsaved edit: dropped without a question
    f.action("Close2")->trigger();
    QVERIFY(!f.form->state().FilesOpen());
    for (const char* name : kDataLists) {
        if (auto* box = f.form->findChild<ListBox*>(name))
            QCOMPARE(box->count(), 0);
        else
            QCOMPARE(f.combo(name)->count(), 0);
    }
    QCOMPARE(f.combo("cbFName")->count(), 54);
    QCOMPARE(f.combo("cbFName")->currentIndex(), -1);
    QCOMPARE(f.combo("cbxAlign")->count(), 4);
    QCOMPARE(f.combo("cbxAlign")->currentIndex(), -1);
    for (const char* name : kFields)
        QCOMPARE(f.edit(name)->text(), QString());
    QCOMPARE(f.caption("gbMenu"), QString());
    QCOMPARE(f.caption("gbItem"), QString());
    QCOMPARE(f.label("lblMenu"), QString());
    QCOMPARE(f.label("lblItem"), QString());
    VerifyClosedControls(f);
    QCOMPARE(f.form->state().ExePath(), std::string());

    const std::size_t callsBefore = f.dialogs.calls.size();
    f.action("Close2")->trigger();
    QCOMPARE(f.dialogs.calls.size(), callsBefore);
    QVERIFY(!f.button("Button1")->isEnabled());
    QCOMPARE(f.list("lbMenu")->count(), 0);
}

void tst_Form1Menus::clickOnShownMenu_data()
{
    QTest::addColumn<bool>("pendingEdit");
    QTest::newRow("with unsaved edits") << true;
    QTest::newRow("without unsaved edits") << false;
}

void tst_Form1Menus::clickOnShownMenu()
{
    QFETCH(bool, pendingEdit);
    WindowFixture f;
    f.startOpen();
    if (pendingEdit)
        f.type("edt1", "5"); // "285", and changed
    else
        f.edit("edt1")->setText(QStringLiteral("99")); // the program's text: not an edit
    QCOMPARE(f.form->state().Changed(), pendingEdit);

    f.clickRow("lbMenu", 29);
    QCOMPARE(f.dialogs.count(Kind::YesNo), pendingEdit ? 1 : 0);
    if (pendingEdit) {
        const ScriptedDialogs::Call* question = f.dialogs.last(Kind::YesNo);
        QCOMPARE(question->caption, QStringLiteral("Save changes?"));
        QCOMPARE(question->text, QStringLiteral("Would you like to save the changes made to menu 29?"));
    }
    // Answered No (or not asked): the menu is read again from the file.
    QCOMPARE(f.edit("edt1")->text(), QStringLiteral("28"));
    QCOMPARE(f.list("lbMenu")->selectedRow(), 29);
    QVERIFY(!f.form->state().Changed());
}

void tst_Form1Menus::saveQuestionBeforeAnotherMenu_data()
{
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QString>("parentText");
    QTest::addColumn<int>("parentInFile");
    QTest::addColumn<QString>("message");
    QTest::newRow("yes") << true << "7" << 7 << QString();
    QTest::newRow("no") << false << "7" << 28 << QString();
    QTest::newRow("yes, not a number") << true << "7z" << 28
                                       << "Can't save menu 29!\r\nMaybe you entered a wrong value.";
}

void tst_Form1Menus::saveQuestionBeforeAnotherMenu()
{
    QFETCH(bool, answerYes);
    QFETCH(QString, parentText);
    QFETCH(int, parentInFile);
    QFETCH(QString, message);
    WindowFixture f;
    f.startOpen();
    f.retype("edt1", parentText);
    QVERIFY(f.form->state().Changed());
    f.dialogs.yesNo.push_back(answerYes);
    f.clickRow("lbMenu", 3);

    QCOMPARE(f.dialogs.count(Kind::YesNo), 1);
    QCOMPARE(f.dialogs.last(Kind::YesNo)->text, QStringLiteral("Would you like to save the changes made to menu 29?"));
    QCOMPARE(static_cast<int>(static_cast<std::int8_t>(f.recordInFile(29)[8])), parentInFile);
    if (message.isEmpty()) {
        // Saved or dropped: menu 3 is shown.
        QCOMPARE(f.dialogs.count(Kind::Message), 0);
        QCOMPARE(f.caption("gbMenu"), QStringLiteral(" Menu 3 of 32 "));
        QCOMPARE(f.list("lbMenu")->selectedRow(), 3);
        QCOMPARE(f.edit("edt1")->text(), QStringLiteral("2"));
        QVERIFY(!f.form->state().Changed());
    } else {
        // The save failed: menu 29 stays, with what was typed.
        QCOMPARE(f.dialogs.last(Kind::Message)->text, message);
        QCOMPARE(f.caption("gbMenu"), QStringLiteral(" Menu 29 of 32 "));
        QCOMPARE(f.list("lbMenu")->selectedRow(), 29);
        QCOMPARE(f.edit("edt1")->text(), parentText);
        QVERIFY(f.form->state().Changed());
    }
}

void tst_Form1Menus::keyboardMoveInMenuListShowsMenu()
{
    WindowFixture f;
    f.startOpen();
    ListBox* menus = f.list("lbMenu");
    menus->setFocus();
    QTest::keyClick(menus, Qt::Key_Down);
    QCOMPARE(f.caption("gbMenu"), QStringLiteral(" Menu 30 of 32 "));
    QTest::keyClick(menus, Qt::Key_Home);
    QCOMPARE(f.caption("gbMenu"), QStringLiteral(" Menu 0 of 32 "));
    QCOMPARE(f.edit("edt1")->text(), QStringLiteral("-1"));
    QCOMPARE(f.list("lbItems")->count(), 0); // menu 0 has no items
    QCOMPARE(f.caption("gbItem"), QStringLiteral(" Menu Item 1 "));
    QTest::keyClick(menus, Qt::Key_End);
    QCOMPARE(f.caption("gbMenu"), QStringLiteral(" Menu 32 of 32 "));
    QVERIFY(f.dialogs.calls.size() == 1); // only the open dialog
}

void tst_Form1Menus::listKeepsSelectionWithoutEntryHit_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<Gesture>("gesture");
    const struct {
        const char* tag;
        Gesture gesture;
    } gestures[] = {
        {"click below the last entry", Gesture::ClickBelow},
        {"double click below the last entry", Gesture::DoubleClickBelow},
        {"drag from below the last entry onto another", Gesture::DragFromBelowOntoEntry},
        {"right click on another entry", Gesture::RightClickOnEntry},
        {"Ctrl+Space", Gesture::CtrlSpace},
        {"letter that starts no entry", Gesture::UnmatchedLetter},
    };
    for (const char* list : {"lbMenu", "lbItems"}) {
        for (const auto& g : gestures)
            QTest::addRow("%s, %s", list, g.tag) << QString::fromLatin1(list) << g.gesture;
    }
}

// The menu list scrolled to its end and the item list always have a blank
// part below their entries. Nothing that hits no entry changes the
// selection or the current entry, so the buttons that act on the selection
// keep working on the edits on screen.
void tst_Form1Menus::listKeepsSelectionWithoutEntryHit()
{
    QFETCH(QString, list);
    QFETCH(Gesture, gesture);
    WindowFixture f;
    f.startOpen();
    const bool menus = list == QLatin1String("lbMenu");
    ListBox* box = f.list(qPrintable(list));
    int selected = 0;
    if (menus) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End); // menu 32, the list scrolled to its end
        selected = 32;
        f.retype("edt1", "99"); // an unsaved edit
    } else {
        f.clickRow("lbItems", 1);
        selected = 1;
        f.retype("Edit3", "613"); // not applied yet
    }
    QCOMPARE(box->selectedRow(), selected);
    const std::size_t callsBefore = f.dialogs.calls.size();

    Perform(gesture, box, 0);

    QCOMPARE(box->selectedRow(), selected);
    QCOMPARE(box->currentRow(), selected);
    QCOMPARE(f.dialogs.calls.size(), callsBefore); // no question: no click was raised
    if (menus) {
        QVERIFY(f.form->state().Changed());
        f.click("Button2"); // Save Menu
        QCOMPARE(static_cast<int>(f.recordInFile(32)[8]), 99);
    } else {
        QCOMPARE(f.edit("Edit3")->text(), QStringLiteral("613"));
        QVERIFY(f.button("Button4")->isEnabled());
        f.click("Button4"); // Apply
        f.click("Button2");
        const std::string record = f.recordInFile(29);
        const qm::MenuItemRecord slot = qm::MenuItemRecord::Decode(
            reinterpret_cast<const std::uint8_t*>(record.data()) + qm::kHeaderSize + qm::kItemSize);
        QCOMPARE(int(slot.x), 613);
    }
    QCOMPARE(f.dialogs.count(Kind::Message), 0);
    // The keyboard goes on from the entry that was selected.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->selectedRow(), selected - 1);
}

// A drag that starts on an entry selects the entries it passes over and
// keeps the last of them when it runs off below the entries; its release is
// a click on that entry.
void tst_Form1Menus::dragOffTheEntriesKeepsTheLastOneHit()
{
    WindowFixture f;
    f.startOpen();
    ListBox* items = f.list("lbItems");
    QWidget* viewport = items->viewport();
    const QPoint first = items->visualItemRect(items->item(0)).center();
    const QPoint third = items->visualItemRect(items->item(2)).center();
    const QPoint below(20, viewport->height() - 4);
    SendMouse(viewport, QEvent::MouseButtonPress, Qt::LeftButton, first);
    SendMouse(viewport, QEvent::MouseMove, Qt::LeftButton, third);
    SendMouse(viewport, QEvent::MouseMove, Qt::LeftButton, below);
    QCOMPARE(items->selectedRow(), 2);
    SendMouse(viewport, QEvent::MouseButtonRelease, Qt::LeftButton, below);
    QCOMPARE(items->selectedRow(), 2);
    QCOMPARE(items->currentRow(), 2);
    QCOMPARE(f.caption("gbItem"), QStringLiteral(" Menu Item 3 "));
}

void tst_Form1Menus::resetMenuDropsEditsWithoutQuestion()
{
    WindowFixture f;
    f.startOpen();
    f.type("edt2", "9");
    QTest::keyClick(f.combo("cbMenu"), Qt::Key_Down);
    QVERIFY(f.form->state().Changed());
    f.click("Button1");
    QCOMPARE(f.dialogs.count(Kind::YesNo), 0);
    QCOMPARE(f.edit("edt2")->text(), QStringLiteral("2"));
    QCOMPARE(f.combo("cbMenu")->currentText(), QStringLiteral("MENU29"));
    QCOMPARE(f.label("lblMenu"), QStringLiteral("Title 29"));
    QVERIFY(!f.form->state().Changed());
}

void tst_Form1Menus::saveMenuWritesChosenKey()
{
    WindowFixture f;
    f.startOpen();
    const std::string before = f.exeBytes();
    QTest::keyClick(f.combo("cbMenu"), Qt::Key_Down); // the key after MENU29 in the index: M29I00
    f.retype("edt1", "$10");
    f.click("Button2");
    QCOMPARE(f.dialogs.count(Kind::YesNo), 0);
    QCOMPARE(f.dialogs.count(Kind::Message), 0);
    const std::string record = f.recordInFile(29);
    QCOMPARE(QByteArray::fromStdString(record.substr(0, 8)), QByteArray("M29I00\0\0", 8));
    QCOMPARE(static_cast<int>(record[8]), 16);
    QCOMPARE(f.list("lbMenu")->item(29)->text(), QStringLiteral("29. M29I00"));
    QCOMPARE(f.list("lbMenu")->selectedRow(), 29);
    QVERIFY(!f.form->state().Changed());
    // Nothing else in the file changed.
    std::string after = f.exeBytes();
    after.replace(WindowFixture::kOffset + 29 * qm::kRecordSize, qm::kRecordSize,
                  before.substr(WindowFixture::kOffset + 29 * qm::kRecordSize, qm::kRecordSize));
    QVERIFY(after == before);
}

void tst_Form1Menus::menuKeyChoiceShowsTextAndMarksChange_data()
{
    QTest::addColumn<QString>("keys"); // typed into the closed list; empty: arrow down
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("text");
    QTest::newRow("arrow key") << QString() << "M29I00"
                               << "Item 29.00";
    QTest::newRow("type-ahead") << "ZZ"
                                << "ZZEXTRA"
                                << "Extra text";
}

void tst_Form1Menus::menuKeyChoiceShowsTextAndMarksChange()
{
    QFETCH(QString, keys);
    QFETCH(QString, chosen);
    QFETCH(QString, text);
    WindowFixture f;
    f.startOpen();
    QComboBox* key = f.combo("cbMenu");
    key->setFocus();
    if (keys.isEmpty())
        QTest::keyClick(key, Qt::Key_Down);
    else
        QTest::keyClicks(key, keys);
    QCOMPARE(key->currentText(), chosen);
    QCOMPARE(f.label("lblMenu"), text);
    QVERIFY(f.form->state().Changed());
    // The menu list keeps the stored key until Save Menu.
    QCOMPARE(f.list("lbMenu")->item(29)->text(), QStringLiteral("29. MENU29"));
    // So the next move asks.
    f.clickRow("lbMenu", 28);
    QCOMPARE(f.dialogs.count(Kind::YesNo), 1);
}

void tst_Form1Menus::keyPressInHeaderField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("marksChange");
    const struct {
        const char* tag;
        int key;
        bool marks;
    } keys[] = {
        {"digit", Qt::Key_5, true},        {"letter", Qt::Key_A, true},
        {"space", Qt::Key_Space, true},    {"Backspace", Qt::Key_Backspace, true},
        {"Enter", Qt::Key_Return, true},   {"Escape", Qt::Key_Escape, true},
        {"Delete", Qt::Key_Delete, false}, {"Left", Qt::Key_Left, false},
        {"Right", Qt::Key_Right, false},   {"Home", Qt::Key_Home, false},
        {"Shift", Qt::Key_Shift, false},
    };
    for (const char* field : {"edt1", "edt2"}) {
        for (const auto& k : keys)
            QTest::newRow((QByteArray(field) + ' ' + k.tag).constData())
                << QString::fromLatin1(field) << k.key << k.marks;
    }
}

void tst_Form1Menus::keyPressInHeaderField()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(bool, marksChange);
    WindowFixture f;
    f.startOpen();
    QLineEdit* edit = f.edit(qPrintable(field));
    edit->setFocus();
    edit->setCursorPosition(1);
    const QString before = edit->text();
    QTest::keyClick(edit, static_cast<Qt::Key>(key));
    QCOMPARE(f.form->state().Changed(), marksChange);
    QVERIFY(f.form->isVisible());
    // The key reaches the field unaltered.
    if (key == Qt::Key_Backspace)
        QCOMPARE(edit->text(), before.mid(1));
    else if (key == Qt::Key_5)
        QCOMPARE(edit->text(), before.left(1) + "5" + before.mid(1));
    else if (key == Qt::Key_Delete)
        QCOMPARE(edit->text(), before.left(1));
}

void tst_Form1Menus::programmaticSelectionRaisesNoHandler()
{
    WindowFixture f;
    f.startOpen();
    QVERIFY(!f.form->state().Changed()); // ShowMenu selected cbMenu and filled edt1, edt2
    QtEditorView& view = f.form->view();
    view.Select(qm::Control::MenuKeyList, 0);
    view.Select(qm::Control::MenuList, 5);
    view.Select(qm::Control::ItemList, 2);
    view.Select(qm::Control::ItemKeyList, 0);
    view.Select(qm::Control::FunctionList, 7);
    view.SetText(qm::Control::ParentMenuField, "77");
    QVERIFY(!f.form->state().Changed());
    QCOMPARE(f.caption("gbMenu"), QStringLiteral(" Menu 29 of 32 "));
    QCOMPARE(f.caption("gbItem"), QStringLiteral(" Menu Item 1 "));
    QCOMPARE(f.label("lblMenu"), QStringLiteral("Title 29"));
    QCOMPARE(f.label("lblItem"), QStringLiteral("Item 29.00"));
    QVERIFY(!f.button("Button4")->isEnabled());
    QVERIFY(f.dialogs.calls.size() == 1);
    // A different text in an item field is a change, as the user's would be.
    view.SetText(qm::Control::YField, "5");
    QVERIFY(f.button("Button4")->isEnabled());
}

// The two key lists show one copy of the key names; each keeps its own
// selection, and a change to one list's entries leaves the other's alone.
void tst_Form1Menus::keyListsShareEntriesButNotChanges()
{
    WindowFixture f;
    f.startOpen();
    QComboBox* cbMenu = f.form->findChild<QComboBox*>("cbMenu");
    QComboBox* cbItem = f.form->findChild<QComboBox*>("cbItem");
    QCOMPARE(cbMenu->model(), cbItem->model());
    const int keyCount = cbMenu->count();
    QVERIFY(keyCount > 33);
    const QString menuKey = cbMenu->currentText();
    const QString itemKey = cbItem->currentText();
    QCOMPARE(menuKey, QStringLiteral("MENU29"));
    QCOMPARE(itemKey, QStringLiteral("M29I00"));

    QtEditorView& view = f.form->view();
    const int menuRow = cbMenu->currentIndex();
    const int itemRow = cbItem->currentIndex();
    view.ReplaceEntry(qm::Control::ItemKeyList, itemRow, "CHANGED");
    view.RemoveEntry(qm::Control::ItemKeyList, 0);
    QCOMPARE(cbItem->currentText(), QStringLiteral("CHANGED"));
    QCOMPARE(cbItem->currentIndex(), itemRow - 1);
    QCOMPARE(cbItem->count(), keyCount - 1);
    QVERIFY(cbMenu->model() != cbItem->model());
    QCOMPARE(cbMenu->count(), keyCount);
    QCOMPARE(cbMenu->currentIndex(), menuRow);
    QCOMPARE(cbMenu->itemText(itemRow), itemKey);

    // A new open fills both lists afresh, one copy again.
    f.form->Close2Click(); // File > Close
    QCOMPARE(cbMenu->count(), 0);
    QCOMPARE(cbItem->count(), 0);
    f.openFiles();
    QCOMPARE(cbMenu->model(), cbItem->model());
    QCOMPARE(cbItem->count(), keyCount);
    QCOMPARE(cbItem->currentText(), itemKey);
}

void tst_Form1Menus::menuShortcutBeatsEditField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::newRow("Ctrl+X in edt1") << "edt1" << int(Qt::Key_X);
    QTest::newRow("Ctrl+X in Edit3") << "Edit3" << int(Qt::Key_X);
    QTest::newRow("Ctrl+S in edt2") << "edt2" << int(Qt::Key_S);
    QTest::newRow("Ctrl+S in Edit1") << "Edit1" << int(Qt::Key_S);
    QTest::newRow("Ctrl+O in Edit4") << "Edit4" << int(Qt::Key_O);
    QTest::newRow("Ctrl+P in Edit3") << "Edit3" << int(Qt::Key_P);
}

void tst_Form1Menus::menuShortcutBeatsEditField()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    WindowFixture f;
    f.startOpen();
    f.type(qPrintable(field), "7"); // an unsaved edit in the header or the item fields
    QLineEdit* edit = f.edit(qPrintable(field));
    edit->selectAll();
    const QString text = edit->text();
    QApplication::clipboard()->setText(QStringLiteral("clipboard"));
    const std::string exeBefore = f.exeBytes();
    f.dialogs.files.push_back(std::nullopt); // Cancel in the export or open dialog

    QTest::keyClick(edit, static_cast<Qt::Key>(key), Qt::ControlModifier);

    QCOMPARE(edit->text(), text); // not cut
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("clipboard"));
    switch (key) {
    case Qt::Key_X: // Exit: the edit dropped after the question, the settings written, the window gone
        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.dialogs.count(Kind::SaveChanges), 1);
        QCOMPARE(f.dialogs.count(Kind::YesNo), 0);
        QVERIFY(!f.form->state().FilesOpen());
        QVERIFY(f.exeBytes() == exeBefore);
        break;
    case Qt::Key_S:
        QCOMPARE(f.dialogs.count(Kind::ExportFile), 1);
        QVERIFY(f.form->isVisible());
        break;
    case Qt::Key_O:
        QCOMPARE(f.dialogs.count(Kind::Executable), 2);
        QVERIFY(f.form->isVisible());
        break;
    case Qt::Key_P: // the menu preview, beside the window
        QVERIFY(f.form->preview() != nullptr && f.form->preview()->isVisible());
        QVERIFY(f.form->isVisible());
        break;
    }
}

void tst_Form1Menus::menuShortcutWhileListIsOpen_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("key");
    QTest::newRow("Ctrl+X in cbFName") << "cbFName" << int(Qt::Key_X);
    QTest::newRow("Ctrl+X in cbItem") << "cbItem" << int(Qt::Key_X);
    QTest::newRow("Ctrl+S in cbMenu") << "cbMenu" << int(Qt::Key_S);
    QTest::newRow("Ctrl+O in cbxAlign") << "cbxAlign" << int(Qt::Key_O);
}

// An open drop-down list has the keyboard; the three shortcuts still run
// their commands, and the list closes first.
void tst_Form1Menus::menuShortcutWhileListIsOpen()
{
    QFETCH(QString, list);
    QFETCH(int, key);
    WindowFixture f;
    f.startOpen();
    QComboBox* combo = f.combo(qPrintable(list));
    const int selected = combo->currentIndex();
    f.dialogs.files.push_back(std::nullopt); // Cancel in the export or open dialog
    bool listOpenAtDialog = true;
    f.dialogs.onCall = [&](const ScriptedDialogs::Call&) { listOpenAtDialog = combo->view()->isVisible(); };
    combo->setFocus();
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());

    QTest::keyClick(combo->view(), static_cast<Qt::Key>(key), Qt::ControlModifier);

    QVERIFY(!combo->view()->isVisible());
    QCOMPARE(combo->currentIndex(), selected); // the key chose no entry
    switch (key) {
    case Qt::Key_X:
        QVERIFY(!f.form->isVisible());
        QVERIFY(!f.form->state().FilesOpen());
        break;
    case Qt::Key_S:
        QCOMPARE(f.dialogs.count(Kind::ExportFile), 1);
        QVERIFY(!listOpenAtDialog);
        break;
    case Qt::Key_O:
        QCOMPARE(f.dialogs.count(Kind::Executable), 2);
        QVERIFY(!listOpenAtDialog);
        break;
    }
}

void tst_Form1Menus::enterAndSpacePressFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    const struct {
        const char* tag;
        int key;
    } keys[] = {{"Enter", Qt::Key_Return}, {"keypad Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space}};
    for (const char* button :
         {"Button1", "Button2", "Button9", "Button7", "Button8", "Button6", "Button3", "Button4", "Button5"}) {
        for (const auto& k : keys) {
            // The row's name built here rather than by addRow's format: GCC's optimiser at -O2 and above
            // cannot see that these names are never null and warns about a "%s" of one.
            const QByteArray row = QByteArray(button) + ", " + k.tag;
            QTest::newRow(row.constData()) << QString::fromLatin1(button) << k.key;
        }
    }
}

void tst_Form1Menus::enterAndSpacePressFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    WindowFixture f;
    f.startOpen();
    f.retype("Edit3", "5"); // enables Apply
    QPushButton* pressed = f.button(qPrintable(button));
    QVERIFY(pressed->isEnabled());
    QVERIFY(!pressed->isDefault());
    const QSignalSpy clicks(pressed, &QPushButton::clicked);
    pressed->setFocus();
    QCOMPARE(QApplication::focusWidget(), pressed);
    QTest::keyClick(pressed, static_cast<Qt::Key>(key));
    QCOMPARE(clicks.count(), 1);
    // A key held down repeats its press: the button is pressed once.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(pressed, &repeat);
    QCOMPARE(clicks.count(), 1);
}

void tst_Form1Menus::enterInFieldPressesNoButton_data()
{
    QTest::addColumn<QString>("field");
    for (const char* field : {"edt1", "edt2", "Edit1", "Edit2", "Edit3", "Edit4", "cbMenu", "cbFName"})
        QTest::newRow(field) << QString::fromLatin1(field);
}

// No button is a default one: Enter in an edit field or a closed drop-down
// list presses nothing (in Parent Menu and Unknown it marks the menu changed).
void tst_Form1Menus::enterInFieldPressesNoButton()
{
    QFETCH(QString, field);
    WindowFixture f;
    f.startOpen();
    f.retype("Edit3", "5"); // enables Apply
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QPushButton* button : f.form->findChildren<QPushButton*>()) {
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
        spies.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    }
    const std::string exeBefore = f.exeBytes();
    QWidget* control = f.child<QWidget>(qPrintable(field));
    control->setFocus();
    QTest::keyClick(control, Qt::Key_Return);
    QTest::keyClick(control, Qt::Key_Enter);
    for (const auto& spy : spies)
        QCOMPARE(spy->count(), 0);
    QVERIFY(f.button("Button4")->isEnabled()); // not applied
    QCOMPARE(f.caption("gbMenu"), QStringLiteral(" Menu 29 of 32 "));
    QVERIFY(f.exeBytes() == exeBefore);
    QCOMPARE(f.form->state().Changed(), field.startsWith(QLatin1String("edt")));
    QVERIFY(f.form->isVisible());
}

void tst_Form1Menus::accessKeyPressesButton()
{
    WindowFixture f;
    f.startOpen();
    f.retype("edt1", "12");
    QTest::keyClick(f.edit("edt1"), Qt::Key_S, Qt::AltModifier); // "&Save Menu", pressed after a short flash
    QTRY_COMPARE(static_cast<int>(f.recordInFile(29)[8]), 12);
    QVERIFY(!f.form->state().Changed());
    f.type("edt2", "4");
    QTest::keyClick(f.edit("edt2"), Qt::Key_R, Qt::AltModifier); // "&Reset Menu"
    QTRY_COMPARE(f.edit("edt2")->text(), QStringLiteral("2"));
}

void tst_Form1Menus::aboutShowsMessage()
{
    WindowFixture f;
    f.writeFiles();
    f.start();
    f.action("About1")->trigger();
    const ScriptedDialogs::Call* about = f.dialogs.last(Kind::Message);
    QVERIFY(about != nullptr);
    QCOMPARE(about->caption, QStringLiteral("Quillmark"));
    const QStringList lines = about->text.split(QStringLiteral("\r\n"));
    QVERIFY(lines.size() >= 4);
    QCOMPARE(lines[0], QStringLiteral("Quillmark 1.0"));
    QVERIFY(lines[1].contains(QStringLiteral("menu")));
    QCOMPARE(lines[2], QString());
    QVERIFY(!lines[3].isEmpty());
}

QTEST_MAIN(tst_Form1Menus)
#include "tst_Form1Menus.moc"
