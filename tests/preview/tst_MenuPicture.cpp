// The menu picture, looked at pixel by pixel: each text's ink lies in the
// box where the game's layout puts it, in capitals, the title at the top
// right, rows at X 0, Y 0 below the row before; values, sliders and the
// logo's frame where the game draws them; the warning outline marks exactly
// what the game draws wrongly; and the grid and the selection frame appear
// only when asked for.

#include "ExeBuilder.h"
#include "LayoutTextMap.h"
#include "MenuPicture.h"

#include <QImage>
#include <QRect>
#include <QTest>

#include <map>
#include <string>
#include <vector>

using qm::MenuPicture;
using qm::PictureColours;
using qm::PictureOptions;

// Lets QVariant hold the vector, which QTest needs for a data column of this type; it has to stand
// outside any namespace and before the first use.
Q_DECLARE_METATYPE(std::vector<qm::MenuItemRecord>)

namespace {

// Texts of the keys the tests use; any other key is missing from the GXT file.
const std::map<std::string, std::string> kTexts = {
    {"QSHORT", "Yes"},       {"QLONG", "Restore the default display settings"},
    {"QTITLE", "Options"},   {"QEMPTY", ""},
    {"QACCENT", "Français"}, {"QPARA", "Choose a slot to save into, then press the key again to keep it."},
    {"FEM_ON", "On"},        {"FEM_OFF", "Off"},
};

MenuPicture Picture(const std::vector<qm::MenuItemRecord>& items, const char* title = "", int menu = 7)
{
    const qm::MenuScreenRecord record = qm::fixtures::MakeMenu(title, 0, 0, items);
    return MenuPicture(menu, record.header, record.items, qm::fixtures::LayoutTextMap(kTexts), "american.gxt");
}

int Channel(QRgb pixel, int shift)
{
    // A QRgb is laid out as 0xAARRGGBB, so shifts of 16, 8 and 0 pick red, green and blue.
    return static_cast<int>((pixel >> static_cast<unsigned>(shift)) & 0xFFu);
}

// How far a pixel is from the screen's colour, in its most changed channel.
int DistanceFromScreen(QRgb pixel)
{
    // Takes the largest change and not the sum, so the thresholds below apply to a single channel.
    // Alpha is left out.
    int most = 0;
    for (const int shift : {16, 8, 0})
        most = std::max(most, std::abs(Channel(pixel, shift) - Channel(PictureColours::kScreen, shift)));
    return most;
}

// Red must stand out from both other channels: (200, 60, 60) passes with differences of 140, while
// white fails with 0 and yellow fails because its green is about as high as its red.
bool IsWarning(QRgb pixel)
{
    return qRed(pixel) > 120 && qRed(pixel) - qGreen(pixel) > 70 && qRed(pixel) - qBlue(pixel) > 70;
}

bool IsSelection(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 100 && qGreen(pixel) > 150;
}

// Letters: clearly off the screen's colour, and not a frame.
bool IsInk(QRgb pixel)
{
    // The threshold of 60 leaves out the faint edge pixels of smoothed letters, so an ink box is a
    // little tighter than all that was drawn.
    return DistanceFromScreen(pixel) > 60 && !IsWarning(pixel) && !IsSelection(pixel);
}

// The smallest rectangle holding every pixel that passes test, in pixels.
template <typename Test>
QRect BoundingBox(const QImage& image, const QRect& area, Test test)
{
    // Starts as a null rectangle, which a union ignores; if no pixel passes, the result is still
    // empty.
    QRect box;
    // Clipping keeps pixel() inside the image, where alone it gives a valid value.
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        // QRect's right() and bottom() name the last column and row inside, hence <= and not <.
        for (int x = within.left(); x <= within.right(); ++x) {
            if (test(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Parts of the area outside the image are not counted, so callers may pass boxes that reach over
// the screen's edge.
template <typename Test>
int Count(const QImage& image, const QRect& area, Test test)
{
    int n = 0;
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    }
    return n;
}

// The pixels of a box in screen units at a scale, grown by margin pixels.
QRect PixelArea(const qm::LayoutBox& box, double scale, int margin)
{
    // Rounds outwards, so pixels only partly covered belong to the area: an edge at 10.4 with
    // width 5.2 gives columns 10 to 15. The margin is added after scaling and is therefore in
    // pixels at any scale.
    return QRectF(box.left * scale, box.top * scale, box.width * scale, box.height * scale)
        .toAlignedRect()
        .adjusted(-margin, -margin, margin, margin);
}

} // namespace

class tst_MenuPicture : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textInkFillsItsBox_data();
    void textInkFillsItsBox();
    void titleStandsAtTheTopRight();
    void rowsAtZeroStandBelowTheRowBefore();
    void paragraphValuesSlidersAndTheLogo();
    void outlinesMarkExactlyTheProblems_data();
    void outlinesMarkExactlyTheProblems();
    void gridAndSelectionOnlyWhenAsked();
    void movedItemIsDrawnAtItsNewPlaceAndTheRowsBelowFollow();
    void itemOffTheScreenIsAMarkerAtItsEdge_data();
    void itemOffTheScreenIsAMarkerAtItsEdge();
    void issuesOfAnotherLanguageAreOutlinedAndNamed();
    void menusOnScreensOfTheirOwnHaveANote();
};

void tst_MenuPicture::textInkFillsItsBox_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("drawn"); // the text the picture must show
    QTest::addColumn<double>("scale");

    QTest::newRow("Left starts at x") << 100 << 150 << 1 << "QLONG"
                                      << "RESTORE THE DEFAULT DISPLAY SETTINGS" << 1.0;
    QTest::newRow("Auto centres") << 320 << 150 << 0 << "QSHORT"
                                  << "YES" << 1.0;
    QTest::newRow("code 7 centres") << 200 << 150 << 7 << "QSHORT"
                                    << "YES" << 1.0;
    QTest::newRow("Right ends at x") << 580 << 200 << 2 << "QLONG"
                                     << "RESTORE THE DEFAULT DISPLAY SETTINGS" << 1.0;
    QTest::newRow("Center, accented capitals") << 320 << 90 << 3 << "QACCENT" << QString::fromUtf8("FRANÇAIS") << 1.0;
    QTest::newRow("Center on x, scale 2") << 320 << 90 << 3 << "QLONG"
                                          << "RESTORE THE DEFAULT DISPLAY SETTINGS" << 2.0;
    QTest::newRow("Right, scale 3") << 600 << 300 << 2 << "QSHORT"
                                    << "YES" << 3.0;
    QTest::newRow("Left at the bottom edge") << 200 << 428 << 1 << "QSHORT"
                                             << "YES" << 1.0;
}

void tst_MenuPicture::textInkFillsItsBox()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, alignment);
    QFETCH(QString, key);
    QFETCH(QString, drawn);
    QFETCH(double, scale);

    const MenuPicture picture =
        Picture({qm::fixtures::MakeItem(key.toStdString(), 4, 0, 0, static_cast<std::uint16_t>(x),
                                        static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(alignment))});
    QCOMPARE(picture.items().size(), std::size_t{1});
    const qm::PictureItem& item = picture.items()[0];
    QCOMPARE(item.text, drawn);
    QVERIFY(item.issues.empty());
    const QImage image = picture.render(PictureOptions{scale, false, -1});
    QCOMPARE(image.size(), QSize(qRound(640 * scale), qRound(448 * scale)));

    // The text's ink (the logo's faint frame is no ink) fills its box.
    const QRect ink = BoundingBox(image, PixelArea(item.box, scale, 6), IsInk);
    QVERIFY(!ink.isEmpty());
    QCOMPARE(Count(image, image.rect(), IsInk), Count(image, ink, IsInk));
    const double left = ink.left() / scale;
    const double right = (ink.right() + 1) / scale;
    const double top = ink.top() / scale;
    const double bottom = (ink.bottom() + 1) / scale;
    // A letter's side bearing leaves a unit or so between the box and the ink.
    const double bearing = 2.5;
    QVERIFY2(std::abs(left - item.box.left) <= bearing, qPrintable(QStringLiteral("ink starts at %1").arg(left)));
    QVERIFY2(std::abs(right - item.box.Right()) <= bearing, qPrintable(QStringLiteral("ink ends at %1").arg(right)));
    switch (alignment) {
    case 1:
        QCOMPARE(item.box.left, double(x));
        break;
    case 2:
        QCOMPARE(item.box.Right(), double(x));
        break;
    default:
        QCOMPARE(item.box.left + item.box.width / 2, double(x));
    }
    // Capitals from near the line's top to its bottom.
    QVERIFY2(top >= y - 0.5 && top <= y + 5, qPrintable(QStringLiteral("ink top at %1").arg(top)));
    QVERIFY2(bottom <= y + 20.5 && bottom >= y + 14, qPrintable(QStringLiteral("ink bottom at %1").arg(bottom)));
}

void tst_MenuPicture::titleStandsAtTheTopRight()
{
    const MenuPicture picture = Picture({}, "QTITLE");
    QCOMPARE(picture.title(), QStringLiteral("OPTIONS"));
    const QImage image = picture.render(PictureOptions{});
    const QRect ink = BoundingBox(image, QRect(160, 0, 480, 80), IsInk);
    QVERIFY2(std::abs(ink.right() + 1 - 630) <= 3, qPrintable(QStringLiteral("ends at %1").arg(ink.right() + 1)));
    QVERIFY(std::abs(ink.left() - 505) <= 3);
    QVERIFY(ink.top() >= 10 && ink.top() <= 16);
    QVERIFY(ink.bottom() < 50);
    QVERIFY(ink.height() > 25); // twice as tall as a row
    // Yellow, not the rows' white.
    QVERIFY(Count(image, ink, [](QRgb p) { return IsInk(p) && qBlue(p) < qRed(p) - 60; }) > 50);

    // A title key that the GXT file lacks is drawn as nothing, as the game does.
    QCOMPARE(Picture({}, "QNONE").title(), QString());
    QCOMPARE(Picture({}, "").title(), QString());
}

void tst_MenuPicture::rowsAtZeroStandBelowTheRowBefore()
{
    using qm::fixtures::MakeItem;
    const MenuPicture picture = Picture({MakeItem("QSHORT", 4, 0, 0, 320, 170, 3),
                                         MakeItem("QACCENT", 4, 0, 0, 0, 0, 0), MakeItem("QTITLE", 4, 0, 0, 0, 0, 0)});
    const QImage image = picture.render(PictureOptions{});
    for (int slot = 0; slot < 3; ++slot) {
        const qm::PictureItem* item = picture.item(slot);
        QCOMPARE(item->box.top, 170.0 + 29 * slot);
        const QRect ink = BoundingBox(image, PixelArea(item->box, 1.0, 3), IsInk);
        QVERIFY2(
            std::abs((ink.left() + ink.right() + 1) / 2.0 - 320) <= 2,
            qPrintable(QStringLiteral("slot %1 centred on %2").arg(slot).arg((ink.left() + ink.right() + 1) / 2.0)));
        QVERIFY(std::abs(ink.top() - item->box.top) <= 5);
    }
    QVERIFY2(picture.describe(2).contains(QLatin1String("X 0, Y 0: placed 29 below item 2")),
             qPrintable(picture.describe(2)));
    QCOMPARE(picture.grabPosition(2), (qm::ItemPosition{320, 228})); // a drag starts where it is drawn
    QCOMPARE(picture.problemCount(), 0);
}

void tst_MenuPicture::paragraphValuesSlidersAndTheLogo()
{
    using qm::fixtures::MakeItem;
    const MenuPicture picture =
        Picture({MakeItem("QPARA", 1, 0, 0, 500, 400, 2), MakeItem("QSHORT", 10, 0, 0, 160, 200, 1),
                 MakeItem("QTITLE", 13, 0, 0, 160, 300, 1)});
    const QImage image = picture.render(PictureOptions{});

    // The paragraph: two lines from 100, 97, the first stretched to 560; not draggable.
    const qm::PictureItem* paragraph = picture.item(0);
    QCOMPARE(paragraph->box.left, 100.0);
    QCOMPARE(paragraph->box.top, 97.0);
    const QRect text = BoundingBox(image, QRect(95, 97, 475, 50), IsInk); // below the slider at 70..95
    QVERIFY(text.left() >= 99 && text.left() <= 103);
    QVERIFY2(text.right() >= 555 && text.right() <= 561, qPrintable(QDebug::toString(text)));
    QVERIFY(text.bottom() > 130); // a second line
    QVERIFY(!picture.grabPosition(0).has_value());

    // The value ends at 600 on its row's line, the slider at its own place.
    const qm::PictureItem* option = picture.item(1);
    QVERIFY(option->valueBox.has_value());
    const QRect value = BoundingBox(image, PixelArea(*option->valueBox, 1.0, 3), IsInk);
    QVERIFY(std::abs(value.right() + 1 - 600) <= 2);
    QVERIFY(std::abs(value.top() - 200) <= 5);
    const qm::PictureItem* volume = picture.item(2);
    QVERIFY(volume->sliderBox.has_value());
    QCOMPARE(volume->sliderBox->top, 70.0);
    QVERIFY(Count(image, PixelArea(*volume->sliderBox, 1.0, 0), [](QRgb p) { return DistanceFromScreen(p) > 60; }) >
            200);
    QCOMPARE(picture.itemAt(550, 90), 2); // a click on the slider takes its row

    // The logo's area: a faint frame over what it hides, the paragraph's start.
    const auto brightest = [&image](const QRect& area) {
        int most = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                most = std::max(most, DistanceFromScreen(image.pixel(x, y)));
        }
        return most;
    };
    QVERIFY(brightest(QRect(100, 97, 50, 40)) < brightest(QRect(200, 97, 50, 40)) / 2);
    const QImage empty = Picture({}).render(PictureOptions{});
    QVERIFY(Count(empty, QRect(26, 7, 133, 133), [](QRgb p) { return DistanceFromScreen(p) > 8; }) > 100);
    QCOMPARE(Count(empty, QRect(32, 13, 120, 120), [](QRgb p) { return DistanceFromScreen(p) > 8; }), 0);
}

void tst_MenuPicture::outlinesMarkExactlyTheProblems_data()
{
    using qm::fixtures::MakeItem;
    QTest::addColumn<std::vector<qm::MenuItemRecord>>("items");
    QTest::addColumn<QList<int>>("outlined"); // the slots drawn with the warning outline

    QTest::newRow("a column at zero") << std::vector<qm::MenuItemRecord>{MakeItem("QSHORT", 4, 0, 0, 320, 100, 3),
                                                                         MakeItem("QLONG", 4, 0, 0, 0, 0, 3),
                                                                         MakeItem("QACCENT", 4, 0, 0, 0, 0, 3)}
                                      << QList<int>{};
    QTest::newRow("two lines overlapping, one apart")
        << std::vector<qm::MenuItemRecord>{MakeItem("QSHORT", 4, 0, 0, 320, 100, 3),
                                           MakeItem("QLONG", 4, 0, 0, 320, 110, 3),
                                           MakeItem("QACCENT", 4, 0, 0, 320, 300, 3)}
        << QList<int>{0, 1};
    QTest::newRow("past the right edge") << std::vector<qm::MenuItemRecord>{MakeItem("QSHORT", 4, 0, 0, 60, 100, 1),
                                                                            MakeItem("QLONG", 4, 0, 0, 640, 200, 1)}
                                         << QList<int>{1};
    QTest::newRow("centred on the left edge")
        << std::vector<qm::MenuItemRecord>{MakeItem("QSHORT", 4, 0, 0, 1, 200, 3),
                                           MakeItem("QSHORT", 4, 0, 0, 320, 200, 3)}
        << QList<int>{0};
    QTest::newRow("below the bottom") << std::vector<qm::MenuItemRecord>{MakeItem("QSHORT", 4, 0, 0, 60, 429, 1),
                                                                         MakeItem("QSHORT", 4, 0, 0, 60, 380, 1)}
                                      << QList<int>{0};
    QTest::newRow("a text missing") << std::vector<qm::MenuItemRecord>{MakeItem("QSHORT", 4, 0, 0, 320, 100, 3),
                                                                       MakeItem("QMISSING", 4, 0, 0, 0, 0, 3)}
                                    << QList<int>{1};
    QTest::newRow("a long option into its value")
        << std::vector<qm::MenuItemRecord>{MakeItem("QLONG", 10, 0, 0, 200, 100, 1)} << QList<int>{0};
    QTest::newRow("under the logo is no problem")
        << std::vector<qm::MenuItemRecord>{MakeItem("QSHORT", 4, 0, 0, 60, 60, 1)} << QList<int>{};
}

void tst_MenuPicture::outlinesMarkExactlyTheProblems()
{
    QFETCH(std::vector<qm::MenuItemRecord>, items);
    QFETCH(QList<int>, outlined);

    const MenuPicture picture = Picture(items);
    const QImage image = picture.render(PictureOptions{});
    QCOMPARE(picture.problemCount(), static_cast<int>(outlined.size()));
    for (const qm::PictureItem& item : picture.items()) {
        const bool expected = outlined.contains(item.slot);
        QCOMPARE(item.hasProblems(), expected);
        // The outline runs just outside the text line.
        const int red = Count(image, PixelArea(item.shownBox(), 1.0, 4), IsWarning);
        QVERIFY2(expected ? red > 20 : red == 0,
                 qPrintable(QStringLiteral("slot %1: %2 red pixels").arg(item.slot).arg(red)));
        if (expected) {
            const QString tip = picture.describe(item.slot);
            QVERIFY2(tip.contains(QLatin1String("Overlaps")) || tip.contains(QLatin1String("Leaves the screen")) ||
                         tip.contains(QLatin1String("Has no text in american.gxt; the game draws nothing there.")),
                     qPrintable(tip));
        }
    }
    if (outlined.isEmpty())
        QCOMPARE(Count(image, image.rect(), IsWarning), 0);
    // A missing text shows as its key, dimmed, where the game would put it.
    if (const qm::PictureItem* missing = picture.item(1); missing != nullptr && missing->standIn)
        QCOMPARE(missing->text, QStringLiteral("[QMISSING]"));
}

void tst_MenuPicture::gridAndSelectionOnlyWhenAsked()
{
    const MenuPicture picture = Picture({qm::fixtures::MakeItem("QSHORT", 4, 0, 0, 200, 200, 1),
                                         qm::fixtures::MakeItem("QLONG", 4, 0, 0, 200, 300, 1)});
    // A point of the grid and of the centre line, far from any text.
    const QPoint gridPoint(64 * 9, 64 * 5 + 20);
    const QPoint centrePoint(320, 420);

    const QImage plain = picture.render(PictureOptions{1.0, false, -1});
    QCOMPARE(plain.pixel(gridPoint), PictureColours::kScreen);
    QCOMPARE(plain.pixel(centrePoint), PictureColours::kScreen);
    QCOMPARE(Count(plain, plain.rect(), IsSelection), 0);

    const QImage framed = picture.render(PictureOptions{1.0, true, 1});
    QVERIFY(DistanceFromScreen(framed.pixel(gridPoint)) > 0);
    QVERIFY(DistanceFromScreen(framed.pixel(centrePoint)) > DistanceFromScreen(framed.pixel(gridPoint)));
    const qm::LayoutBox selected = picture.item(1)->box;
    const int frame = Count(framed, PixelArea(selected, 1.0, 9), IsSelection);
    QVERIFY(frame > 40);
    QCOMPARE(Count(framed, framed.rect(), IsSelection), frame); // around slot 1 only
}

void tst_MenuPicture::movedItemIsDrawnAtItsNewPlaceAndTheRowsBelowFollow()
{
    using qm::fixtures::MakeItem;
    MenuPicture picture = Picture({MakeItem("QSHORT", 4, 0, 0, 200, 100, 1), MakeItem("QLONG", 4, 0, 0, 200, 300, 1),
                                   MakeItem("QACCENT", 4, 0, 0, 0, 0, 1)});
    picture.moveItem(0, qm::ItemPosition{210, 305}); // onto slot 1
    const qm::PictureItem* moved = picture.item(0);
    QCOMPARE(int(moved->record.x), 210);
    QVERIFY(moved->storedBox.has_value());
    QCOMPARE(moved->storedBox->top, 100.0);
    QCOMPARE(moved->issues.size(), std::size_t{1});
    QCOMPARE(picture.itemAt(212, 310), 1); // slot 1 lies on top
    QCOMPARE(picture.itemAt(205, 105), -1);
    QVERIFY(picture.describe(0).contains(QLatin1String("Not applied yet: stored at 200, 100.")));
    const QImage image = picture.render(PictureOptions{});
    QCOMPARE(Count(image, PixelArea(*moved->storedBox, 1.0, 0), IsInk), 0); // the old place is empty

    // Slot 1 moved: slot 2, at 0, 0, follows it, and is not marked as moved itself.
    picture.moveItem(0, qm::ItemPosition{200, 100});
    QVERIFY(!picture.item(0)->storedBox.has_value());
    picture.moveItem(1, qm::ItemPosition{250, 200});
    QCOMPARE(picture.item(2)->box.top, 229.0);
    QCOMPARE(picture.item(2)->box.left, 250.0);
    QVERIFY(!picture.item(2)->storedBox.has_value());
    QCOMPARE(picture.item(1)->storedBox->top, 300.0);
    // A slot that is not listed is left alone.
    picture.moveItem(5, qm::ItemPosition{1, 1});
    QCOMPARE(picture.items().size(), std::size_t{3});
}

void tst_MenuPicture::itemOffTheScreenIsAMarkerAtItsEdge_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QRect>("edgeArea"); // where the marker must lie, in screen units
    QTest::addColumn<QPoint>("grab");    // the position a drag starts from

    QTest::newRow("X 60000, Left: at the right edge")
        << 60000 << 200 << 1 << QRect(520, 200, 120, 20) << QPoint(640, 200);
    QTest::newRow("X 65535, Center: at the right edge")
        << 65535 << 100 << 3 << QRect(520, 100, 120, 20) << QPoint(640, 100);
    QTest::newRow("Y 60000: at the bottom edge") << 100 << 60000 << 1 << QRect(100, 428, 120, 20) << QPoint(100, 428);
    QTest::newRow("both far off: in the corner") << 60000 << 60000 << 1 << QRect(520, 428, 120, 20) << QPoint(640, 428);
}

void tst_MenuPicture::itemOffTheScreenIsAMarkerAtItsEdge()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, alignment);
    QFETCH(QRect, edgeArea);
    QFETCH(QPoint, grab);

    const MenuPicture picture =
        Picture({qm::fixtures::MakeItem("QSHORT", 4, 0, 0, 320, 100, 3),
                 qm::fixtures::MakeItem("QLONG", 4, 0, 0, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                                        static_cast<std::uint16_t>(alignment))});
    const qm::PictureItem* off = picture.item(1);
    QVERIFY(off->marker.has_value());
    QVERIFY(!picture.item(0)->marker.has_value());
    const qm::LayoutBox& marker = *off->marker;
    QVERIFY2(
        QRectF(edgeArea).contains(QRectF(marker.left, marker.top, marker.width, marker.height)),
        qPrintable(QStringLiteral("marker at %1, %2, %3 wide").arg(marker.left).arg(marker.top).arg(marker.width)));
    QCOMPARE(picture.markerCount(), 1);
    QCOMPARE(picture.problemCount(), 1);

    // Taken by the mouse where it is drawn; a drag starts inside the screen.
    QCOMPARE(picture.itemAt(marker.left + marker.width / 2, marker.top + marker.height / 2), 1);
    QCOMPARE(picture.grabPosition(1),
             (qm::ItemPosition{static_cast<std::uint16_t>(grab.x()), static_cast<std::uint16_t>(grab.y())}));
    QCOMPARE(picture.grabPosition(0), (qm::ItemPosition{320, 100}));
    QVERIFY(!picture.grabPosition(7).has_value());
    const QString tip = picture.describe(1);
    QVERIFY2(tip.contains(QLatin1String("Leaves the screen")) &&
                 tip.contains(QLatin1String("Off the screen: drawn at its edge. Drag it back onto the screen.")),
             qPrintable(tip));

    // Drawn: text and the red outline at the edge, and the selection frame when selected.
    const QImage image = picture.render(PictureOptions{1.0, false, 1});
    const QRect area = PixelArea(marker, 1.0, 0);
    QVERIFY(Count(image, area, IsInk) > 20);
    QVERIFY(Count(image, PixelArea(marker, 1.0, 3), IsWarning) > 40);
    QVERIFY(Count(image, PixelArea(marker, 1.0, 8), IsSelection) > 40);
}

void tst_MenuPicture::issuesOfAnotherLanguageAreOutlinedAndNamed()
{
    using qm::fixtures::MakeItem;
    const qm::MenuScreenRecord record =
        qm::fixtures::MakeMenu("QTITLE", 0, 0,
                               {MakeItem("QSHORT", 4, 0, 0, 160, 100, 1), MakeItem("QACCENT", 10, 0, 0, 0, 0, 1),
                                MakeItem("QLONG", 4, 0, 0, 0, 0, 1)});
    // In German the second item runs into its value, the first has no text at all.
    std::map<std::string, std::string> germanTexts = kTexts;
    germanTexts["QACCENT"] = "Französisch mit Untertiteln und noch mehr"; // 450 units from 160
    germanTexts.erase("QSHORT");
    MenuPicture picture(7, record.header, record.items, qm::fixtures::LayoutTextMap(kTexts), "american.gxt");
    QCOMPARE(picture.problemCount(), 0);
    const MenuPicture inGerman(7, record.header, record.items, qm::fixtures::LayoutTextMap(germanTexts), "german.gxt");
    const std::vector<qm::LayoutIssue> issues = inGerman.issues("german.gxt");
    QCOMPARE(issues.size(), std::size_t{2});

    picture.addIssues(issues);
    QCOMPARE(picture.problemCount(), 2);
    QVERIFY(picture.item(1)->hasProblems());
    QVERIFY(picture.item(1)->issues.empty()); // nothing wrong in the language shown
    QVERIFY2(picture.describe(1).contains(QStringLiteral("\nOverlaps its value in german.gxt.")),
             qPrintable(picture.describe(1)));
    QVERIFY2(picture.describe(0).contains(QStringLiteral("\nHas no text in german.gxt; the game draws nothing there.")),
             qPrintable(picture.describe(0)));
    const QImage image = picture.render(PictureOptions{});
    QVERIFY(Count(image, PixelArea(picture.item(1)->box, 1.0, 4), IsWarning) > 20);
    // What it runs into is outlined too: a red line down the value's left side.
    const qm::LayoutBox& value = *picture.item(1)->valueBox;
    QVERIFY(Count(image, QRect(qRound(value.left) - 4, qRound(value.top) + 3, 4, qRound(value.height) - 6), IsWarning) >
            6);
    QVERIFY(Count(image, PixelArea(picture.item(0)->box, 1.0, 4), IsWarning) > 20);
    QCOMPARE(Count(image, PixelArea(picture.item(2)->box, 1.0, 3), IsWarning), 0);
}

void tst_MenuPicture::menusOnScreensOfTheirOwnHaveANote()
{
    using qm::fixtures::MakeItem;
    const MenuPicture picture =
        Picture({MakeItem("QSHORT", 4, 0, 0, 320, 100, 3), MakeItem("QSHORT", 4, 0, 0, 320, 100, 3)}, "QTITLE", 30);
    QVERIFY(picture.ownScreen());
    QCOMPARE(picture.problemCount(), 0);
    QCOMPARE(picture.itemAt(320, 110), -1);
    QVERIFY(!picture.grabPosition(0).has_value());
    const QImage image = picture.render(PictureOptions{});
    // The note in the middle of the screen, and no row where the record puts it.
    QVERIFY(Count(image, QRect(70, 170, 500, 110), IsInk) > 200);
    QCOMPARE(Count(image, QRect(200, 95, 240, 30), IsInk), 0);
}

// Provides main with an application object, which the fonts need. The moc file is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_MenuPicture)
#include "tst_MenuPicture.moc"
