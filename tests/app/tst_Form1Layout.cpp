// The design of Form1: controls, captions, positions, fonts, focus order and
// the main menu.

#include "DemoData.h"
#include "WindowFixture.h"
#include "format/MenuFormat.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>

#include <cstdio>

using qm::ListBox;
using qm::TForm1;

namespace {

// Mnemonic markers removed: the text as drawn.
QString Drawn(QString text)
{
    // The parameter is a copy, so the markers are removed in place and the caller's caption keeps
    // its own. "&Save Menu" comes back as "Save Menu", one character shorter, and that is what a
    // width measurement needs.
    return text.remove(QLatin1Char('&'));
}

// Object names in the order the Tab key visits them, 21 in all, starting at the menu list. Both
// focus tests read this table: the first expects all of it, the second expects it without four
// buttons. A control moved in the focus chain of the form has to move here too.
const char* const kFocusOrder[] = {"lbMenu",  "Button1", "Button2", "cbMenu",   "edt1",    "Button9", "edt2",
                                   "lbItems", "Button7", "Button8", "cbItem",   "cbFName", "Edit1",   "Edit2",
                                   "Button6", "Edit3",   "Edit4",   "cbxAlign", "Button3", "Button4", "Button5"};

} // namespace

// Checks the form as a user sees it before and after files are opened. Each test builds a
// WindowFixture of its own, so no test depends on what another left behind. Where a test has a
// _data slot, Qt Test runs it once per row. In the tables of controls, labels and commands the row
// name is also the object name that the test looks up, so renaming an object means renaming its
// row.
class tst_Form1Layout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once, before the first test and thus before any fixture creates a
    // window.
    void initTestCase() { WindowFixture::prepareApplication(); }

    void controlGeometry_data();
    void controlGeometry();
    void autoSizedLabelsFitTheirText_data();
    void autoSizedLabelsFitTheirText();
    void fixedLabelsAlignRightAndCentre();
    void captionsAreNotClipped();
    void menuListEntriesAreNotClipped();
    void keyListsShowEveryKeyWhole_data();
    void keyListsShowEveryKeyWhole();
    void windowFrame();
    void fonts();
    void menuCommands_data();
    void menuCommands();
    void menuStructure();
    void fixedLists();
    void listRowsAre13PixelsHigh();
    void focusOrderFollowsTheDesign();
    void focusOrderSkipsDisabledControls();
};

// Lists the controls whose size is fixed by the design. Labels that take their width from their
// text are left out, since their size depends on the font; autoSizedLabelsFitTheirText covers
// them.
void tst_Form1Layout::controlGeometry_data()
{
    QTest::addColumn<QString>("parent");
    // Position and size are relative to the parent control, not to the window. For example,
    // Button9 starts at 264 and is 25 wide, so it ends at 289, the same right edge as edt2 with
    // 200 + 89.
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    struct Row {
        const char* name;
        const char* parent;
        QRect geometry;
        // Includes the mnemonic marker. It is compared for push buttons and labels only; for other
        // controls it stays empty and is not looked at, so the empty caption of gbMenu says
        // nothing about its title.
        const char* caption;
    };
    const Row rows[] = {
        {"lbMenu", "ClientArea", {0, 16, 97, 289}, ""},
        {"Bevel1", "ClientArea", {0, 312, 105, 2}, ""},
        {"Button1", "ClientArea", {0, 320, 97, 21}, "&Reset Menu"},
        {"Button2", "ClientArea", {0, 344, 97, 25}, "&Save Menu"},
        {"gbMenu", "ClientArea", {104, 0, 297, 369}, ""},
        {"Label2", "gbMenu", {8, 16, 100, 21}, "Menu Screen Text:"},
        {"cbMenu", "gbMenu", {112, 16, 81, 21}, ""},
        {"edt1", "gbMenu", {200, 24, 60, 21}, ""},
        {"Button9", "gbMenu", {264, 24, 25, 21}, "GO"},
        {"Panel1", "gbMenu", {8, 42, 185, 43}, ""},
        {"lblMenu", "Panel1", {4, 4, 177, 35}, ""},
        {"edt2", "gbMenu", {200, 64, 89, 21}, ""},
        {"lbItems", "gbMenu", {8, 104, 81, 233}, ""},
        {"Button7", "gbMenu", {8, 340, 39, 21}, "Up"},
        {"Button8", "gbMenu", {51, 340, 39, 21}, "Down"},
        {"gbItem", "gbMenu", {96, 88, 193, 273}, ""},
        {"Label9", "gbItem", {8, 16, 92, 21}, "Menu Item Text:"},
        {"cbItem", "gbItem", {104, 16, 81, 21}, ""},
        {"Panel3", "gbItem", {8, 40, 177, 65}, ""},
        {"lblItem", "Panel3", {4, 4, 169, 57}, ""},
        {"cbFName", "gbItem", {8, 128, 177, 21}, ""},
        {"Label12", "gbItem", {8, 152, 100, 21}, "Function Parameter:"},
        {"Edit1", "gbItem", {112, 152, 73, 21}, ""},
        {"Label13", "gbItem", {8, 176, 100, 21}, "Target Menu:"},
        {"Edit2", "gbItem", {112, 176, 44, 21}, ""},
        {"Button6", "gbItem", {160, 176, 25, 21}, "GO"},
        {"Edit3", "gbItem", {8, 216, 57, 21}, ""},
        {"Edit4", "gbItem", {68, 216, 57, 21}, ""},
        {"cbxAlign", "gbItem", {128, 216, 57, 21}, ""},
        {"Button3", "gbItem", {8, 244, 57, 21}, "&Delete"},
        {"Button4", "gbItem", {68, 244, 57, 21}, "A&pply"},
        {"Button5", "gbItem", {128, 244, 57, 21}, "&Add"},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.parent) << row.geometry << QString::fromLatin1(row.caption);
}

// Runs on a form that has only been started, with no files opened, so any label listed with an
// empty caption must really be empty at that point.
void tst_Form1Layout::controlGeometry()
{
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    WindowFixture f;
    f.start();
    const auto* control = f.child<QWidget>(QTest::currentDataTag());
    // The parent is checked first because the geometry that follows means something only in the
    // coordinates of that parent.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
    if (const auto* button = qobject_cast<const QPushButton*>(control))
        QCOMPARE(button->text(), caption);
    else if (const auto* label = qobject_cast<const QLabel*>(control))
        QCOMPARE(label->text(), caption);
}

// Gives only a position for each label. The width is left to the font in use, which fonts() allows
// to differ between systems.
void tst_Form1Layout::autoSizedLabelsFitTheirText_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Label1") << "ClientArea" << QPoint(0, 0) << "Menu Screens:";
    QTest::newRow("Label4") << "gbMenu" << QPoint(200, 8) << "Parent Menu:";
    QTest::newRow("Label6") << "gbMenu" << QPoint(200, 48) << "Unknown:";
    QTest::newRow("Label8") << "gbMenu" << QPoint(8, 88) << "Menu Items:";
    QTest::newRow("Label10") << "gbItem" << QPoint(8, 112) << "Associated Function:";
    QTest::newRow("Label3") << "gbItem" << QPoint(8, 200) << "X-Position:";
    QTest::newRow("Label5") << "gbItem" << QPoint(68, 200) << "Y-Position:";
    QTest::newRow("Label7") << "gbItem" << QPoint(128, 200) << "Alignment:";
}

void tst_Form1Layout::autoSizedLabelsFitTheirText()
{
    QFETCH(QString, parent);
    QFETCH(QPoint, position);
    QFETCH(QString, caption);
    WindowFixture f;
    f.start();
    const auto* label = f.child<QLabel>(QTest::currentDataTag());
    QCOMPARE(label->parentWidget()->objectName(), parent);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->pos(), position);
    // A lower bound rather than an exact width: the label may be wider than its text, but a
    // narrower one would cut it off.
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(caption));
    // The label stays inside its parent and runs into no other control.
    QVERIFY(label->parentWidget()->rect().contains(label->geometry()));
    // The children may include objects that are not widgets; the cast yields null for them and
    // they are skipped. Rectangles that merely touch do not intersect: Label4 starts at y 8 and
    // edt1 below it at y 24, so the label may be up to 16 pixels high.
    for (QObject* object : label->parentWidget()->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(object);
        if (sibling != nullptr && sibling != label)
            QVERIFY2(!sibling->geometry().intersects(label->geometry()), qPrintable(sibling->objectName()));
    }
}

// These four labels have a fixed width and stand to the left of their field, so their text is
// aligned towards it. Label12, for example, ends at 8 + 100 = 108 and Edit1 begins at 112, which
// leaves a gap of 4 pixels whatever the length of the text.
void tst_Form1Layout::fixedLabelsAlignRightAndCentre()
{
    WindowFixture f;
    f.start();
    for (const char* name : {"Label2", "Label9", "Label12", "Label13"}) {
        const auto* label = f.child<QLabel>(name);
        QCOMPARE(label->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), name);
    }
}

void tst_Form1Layout::captionsAreNotClipped()
{
    WindowFixture f;
    // The files have to be open here because the group titles checked below must not be empty.
    f.startOpen();
    for (QPushButton* button : f.form->findChildren<QPushButton*>()) {
        // The marker is taken out first, as it takes up no room on the button. The 4 pixels added
        // below leave room at the sides: on a GO button, 25 wide, the text may take at most 21.
        const int textWidth = button->fontMetrics().horizontalAdvance(Drawn(button->text()));
        QVERIFY2(textWidth + 4 <= button->width(), qPrintable(button->objectName()));
    }
    // A title needs 16 pixels beyond its text. With gbItem 193 wide, the title may therefore be at
    // most 177 pixels long.
    for (const char* name : {"gbMenu", "gbItem"}) {
        const auto* group = f.child<QGroupBox>(name);
        QVERIFY(!group->title().isEmpty());
        QVERIFY2(group->fontMetrics().horizontalAdvance(group->title()) + 16 <= group->width(), name);
    }
}

// The menu list is narrow: an entry with an eight-letter key in capitals
// must still show whole next to the scroll bar.
void tst_Form1Layout::menuListEntriesAreNotClipped()
{
    WindowFixture f;
    const qm::fixtures::ExeBuilder demo = qm::fixtures::DemoExe();
    // Puts the demo menus in place of those of the fixture. This must happen before startOpen,
    // which opens the files made from these builders.
    for (int n = 0; n < qm::kMenuCount; ++n)
        f.exe.SetMenu(n, demo.Menu(n));
    f.startOpen();
    auto* list = f.child<ListBox>("lbMenu");
    QCOMPARE(list->count(), qm::kMenuCount);
    QVERIFY(list->verticalScrollBar()->isVisible());
    // The item delegate leaves a focus frame margin and one pixel on each side of the text.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    // The viewport already excludes the frame and the scroll bar. That is why the scroll bar must
    // be visible first: without it the viewport would be wider and an entry that is too long could
    // pass.
    const int room = list->viewport()->width() - 2 * margin;
    int longest = 0;
    for (int row = 0; row < list->count(); ++row) {
        const QString entry = list->item(row)->text();
        const int width = list->fontMetrics().horizontalAdvance(entry);
        QVERIFY2(width <= room,
                 qPrintable(QString("\"%1\" is %2 px wide, the list has room for %3").arg(entry).arg(width).arg(room)));
        longest = qMax(longest, static_cast<int>(entry.size()));
    }
    // Guards the loop above against passing on short entries alone. Of the 12 characters, an
    // eight-letter key takes 8 and leaves 4 for the rest of the entry.
    QCOMPARE(longest, 12); // the demo has eight-letter keys
}

// Runs the same test for the title key of the menu and the key of the item, which are both 81
// pixels wide in the design.
void tst_Form1Layout::keyListsShowEveryKeyWhole_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("cbMenu") << "cbMenu";
    QTest::newRow("cbItem") << "cbItem";
}

// The two key lists are narrow too: every key of the demo shows whole in the
// closed box, and the open list is wide enough for its widest entry, however
// wide that is, also after the entries changed.
void tst_Form1Layout::keyListsShowEveryKeyWhole()
{
    QFETCH(QString, list);
    WindowFixture f;
    QStringList demoKeys;
    // Only the keys are measured, so all of them get the same dummy text. They have to be added
    // before startOpen for the form to list them.
    for (const auto& [key, text] : qm::fixtures::DemoTexts()) {
        f.gxt.Add(key, "text");
        demoKeys << QString::fromStdString(key);
    }
    f.startOpen();
    QComboBox* combo = f.combo(qPrintable(list));
    QCOMPARE(combo->font().family(), f.form->font().family());
    const QFontMetrics metrics = combo->fontMetrics();

    // Closed: the key is drawn in the edit field of the box, one pixel in from each side.
    QStyleOptionComboBox option;
    // initFrom takes over the general state of the widget, such as its rectangle and font, but not
    // what is special to a combo box. Frame and editable are therefore set by hand; the style uses
    // them to work out the edit field. The value false for editable agrees with fixedLists, which
    // requires these boxes not to be editable.
    option.initFrom(combo);
    option.frame = true;
    option.editable = false;
    const int faceRoom =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width() - 2;
    int longest = 0;
    for (const QString& key : demoKeys) {
        const int width = metrics.horizontalAdvance(key);
        QVERIFY2(
            width <= faceRoom,
            qPrintable(QString("\"%1\" is %2 px wide, the box has room for %3").arg(key).arg(width).arg(faceRoom)));
        longest = qMax(longest, static_cast<int>(key.size()));
    }
    // Shows that the demo really contains keys of the full eight letters, so the widths checked
    // above include the long case.
    QCOMPARE(longest, 8);

    // Open: the list draws each entry a focus frame margin and one pixel in
    // from each side. Then once more after an open of a language file with a
    // wider key.
    for (const bool wider : {false, true}) {
        // The second pass changes the builder, then the file, then the form, in that order. Adding
        // the key alone changes neither the file nor the lists; these follow only with writeFiles
        // and openFiles.
        if (wider) {
            f.gxt.Add("WWWWWWWW", "wider than any demo key");
            f.action("Close2")->trigger(); // File > Close: Windows writes no file that the editor holds open
            f.writeFiles();
            f.openFiles();
        }
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        // Waits while events are processed, since the popup need not be visible as soon as
        // showPopup returns. The viewport is measured only after that.
        QTRY_VERIFY(view->isVisible());
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const int listRoom = view->viewport()->width() - 2 * margin;
        QVERIFY(view->verticalScrollBar()->isVisible());
        // Together with the next check this makes sure that the loop has something to measure: at
        // least as many entries as the demo has keys, and the wide key in the second pass only,
        // which proves that the list was filled again.
        QVERIFY(combo->count() >= demoKeys.size());
        QCOMPARE(combo->findText(QStringLiteral("WWWWWWWW")) >= 0, wider);
        for (int row = 0; row < combo->count(); ++row) {
            const QString entry = combo->itemText(row);
            // Uses the metrics of the open list, not those of the closed box, because the view is
            // a widget of its own.
            const int width = view->fontMetrics().horizontalAdvance(entry);
            QVERIFY2(width <= listRoom, qPrintable(QString("\"%1\" is %2 px wide, the open list has room for %3")
                                                       .arg(entry)
                                                       .arg(width)
                                                       .arg(listRoom)));
        }
        // The popup must be gone before the second pass triggers File > Close and opens the list
        // anew.
        combo->hidePopup();
        QTRY_VERIFY(!view->isVisible());
    }
}

void tst_Form1Layout::windowFrame()
{
    WindowFixture f;
    TForm1& form = f.start();
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Quillmark 1.0"));
    QCOMPARE(form.centralWidget()->objectName(), QStringLiteral("ClientArea"));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    // Inside a margin of 2 pixels along the frame: the menu bar, and under it
    // the client area of 401 x 370.
    const int menuBarHeight = form.menuBar()->height();
    QCOMPARE(form.menuBar()->geometry(), QRect(2, 2, 401, menuBarHeight));
    QCOMPARE(form.centralWidget()->geometry(), QRect(2, 2 + menuBarHeight, 401, 370));
    QCOMPARE(form.size(), QSize(2 + 401 + 2, 2 + menuBarHeight + 370 + 2));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // Centred on the screen.
    const QRect screen = form.screen()->availableGeometry();
    // One pixel of difference is allowed because both centres are whole pixels, and an odd amount
    // of free space cannot be split evenly.
    const QPoint offCentre = form.frameGeometry().center() - screen.center();
    QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1,
             qPrintable(QString("%1 %2").arg(offCentre.x()).arg(offCentre.y())));
}

void tst_Form1Layout::fonts()
{
    WindowFixture f;
    TForm1& form = f.start();
    const QFont font = form.font();
    // The size is set in points for one family and in pixels for the others, and QFont answers -1
    // for the unit that was not used, so each case asks for its own. The two are close: 8 points
    // at 96 dots per inch are 8 * 96 / 72 = 10.67, or about 11 pixels.
    if (font.family() == QStringLiteral("MS Sans Serif"))
        QCOMPARE(font.pointSize(), 8);
    else
        QCOMPARE(font.pixelSize(), 11);
    for (QWidget* control : form.centralWidget()->findChildren<QWidget*>()) {
        const bool shouldBeBold =
            control->objectName() == QStringLiteral("Button2") || control->objectName() == QStringLiteral("Button4");
        // Widgets without a name, or with a name that starts with qt_, are inner parts that Qt
        // creates itself, such as the viewport of a list. They are not part of the design.
        if (control->objectName().isEmpty() || control->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        QCOMPARE(control->font().bold(), shouldBeBold);
        QCOMPARE(control->font().family(), font.family());
    }
}

// An empty key sequence means that the command must have no shortcut. Separators and the Language
// submenu are not listed here.
void tst_Form1Layout::menuCommands_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("Open1") << "File1"
                           << "&Open..." << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("Close2") << "File1"
                            << "&Close" << QKeySequence();
    QTest::newRow("CompareWith1") << "File1"
                                  << "Compare &With..." << QKeySequence();
    QTest::newRow("ExportChanges1") << "File1"
                                    << "&Export Changes..." << QKeySequence();
    QTest::newRow("SaveasText1") << "File1"
                                 << "&Save as Text..." << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("ApplyPatch1") << "File1"
                                 << "&Apply Patch..." << QKeySequence();
    QTest::newRow("Close1") << "File1"
                            << "E&xit" << QKeySequence(Qt::CTRL | Qt::Key_X);
    QTest::newRow("ChangeOffset1") << "Options1"
                                   << "&Change Offset..." << QKeySequence();
    QTest::newRow("SelectGXT1") << "Options1"
                                << "&Select Text File..." << QKeySequence();
    QTest::newRow("MenuPreview1") << "Options1"
                                  << "Menu &Preview" << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("Changes1") << "Options1"
                              << "C&hanges..." << QKeySequence();
    QTest::newRow("NextChange1") << "Options1"
                                 << "&Next Change" << QKeySequence(Qt::Key_F6);
    QTest::newRow("PreviousChange1") << "Options1"
                                     << "Pre&vious Change" << QKeySequence(Qt::SHIFT | Qt::Key_F6);
    QTest::newRow("About1") << "Help1"
                            << "&About..." << QKeySequence();
}

void tst_Form1Layout::menuCommands()
{
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    WindowFixture f;
    f.start();
    QAction* command = f.action(QTest::currentDataTag());
    QCOMPARE(command->text(), caption);
    QCOMPARE(command->shortcut(), shortcut);
    // No files have been opened at this point, so every command listed must be available from the
    // start.
    QVERIFY(command->isEnabled());
    QVERIFY(command->isVisible());
    QVERIFY(!command->isCheckable());
    QVERIFY(f.child<QMenu>(qPrintable(menu))->actions().contains(command));
}

void tst_Form1Layout::menuStructure()
{
    WindowFixture f;
    TForm1& form = f.start();
    QCOMPARE(form.menuBar()->objectName(), QStringLiteral("MainMenu1"));
    QStringList titles;
    for (QAction* menu : form.menuBar()->actions())
        titles << menu->text();
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Options", "&Help"}));
    // Collects object names instead of captions so that the two separators can be told apart and
    // their places checked. This is the test that fixes the order of the File menu; the rows of
    // menuCommands only say which menu a command belongs to.
    QStringList file;
    for (QAction* command : f.child<QMenu>("File1")->actions())
        file << command->objectName();
    QCOMPARE(file, (QStringList{"Open1", "Close2", "CompareWith1", "ExportChanges1", "ApplyPatch1", "N2", "SaveasText1",
                                "N1", "Close1"}));
    QVERIFY(f.action("N1")->isSeparator());
    QVERIFY(f.action("N2")->isSeparator());
}

// These lists are the same for every file, so they must be filled on a form that has only been
// started. Nothing is selected yet, hence the index of -1 in both.
void tst_Form1Layout::fixedLists()
{
    WindowFixture f;
    f.start();
    QComboBox* functions = f.combo("cbFName");
    QCOMPARE(functions->count(), qm::kFunctionCount);
    QCOMPARE(functions->itemText(0), QStringLiteral("000 - (no function)"));
    // The number in front is the row, padded to three digits: row 0 begins with 000 and row 53
    // with 053.
    QCOMPARE(functions->itemText(53), QStringLiteral("053 - Set MP3 Volume Boost"));
    QCOMPARE(functions->currentIndex(), -1);
    QComboBox* align = f.combo("cbxAlign");
    QStringList alignments;
    for (int i = 0; i < align->count(); ++i)
        alignments << align->itemText(i);
    QCOMPARE(alignments, (QStringList{"Auto", "Left", "Right", "Center"}));
    QCOMPARE(align->currentIndex(), -1);
    for (const char* name : {"cbMenu", "cbItem", "cbFName", "cbxAlign"})
        QVERIFY2(!f.combo(name)->isEditable(), name);
}

// The row height decides how much of a list is seen. The menu list is 289 pixels high and holds 33
// rows of 13, which is 429 pixels, so only about 22 rows show at a time.
void tst_Form1Layout::listRowsAre13PixelsHigh()
{
    WindowFixture f;
    f.startOpen();
    ListBox* menus = f.list("lbMenu");
    QCOMPARE(menus->count(), 33);
    QCOMPARE(menus->visualItemRect(menus->item(0)).height(), 13);
    QCOMPARE(menus->visualItemRect(menus->item(1)).top(), menus->visualItemRect(menus->item(0)).top() + 13);
    // 33 entries do not fit: the list scrolls.
    QVERIFY(menus->verticalScrollBar()->maximum() > 0);
}

void tst_Form1Layout::focusOrderFollowsTheDesign()
{
    WindowFixture f;
    f.startOpen();
    // A disabled button is passed over by the Tab key, so without this edit Button4 would be
    // missing from the order. Typing moves the focus, which is why it is set back to the menu list
    // afterwards.
    f.type("Edit3", "1"); // enables Apply
    QVERIFY(f.button("Button4")->isEnabled());
    f.list("lbMenu")->setFocus();
    QStringList order;
    // Each round notes the control that has the focus and only then presses Tab. The 21st Tab is
    // thus pressed on Button5, and its effect is checked after the loop.
    for (std::size_t i = 0; i < std::size(kFocusOrder); ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QStringList expected;
    for (const char* name : kFocusOrder)
        expected << QString::fromLatin1(name);
    QCOMPARE(order, expected);
    // After the last control the focus comes round to the first.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("lbMenu"));
}

void tst_Form1Layout::focusOrderSkipsDisabledControls()
{
    // Without the GXT file Save Menu, Delete and Add stay disabled, and Apply
    // is always disabled after an open.
    WindowFixture f;
    // Both files are written and the text file is then removed, before the form starts, so that
    // the open finds only the program file.
    f.writeFiles();
    std::remove(f.gxtPath.c_str());
    f.start();
    f.openFiles();
    f.list("lbMenu")->setFocus();
    QStringList order;
    // 17 rounds are the 21 entries of kFocusOrder less the four disabled buttons. If a control is
    // added to the table, this number has to follow.
    for (int i = 0; i < 17; ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QStringList expected;
    for (const char* name : kFocusOrder) {
        const QString n = QString::fromLatin1(name);
        // Button1 is not left out: Reset Menu stays in the focus order even without the texts.
        if (n != "Button2" && n != "Button3" && n != "Button4" && n != "Button5")
            expected << n;
    }
    QCOMPARE(order, expected);
}

// Creates the application object and runs the slots of the class. The moc file is included after
// it because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(tst_Form1Layout)
#include "tst_Form1Layout.moc"
