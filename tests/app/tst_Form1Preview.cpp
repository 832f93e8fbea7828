// The menu preview beside Form1: it opens from Options > Menu Preview, shows
// the in-memory copy after every command, and a click, a drag or an arrow key
// in it works through the item list and the X and Y fields as the user's own
// clicks and typing do.

#include "WindowFixture.h"

#include "GxtBuilder.h"
#include "MenuPicture.h"
#include "windows/PreviewWindow.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include <functional>

using qm::PreviewCanvas;
using qm::PreviewWindow;

using Kind = ScriptedDialogs::Kind;

namespace {

// Opens the preview as the user does, from the Options menu, and waits until it is on screen.
PreviewWindow& OpenPreview(WindowFixture& f)
{
    f.action("MenuPreview1")->trigger();
    PreviewWindow* preview = f.form->preview();
    // QVERIFY returns without a value, so it cannot be used in a function that returns a
    // reference. qFatal stops the run here instead of letting a null pointer be dereferenced.
    if (preview == nullptr)
        qFatal("no preview window");
    if (!QTest::qWaitForWindowExposed(preview))
        qWarning("The preview did not appear");
    return *preview;
}

// The keys of the drawn items, in slot order, and their positions.
QStringList DrawnKeys(PreviewWindow& preview)
{
    QStringList keys;
    for (const qm::PictureItem& item : preview.scene().picture.items())
        keys << QString::fromStdString(item.record.textKey.Name());
    return keys;
}

// The centre of slot's text line on the canvas.
QPoint ItemCentre(PreviewWindow& preview, int slot)
{
    // The lookup is by slot, counted from 0, so slot 2 is the item the window calls Menu Item 3. A
    // slot that is not drawn has no box to aim at and ends the run.
    const qm::PictureItem* item = preview.scene().picture.item(slot);
    if (item == nullptr)
        qFatal("slot %d is not drawn", slot);
    // The box is in screen units of the menu, while mouse events need whole pixels of the widget.
    // toCanvas converts the centre and toPoint rounds it.
    return preview.canvas()
        ->toCanvas(item->box.left + item->box.width / 2, item->box.top + item->box.height / 2)
        .toPoint();
}

// Every listed slot of the editor's copy is drawn where the copy has it.
bool ShowsTheCopy(WindowFixture& f, PreviewWindow& preview)
{
    const auto& items = f.form->state().ItemSlots();
    std::size_t drawn = 0;
    for (int k = 0; k < qm::kItemSlots; ++k) {
        const qm::MenuItemRecord& slot = items[static_cast<std::size_t>(k)];
        const qm::PictureItem* item = preview.scene().picture.item(k);
        // The test works in both directions: a listed slot without a drawn item fails, and so does
        // a drawn item whose slot is not listed.
        if (slot.IsListed() != (item != nullptr))
            return false;
        if (item == nullptr)
            continue;
        ++drawn;
        // A storedBox means that the item is drawn at a position typed or dragged but not yet
        // applied, so its presence alone shows that picture and copy differ.
        if (item->record.textKey != slot.textKey || item->record.x != slot.x || item->record.y != slot.y ||
            item->storedBox.has_value())
            return false;
    }
    // The loop asks only for known slots. Comparing the counts also catches surplus entries in the
    // picture that no slot accounts for.
    return drawn == preview.scene().picture.items().size();
}

// Menu 29 as the game stores its rows: the first at 320, 170, the others at
// 0, 0 below it.
void UseRowsAtZero(WindowFixture& f)
{
    using qm::fixtures::MakeItem;
    f.exe.SetMenu(29,
                  qm::fixtures::MakeMenu("MENU29", -1, 0,
                                         {MakeItem("M29I00", 4, 0, 1, 320, 170, 3),
                                          MakeItem("M29I01", 4, 0, 2, 0, 0, 0), MakeItem("M29I02", 4, 0, 3, 0, 0, 0)}));
}

// The tooltip at a point of the canvas.
QString TooltipAt(PreviewWindow& preview, QPoint at)
{
    QHelpEvent help(QEvent::ToolTip, at, preview.canvas()->mapToGlobal(at));
    QApplication::sendEvent(preview.canvas(), &help);
    QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}

// Opens the context menu of the item at a point of the canvas, as a right
// click does, and chooses the entry named entry when it is enabled; returns
// the entries as they were, with a "-" before each disabled one.
QStringList ChooseFromItemMenu(PreviewWindow& preview, QPoint at, const QString& entry)
{
    QStringList seen;
    // Once the menu is up and running its own event loop.
    QTimer pick;
    pick.setSingleShot(true);
    QObject::connect(&pick, &QTimer::timeout, [&seen, &entry] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            seen << (action->isEnabled() ? QString() : QStringLiteral("-")) + action->text();
            if (action->text().remove(QLatin1Char('&')) == entry && action->isEnabled())
                chosen = action;
        }
        if (chosen != nullptr)
            chosen->trigger();
        menu->close();
    });
    pick.start(0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, preview.canvas()->mapToGlobal(at));
    QApplication::sendEvent(preview.canvas(), &event);
    return seen;
}

} // namespace

class tst_Form1Preview : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WindowFixture::prepareApplication(); }

    void opensBesideAnUnchangedWindow();
    void previewFollowsTheEditor_data();
    void previewFollowsTheEditor();
    void clickSelectsLikeTheItemList();
    void dragFillsTheFieldsAndApplyStoresIt();
    void arrowKeysMoveTheFields_data();
    void arrowKeysMoveTheFields();
    void tooltipNamesTheProblem();
    void closesWithTheWindow();
    void titleFollowsTheKeyChosen();
    void itemOffTheScreenIsAMarkerToSelectAndDragBack_data();
    void itemOffTheScreenIsAMarkerToSelectAndDragBack();
    void checkAllLanguagesOutlinesWhatDoesNotFitInAnother();
    void rowsAtZeroStandWhereTheGamePutsThem();
    void dragOfARowAtZeroStoresWhereItWasDropped();
    void placeBelowTheItemBeforeSetsZeroAsIfTyped();
    void statusCountsInGoodGrammar();
    void checkBoxKeepsTheWindowsMargin();
    void reopensOnAScreen();
};

void tst_Form1Preview::opensBesideAnUnchangedWindow()
{
    WindowFixture f;
    f.writeFiles();
    f.start();
    const QRect geometry = f.form->geometry();

    PreviewWindow& preview = OpenPreview(f);
    QVERIFY(preview.isWindow());
    QVERIFY(preview.isVisible());
    QCOMPARE(f.form->geometry(), geometry); // the main window keeps its place, size and controls
    QVERIFY2(preview.screen()->availableGeometry().contains(preview.frameGeometry()),
             qPrintable(QStringLiteral("%1 in %2")
                            .arg(QDebug::toString(preview.frameGeometry()),
                                 QDebug::toString(preview.screen()->availableGeometry()))));
    QVERIFY(preview.scene().picture.items().empty());
    QVERIFY(preview.status().startsWith(QLatin1String("No menu on screen")));

    // Once the files are open it shows menu 29 and its title, item 1 framed.
    f.openFiles();
    QCOMPARE(preview.scene().picture.title(), QStringLiteral("TITLE 29"));
    QCOMPARE(DrawnKeys(preview), (QStringList{"M29I00", "M29I01", "M29I02"}));
    QCOMPARE(preview.scene().selectedSlot, 0);
    QVERIFY(preview.status().startsWith(QLatin1String("Menu 29, 3 items.")));

    // A second trigger brings the same window back after it was closed.
    preview.close();
    QVERIFY(!preview.isVisible());
    QCOMPARE(&OpenPreview(f), &preview);
    QVERIFY(preview.isVisible());
    QCOMPARE(f.form->geometry(), geometry);
}

using Action = std::function<void(WindowFixture&)>;
using Check = std::function<void(WindowFixture&, PreviewWindow&)>;
// The test table stores its cells by meta type, so both function types have to be declared before
// addColumn and QFETCH use them.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Check)

void tst_Form1Preview::previewFollowsTheEditor_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<Check>("check");

    QTest::newRow("Apply") << Action([](WindowFixture& f) {
        f.retype("Edit3", "200");
        f.click("Button4");
    }) << Check([](WindowFixture&, PreviewWindow& p) {
        QCOMPARE(int(p.scene().picture.item(0)->record.x), 200);
        QVERIFY(!p.scene().picture.item(0)->storedBox.has_value());
    });
    QTest::newRow("Add") << Action([](WindowFixture& f) { f.click("Button5"); })
                         << Check([](WindowFixture&, PreviewWindow& p) {
                                QCOMPARE(DrawnKeys(p), (QStringList{"M29I00", "M29I01", "M29I02", "M29I00"}));
                                QCOMPARE(p.scene().selectedSlot, 3);
                            });
    QTest::newRow("Delete") << Action([](WindowFixture& f) {
        f.clickRow("lbItems", 1);
        f.click("Button3");
    }) << Check([](WindowFixture&, PreviewWindow& p) {
        QCOMPARE(DrawnKeys(p), (QStringList{"M29I00", "M29I02"}));
    });
    QTest::newRow("Up") << Action([](WindowFixture& f) {
        f.clickRow("lbItems", 2);
        f.click("Button7");
    }) << Check([](WindowFixture&, PreviewWindow& p) {
        QCOMPARE(DrawnKeys(p), (QStringList{"M29I00", "M29I02", "M29I01"}));
        QCOMPARE(p.scene().selectedSlot, 1);
    });
    QTest::newRow("Down") << Action([](WindowFixture& f) { f.click("Button8"); })
                          << Check([](WindowFixture&, PreviewWindow& p) {
                                 QCOMPARE(DrawnKeys(p), (QStringList{"M29I01", "M29I00", "M29I02"}));
                             });
    QTest::newRow("Reset Menu") << Action([](WindowFixture& f) {
        f.retype("Edit4", "300");
        f.click("Button4");
        f.click("Button1");
    }) << Check([](WindowFixture&, PreviewWindow& p) { QCOMPARE(int(p.scene().picture.item(0)->record.y), 100); });
    QTest::newRow("Save Menu") << Action([](WindowFixture& f) {
        f.retype("Edit4", "300");
        f.click("Button4");
        f.click("Button2");
    }) << Check([](WindowFixture& f, PreviewWindow& p) {
        QCOMPARE(int(p.scene().picture.item(0)->record.y), 300);
        QVERIFY(!f.form->state().Changed());
    });
    QTest::newRow("another menu") << Action([](WindowFixture& f) { f.clickRow("lbMenu", 12); })
                                  << Check([](WindowFixture&, PreviewWindow& p) {
                                         QCOMPARE(p.scene().picture.title(), QStringLiteral("TITLE 12"));
                                         QCOMPARE(p.scene().picture.items().size(), std::size_t{12});
                                     });
    QTest::newRow("an item shown") << Action([](WindowFixture& f) {
        f.clickRow("lbItems", 2);
    }) << Check([](WindowFixture&, PreviewWindow& p) { QCOMPARE(p.scene().selectedSlot, 2); });
    QTest::newRow("typed position") << Action([](WindowFixture& f) {
        f.retype("Edit3", "50");
    }) << Check([](WindowFixture& f, PreviewWindow& p) {
        // Drawn where the fields put it, the copy unchanged.
        QCOMPARE(int(p.scene().picture.item(0)->record.x), 50);
        QVERIFY(p.scene().picture.item(0)->storedBox.has_value());
        QCOMPARE(int(f.form->state().ItemSlots()[0].x), 320);
        QVERIFY(p.status().contains(QLatin1String("Item 1 moved to 50, 100: Apply stores")));
    });
    QTest::newRow("Close") << Action([](WindowFixture& f) { f.action("Close2")->trigger(); })
                           << Check([](WindowFixture&, PreviewWindow& p) {
                                  QVERIFY(p.scene().picture.items().empty());
                                  QVERIFY(p.scene().picture.title().isEmpty());
                              });
}

void tst_Form1Preview::previewFollowsTheEditor()
{
    QFETCH(Action, action);
    // A QCOMPARE that fails inside one of these lambdas returns from the lambda only. The failure
    // is recorded, but this function carries on with the checks that follow.
    QFETCH(Check, check);
    WindowFixture f;
    f.startOpen();
    PreviewWindow& preview = OpenPreview(f);
    QVERIFY(ShowsTheCopy(f, preview));

    action(f);

    // The picture is made anew only when the window reports a change, so a
    // command that failed to report one would leave the old picture here.
    check(f, preview);
    // Two rows are exempt from the full comparison: a typed position is drawn apart from the copy,
    // and after Close nothing is drawn at all. The tags have to match the row names exactly, or
    // the comparison would be applied to them as well.
    const QByteArray tag = QTest::currentDataTag();
    if (tag != "typed position" && tag != "Close")
        QVERIFY(ShowsTheCopy(f, preview));
    QVERIFY(f.dialogs.count(Kind::Error) == 0 && f.dialogs.count(Kind::Message) == 0);
}

void tst_Form1Preview::clickSelectsLikeTheItemList()
{
    WindowFixture f;
    f.startOpen();
    PreviewWindow& preview = OpenPreview(f);
    f.retype("Edit3", "777"); // a change not applied
    QVERIFY(f.button("Button4")->isEnabled());

    // Selecting another item drops the 777 that was typed but not applied. The fields then show
    // item 3 as stored, 320 and 140, Apply is disabled again and the copy has not changed.
    QTest::mouseClick(preview.canvas(), Qt::LeftButton, {}, ItemCentre(preview, 2));

    QCOMPARE(f.list("lbItems")->selectedRow(), 2);
    QCOMPARE(f.caption("gbItem"), QStringLiteral(" Menu Item 3 "));
    QCOMPARE(f.edit("Edit3")->text(), QStringLiteral("320"));
    QCOMPARE(f.edit("Edit4")->text(), QStringLiteral("140"));
    QVERIFY(!f.button("Button4")->isEnabled());
    QVERIFY(!f.form->state().Changed());
    QCOMPARE(preview.scene().selectedSlot, 2);

    // A click on the selected item shows it again, as a click in the list does;
    // a click beside every item does nothing.
    f.retype("Edit4", "5");
    QTest::mouseClick(preview.canvas(), Qt::LeftButton, {}, ItemCentre(preview, 2));
    QCOMPARE(f.edit("Edit4")->text(), QStringLiteral("140"));
    QVERIFY(!f.button("Button4")->isEnabled());
    // The point 600, 400 is far to the right of and below the three lines, which lie around X 320
    // and Y 100 to 140, so it hits no item and the selection stays on row 2.
    QTest::mouseClick(preview.canvas(), Qt::LeftButton, {}, preview.canvas()->toCanvas(600, 400).toPoint());
    QCOMPARE(f.list("lbItems")->selectedRow(), 2);
}

void tst_Form1Preview::dragFillsTheFieldsAndApplyStoresIt()
{
    WindowFixture f;
    f.startOpen();
    PreviewWindow& preview = OpenPreview(f);
    PreviewCanvas* canvas = preview.canvas();
    // The scale is the number of canvas pixels per menu unit. It depends on the size of the
    // canvas, so the distances below are computed from it instead of being written as fixed
    // pixels.
    const double scale = canvas->fit().scale;
    // This is a copy of the record, not a reference, so it keeps the values from before the drag
    // for the comparisons below.
    const qm::MenuItemRecord stored = f.form->state().ItemSlots()[1]; // 320, 120, Left
    const std::string fileBefore = f.exeBytes();

    // Item 2 is not selected: the press selects it, the drag moves it by 40, 60 units.
    const QPoint from = ItemCentre(preview, 1);
    // Mouse positions are whole pixels, so the distance is rounded. At a scale of 0.83, for
    // instance, 40 units are 33.2 pixels; the 33 pixels actually moved stand for about 39.8 units.
    // That is why the result is accepted within 1 unit of 360, 180.
    const QPoint to = from + QPoint(qRound(40 * scale), qRound(60 * scale));
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    // The row is checked between press and move, because the press alone has to select the item.
    // The drag would otherwise fill the fields of item 1.
    QCOMPARE(f.list("lbItems")->selectedRow(), 1);
    QTest::mouseMove(canvas, (from + to) / 2);
    QTest::mouseMove(canvas, to);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);

    const int x = f.edit("Edit3")->text().toInt();
    const int y = f.edit("Edit4")->text().toInt();
    QVERIFY2(std::abs(x - 360) <= 1 && std::abs(y - 180) <= 1, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
    QVERIFY(f.button("Button4")->isEnabled());
    QVERIFY(!f.form->state().Changed());
    // The whole record is compared, so a drag that altered any other part of the item before Apply
    // would be noticed too.
    QVERIFY(f.form->state().ItemSlots()[1] == stored); // nothing stored yet
    QCOMPARE(f.list("lbItems")->selectedRow(), 1);
    QCOMPARE(int(preview.scene().picture.item(1)->record.x), x); // drawn where it was dropped
    QVERIFY(preview.scene().picture.item(1)->storedBox.has_value());

    f.click("Button4"); // Apply
    QCOMPARE(int(f.form->state().ItemSlots()[1].x), x);
    QCOMPARE(int(f.form->state().ItemSlots()[1].y), y);
    // Dragging changes the position only; Apply must write the alignment back as it was.
    QCOMPARE(f.form->state().ItemSlots()[1].alignment, stored.alignment);
    QVERIFY(f.form->state().Changed());
    QVERIFY(f.exeBytes() == fileBefore); // in memory only
    QVERIFY(!preview.scene().picture.item(1)->storedBox.has_value());

    // A drag far off the screen stops at 0.
    const QPoint item = ItemCentre(preview, 1);
    // The centre was computed anew after Apply, since the item now lies near 360, 180 and the old
    // point would miss it. Moving 4000 pixels up and left would give negative coordinates; the
    // fields have to stop at 0 and not show a negative or wrapped number.
    QTest::mousePress(canvas, Qt::LeftButton, {}, item);
    QTest::mouseMove(canvas, item + QPoint(-4000, -4000));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, item + QPoint(-4000, -4000));
    QCOMPARE(f.edit("Edit3")->text(), QStringLiteral("0"));
    QCOMPARE(f.edit("Edit4")->text(), QStringLiteral("0"));
}

void tst_Form1Preview::arrowKeysMoveTheFields_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    // The rows start from item 1 at 320, 100. A plain arrow key moves it by 1 unit along one axis
    // and leaves the other alone, so Left gives 319, 100.
    QTest::newRow("Left") << int(Qt::Key_Left) << false << "319"
                          << "100";
    QTest::newRow("Right") << int(Qt::Key_Right) << false << "321"
                           << "100";
    QTest::newRow("Up") << int(Qt::Key_Up) << false << "320"
                        << "99";
    QTest::newRow("Down") << int(Qt::Key_Down) << false << "320"
                          << "101";
    // With Shift the step is 8 units: 320 - 8 = 312 for Left, and 100 + 8 = 108 for Down in the
    // next row.
    QTest::newRow("Shift+Left") << int(Qt::Key_Left) << true << "312"
                                << "100";
    QTest::newRow("Shift+Down") << int(Qt::Key_Down) << true << "320"
                                << "108";
}

void tst_Form1Preview::arrowKeysMoveTheFields()
{
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QString, x);
    QFETCH(QString, y);
    WindowFixture f;
    f.startOpen();
    PreviewWindow& preview = OpenPreview(f);
    preview.canvas()->setFocus();
    QTest::keyClick(preview.canvas(), static_cast<Qt::Key>(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(f.edit("Edit3")->text(), x);
    QCOMPARE(f.edit("Edit4")->text(), y);
    QVERIFY(f.button("Button4")->isEnabled());
    // The arrow keys change the fields only. The copy keeps X 320 until Apply, which is enabled by
    // the key press.
    QCOMPARE(int(f.form->state().ItemSlots()[0].x), 320);
    QVERIFY(!f.form->state().Changed());
}

void tst_Form1Preview::tooltipNamesTheProblem()
{
    WindowFixture f;
    f.startOpen();
    PreviewWindow& preview = OpenPreview(f);
    preview.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&preview));
    f.retype("Edit4", "115"); // item 1 onto item 2, not applied
    // Item 1 at Y 115 lies only 5 units above item 2 at Y 120, so their lines overlap. The overlap
    // counts for both items, hence 2, and it is found from the typed position without Apply.
    QCOMPARE(preview.scene().picture.problemCount(), 2);
    QVERIFY(preview.status().contains(QLatin1String("Outlined in red: 2 items")));

    // Both lines cover much of the same area here. Going 3 pixels down leads away from item 1,
    // which sits higher, so that the tooltip is the one for item 2.
    const QPoint at = ItemCentre(preview, 1) + QPoint(0, 3);
    // The event is sent straight to the canvas, with the position in both widget and global
    // coordinates, so the test does not have to wait for the hover delay.
    QHelpEvent help(QEvent::ToolTip, at, preview.canvas()->mapToGlobal(at));
    QApplication::sendEvent(preview.canvas(), &help);
    QVERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().startsWith(QLatin1String("Item 2 (M29I01) at 320, 120, Left\nOverlaps Item 1 (M29I00).")),
             qPrintable(QToolTip::text()));
    // The tooltip belongs to the application and not to this fixture. Left open, it could satisfy
    // the isVisible check of a later test.
    QToolTip::hideText();
}

void tst_Form1Preview::closesWithTheWindow()
{
    WindowFixture f;
    f.startOpen();
    PreviewWindow& preview = OpenPreview(f);
    // Without this check the last line would also pass for a preview that had never been on
    // screen.
    QVERIFY(preview.isVisible());
    f.action("Close1")->trigger(); // File > Exit
    QVERIFY(!f.form->isVisible());
    QVERIFY(!preview.isVisible()); // no window is left to keep the program running
}

void tst_Form1Preview::titleFollowsTheKeyChosen()
{
    WindowFixture f;
    f.startOpen();
    PreviewWindow& preview = OpenPreview(f);
    QCOMPARE(preview.scene().picture.title(), QStringLiteral("TITLE 29"));

    QTest::keyClick(f.combo("cbMenu"), Qt::Key_Down); // the next key, M29I00; not saved
    QCOMPARE(f.label("lblMenu"), QStringLiteral("Item 29.00"));
    QCOMPARE(preview.scene().picture.title(), QStringLiteral("ITEM 29.00"));
    QCOMPARE(f.form->state().Header().textKey.Name(), std::string("MENU29")); // the copy as it was

    f.click("Button1"); // Reset Menu
    QCOMPARE(preview.scene().picture.title(), QStringLiteral("TITLE 29"));
}

void tst_Form1Preview::itemOffTheScreenIsAMarkerToSelectAndDragBack_data()
{
    // The two rows reach the same marker from different sides: once the position is in the copy
    // and item 1 is not selected, once it is only in the field and item 1 is still selected.
    QTest::addColumn<bool>("applied");
    QTest::newRow("stored at X 60000") << true;
    QTest::newRow("typed X 60000, not applied") << false;
}

void tst_Form1Preview::itemOffTheScreenIsAMarkerToSelectAndDragBack()
{
    QFETCH(bool, applied);
    WindowFixture f;
    f.startOpen();
    PreviewWindow& preview = OpenPreview(f);
    PreviewCanvas* canvas = preview.canvas();
    f.retype("Edit3", "60000"); // item 1
    if (applied) {
        f.click("Button4");
        // With row 2 selected, the later press on the marker really has to change the selection to
        // row 0 in this case.
        f.clickRow("lbItems", 2); // another item selected
    }

    // The pointer leads into the present picture, which is replaced when something changes. It is
    // used only up to the drag; after that the item is looked up again.
    const qm::PictureItem* off = preview.scene().picture.item(0);
    QVERIFY(off->marker.has_value());
    QVERIFY(off->hasProblems());
    // The marker has to lie wholly on the screen and within kMarkerMaxWidth of its right edge, the
    // side on which X 60000 leaves it.
    QVERIFY(off->marker->Right() <= qm::kScreenWidth && off->marker->left >= qm::kScreenWidth - qm::kMarkerMaxWidth);
    QVERIFY(preview.status().contains(QLatin1String("Outlined in red: 1 item")));

    // Drawn on the canvas: red at the screen's right edge, where item 1's line is.
    const QImage shot = canvas->grab().toImage();
    // The point is 10 units below the marker's top and halfway across. It is worked out before the
    // drag because the item has no marker once it is back on the screen.
    const QPointF inMarker = canvas->toCanvas(off->marker->left + off->marker->width / 2, off->marker->top + 10);
    int red = 0;
    // The search covers 141 by 29 pixels around that point. More than 30 clearly red ones are
    // enough, which allows for a thin outline and for blended edges while still ruling out a
    // picture without any outline.
    for (int dx = -70; dx <= 70; ++dx) {
        for (int dy = -14; dy <= 14; ++dy) {
            const QColor c = shot.pixelColor(inMarker.toPoint() + QPoint(dx, dy));
            red += c.red() > 180 && c.green() < 100 && c.blue() < 100 ? 1 : 0;
        }
    }
    QVERIFY2(red > 30, qPrintable(QStringLiteral("%1 red pixels").arg(red)));

    // A press on the marker selects the item; a drag brings it back by as much as it moves.
    const double scale = canvas->fit().scale;
    const QPoint from = inMarker.toPoint();
    // The drag goes 100 units left and 20 down and has to end near 540, 120. It therefore counts
    // from the screen's edge where the marker is seen: counted from the stored 60000 it would end
    // at 59900, still off the screen.
    const QPoint to = from + QPoint(qRound(-100 * scale), qRound(20 * scale));
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QCOMPARE(f.list("lbItems")->selectedRow(), 0);
    QTest::mouseMove(canvas, (from + to) / 2);
    QTest::mouseMove(canvas, to);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    const int x = f.edit("Edit3")->text().toInt();
    const int y = f.edit("Edit4")->text().toInt();
    QVERIFY2(std::abs(x - 540) <= 1 && std::abs(y - 120) <= 1, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
    QVERIFY(!preview.scene().picture.item(0)->marker.has_value()); // on the screen again
    QVERIFY(f.button("Button4")->isEnabled());
    f.click("Button4");
    QCOMPARE(int(f.form->state().ItemSlots()[0].x), x);
}

void tst_Form1Preview::checkAllLanguagesOutlinesWhatDoesNotFitInAnother()
{
    WindowFixture f;
    // german.gxt beside american.gxt: item 2 of menu 29 far too long there.
    qm::fixtures::GxtBuilder german;
    german.AddSampleTexts();
    qm::fixtures::GxtBuilder longer;
    for (const qm::fixtures::GxtEntry& entry : german.Entries()) {
        if (entry.key.Name() == "M29I01")
            longer.Add(entry.key, qm::fixtures::Units(std::string(70, 'W')));
        else
            longer.Add(entry.key, entry.text);
    }
    longer.WriteTo(f.dir.Path("german.gxt"));
    f.startOpen();
    PreviewWindow& preview = OpenPreview(f);
    QCOMPARE(preview.scene().picture.problemCount(), 0);
    QVERIFY(!preview.allLanguagesBox()->isChecked());
    QCOMPARE(preview.allLanguagesBox()->text(), QStringLiteral("Check all languages"));

    QTest::mouseClick(preview.allLanguagesBox(), Qt::LeftButton);
    QVERIFY(preview.allLanguagesBox()->isChecked());
    QCOMPARE(preview.scene().picture.problemCount(), 1);
    const qm::PictureItem* item = preview.scene().picture.item(1);
    QVERIFY(item->hasProblems());
    QVERIFY(item->issues.empty()); // it fits in the language shown
    QVERIFY(!preview.scene().picture.item(0)->hasProblems());
    QVERIFY2(preview.status().contains(QLatin1String("Outlined in red: 1 item")) &&
                 preview.status().contains(QLatin1String("Also checked in german.gxt.")),
             qPrintable(preview.status()));

    preview.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&preview));
    const QPoint at = ItemCentre(preview, 1);
    QHelpEvent help(QEvent::ToolTip, at, preview.canvas()->mapToGlobal(at));
    QApplication::sendEvent(preview.canvas(), &help);
    QVERIFY(QToolTip::isVisible());
    const QRegularExpression reason(
        QStringLiteral("\\nLeaves the screen on the right by [0-9]+ units in german\\.gxt\\."));
    QVERIFY2(reason.match(QToolTip::text()).hasMatch(), qPrintable(QToolTip::text()));
    QToolTip::hideText();

    // Unchecked: the other languages are let go.
    QTest::mouseClick(preview.allLanguagesBox(), Qt::LeftButton);
    f.retype("Edit3", "320");
    QCOMPARE(preview.scene().picture.problemCount(), 0);
    QVERIFY(preview.languages().Languages().empty());
}

void tst_Form1Preview::rowsAtZeroStandWhereTheGamePutsThem()
{
    WindowFixture f;
    UseRowsAtZero(f);
    f.startOpen();
    PreviewWindow& preview = OpenPreview(f);
    const qm::MenuPicture& picture = preview.scene().picture;
    QCOMPARE(picture.item(1)->box.top, 199.0);
    QCOMPARE(picture.item(2)->box.top, 228.0);
    QCOMPARE(picture.item(2)->box.left + picture.item(2)->box.width / 2, 320.0); // Auto centres
    QCOMPARE(picture.item(2)->text, QStringLiteral("ITEM 29.02"));
    QCOMPARE(picture.problemCount(), 0);
    preview.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&preview));
    const QString tip = TooltipAt(preview, ItemCentre(preview, 2));
    QVERIFY2(
        tip.startsWith(QLatin1String("Item 3 (M29I02) at 320, 228, Auto, centred\nX 0, Y 0: placed 29 below item 2")),
        qPrintable(tip));
}

void tst_Form1Preview::dragOfARowAtZeroStoresWhereItWasDropped()
{
    WindowFixture f;
    UseRowsAtZero(f);
    f.startOpen();
    PreviewWindow& preview = OpenPreview(f);
    PreviewCanvas* canvas = preview.canvas();
    const double scale = canvas->fit().scale;

    // Item 2, drawn at 320, 199, dragged by 40, 60 units: the fields take where it was dropped.
    const QPoint from = ItemCentre(preview, 1);
    const QPoint to = from + QPoint(qRound(40 * scale), qRound(60 * scale));
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas, (from + to) / 2);
    QTest::mouseMove(canvas, to);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    const int x = f.edit("Edit3")->text().toInt();
    const int y = f.edit("Edit4")->text().toInt();
    QVERIFY2(std::abs(x - 360) <= 1 && std::abs(y - 259) <= 1, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
    // Item 3, still at 0, 0, follows it.
    QCOMPARE(preview.scene().picture.item(2)->box.top, y + 29.0);
    QVERIFY(preview.scene().picture.item(1)->storedBox.has_value());
    QCOMPARE(preview.scene().picture.item(1)->storedBox->top, 199.0);
    f.click("Button4"); // Apply
    QCOMPARE(int(f.form->state().ItemSlots()[1].x), x);
    QCOMPARE(int(f.form->state().ItemSlots()[2].x), 0);

    // The arrow keys move an item at 0, 0 from where the game puts it.
    f.clickRow("lbItems", 2);
    preview.canvas()->setFocus();
    QTest::keyClick(preview.canvas(), Qt::Key_Down);
    QCOMPARE(f.edit("Edit3")->text(), QString::number(x));
    QCOMPARE(f.edit("Edit4")->text(), QString::number(y + 30));
}

void tst_Form1Preview::placeBelowTheItemBeforeSetsZeroAsIfTyped()
{
    WindowFixture f;
    UseRowsAtZero(f);
    f.startOpen();
    PreviewWindow& preview = OpenPreview(f);
    f.clickRow("lbItems", 1);

    // On item 1, not selected: the right click selects it; the entry sets its fields to 0.
    const QStringList entries = ChooseFromItemMenu(preview, ItemCentre(preview, 0), "Place Below the Item Before");
    QCOMPARE(entries, QStringList{"&Place Below the Item Before"});
    QCOMPARE(f.list("lbItems")->selectedRow(), 0);
    QCOMPARE(f.edit("Edit3")->text(), QStringLiteral("0"));
    QCOMPARE(f.edit("Edit4")->text(), QStringLiteral("0"));
    QVERIFY(f.button("Button4")->isEnabled());
    QCOMPARE(int(f.form->state().ItemSlots()[0].x), 320); // nothing stored before Apply
    // Drawn where the game puts the first row at 0, 0, the rows below with it.
    QCOMPARE(preview.scene().picture.item(0)->box.top, 100.0);
    QCOMPARE(preview.scene().picture.item(1)->box.top, 129.0);
    f.click("Button4");
    QCOMPARE(int(f.form->state().ItemSlots()[0].x), 0);
    QCOMPARE(int(f.form->state().ItemSlots()[0].y), 0);
    QVERIFY(f.form->state().Changed());

    // At 0, 0 already: the entry is there but disabled, and changes nothing.
    const QStringList again = ChooseFromItemMenu(preview, ItemCentre(preview, 2), "Place Below the Item Before");
    QCOMPARE(again, QStringList{"-&Place Below the Item Before"});
    QCOMPARE(f.list("lbItems")->selectedRow(), 2);
    QVERIFY(!f.button("Button4")->isEnabled());
    // Beside every item there is no menu.
    QCOMPARE(ChooseFromItemMenu(preview, preview.canvas()->toCanvas(600, 420).toPoint(), "Place Below the Item Before"),
             QStringList{});
}

void tst_Form1Preview::statusCountsInGoodGrammar()
{
    WindowFixture f;
    f.startOpen();
    PreviewWindow& preview = OpenPreview(f);
    f.retype("Edit3", "640"); // item 1 past the right edge
    QVERIFY2(preview.status().contains(
                 QLatin1String("Outlined in red: 1 item that overlaps another, leaves the screen or has no text.")),
             qPrintable(preview.status()));
    f.retype("Edit3", "320");
    f.retype("Edit4", "115"); // item 1 onto item 2
    QVERIFY2(preview.status().contains(
                 QLatin1String("Outlined in red: 2 items that overlap another, leave the screen or have no text.")),
             qPrintable(preview.status()));
}

void tst_Form1Preview::checkBoxKeepsTheWindowsMargin()
{
    WindowFixture f;
    f.startOpen();
    PreviewWindow& preview = OpenPreview(f);
    const int margin = preview.style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &preview);
    QVERIFY(margin > 0);
    QCOMPARE(preview.allLanguagesBox()->geometry().left(), margin);
    const QLabel* status = preview.findChild<QLabel*>(QStringLiteral("PreviewStatus"));
    QCOMPARE(status->geometry().left(), margin);
    QCOMPARE(preview.canvas()->geometry().left(), 0); // the picture keeps the whole width
}

void tst_Form1Preview::reopensOnAScreen()
{
    WindowFixture f;
    f.startOpen();
    PreviewWindow& preview = OpenPreview(f);
    preview.close();
    // Its place is now off every screen (a screen went away, the resolution fell).
    const QRect room = preview.screen()->availableGeometry();
    preview.move(room.right() + 2000, room.bottom() + 2000);
    QCOMPARE(&OpenPreview(f), &preview);
    QVERIFY2(room.intersects(preview.frameGeometry()) && room.contains(preview.frameGeometry().topLeft()),
             qPrintable(QDebug::toString(preview.frameGeometry())));

    // A place on the screen is kept.
    preview.close();
    preview.move(room.left() + 30, room.top() + 40);
    OpenPreview(f);
    QCOMPARE(preview.pos(), QPoint(room.left() + 30, room.top() + 40));
}

QTEST_MAIN(tst_Form1Preview)
#include "tst_Form1Preview.moc"
