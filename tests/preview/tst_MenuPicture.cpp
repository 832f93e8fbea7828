// The menu picture, looked at pixel by pixel: each text's ink lies where the
// layout model puts it, the warning outline marks exactly the items that
// overlap or leave the screen, and the grid and the selection frame appear
// only when asked for.

#include "ExeBuilder.h"
#include "MenuPicture.h"
#include "Windows1252QString.h"
#include "format/GxtTextTable.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRect>
#include <QTest>

#include <map>
#include <string>
#include <vector>

using qm::MenuPicture;
using qm::PictureColours;
using qm::PictureOptions;

Q_DECLARE_METATYPE(std::vector<qm::MenuItemRecord>)

namespace {

// Texts of the keys the tests use; any other key is missing from the GXT file.
const std::map<std::string, std::string> kTexts = {
    {"QSHORT", "Yes"},
    {"QLONG", "Restore the default display settings"},
    {"QTITLE", "Options"},
    {"QEMPTY", ""},
    {"QACCENT",
     "Fran\xE7"
     "ais"},
};

std::string TextOf(const qm::TextKey& key)
{
    const auto it = kTexts.find(key.Name());
    return it != kTexts.end() ? it->second : qm::GxtTextTable::FallbackText(key);
}

MenuPicture Picture(const std::vector<qm::MenuItemRecord>& items, const char* title = "")
{
    const qm::MenuScreenRecord record = qm::fixtures::MakeMenu(title, 0, 0, items);
    return MenuPicture(record.header, record.items, TextOf);
}

int Channel(QRgb pixel, int shift)
{
    return static_cast<int>((pixel >> static_cast<unsigned>(shift)) & 0xFFu);
}

// How far a pixel is from the screen's colour, in its most changed channel.
int DistanceFromScreen(QRgb pixel)
{
    int most = 0;
    for (const int shift : {16, 8, 0})
        most = std::max(most, std::abs(Channel(pixel, shift) - Channel(PictureColours::kScreen, shift)));
    return most;
}

bool IsWarning(QRgb pixel)
{
    return qRed(pixel) > 120 && qRed(pixel) - qGreen(pixel) > 70 && qRed(pixel) - qBlue(pixel) > 70;
}

bool IsSelection(QRgb pixel)
{
    return qBlue(pixel) > 120 && qBlue(pixel) - qRed(pixel) > 70;
}

// Letters: clearly off the screen's colour, and grey (white text) or yellow (title).
bool IsInk(QRgb pixel)
{
    return DistanceFromScreen(pixel) > 60 && !IsWarning(pixel) && !IsSelection(pixel);
}

// The smallest rectangle holding every pixel that passes test, in pixels.
template <typename Test>
QRect BoundingBox(const QImage& image, const QRect& area, Test test)
{
    QRect box;
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (test(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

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
    return QRectF(box.left * scale, box.top * scale, box.width * scale, box.height * scale)
        .toAlignedRect()
        .adjusted(-margin, -margin, margin, margin);
}

} // namespace

class tst_MenuPicture : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textInkLiesAtItsAnchor_data();
    void textInkLiesAtItsAnchor();
    void titleIsCentredAtTheTop();
    void outlinesMarkExactlyTheProblems_data();
    void outlinesMarkExactlyTheProblems();
    void gridAndSelectionOnlyWhenAsked();
    void movedItemIsDrawnAtItsNewPlace();
    void itemOffTheScreenIsAMarkerAtItsEdge_data();
    void itemOffTheScreenIsAMarkerAtItsEdge();
    void issuesOfAnotherLanguageAreOutlinedAndNamed();
};

void tst_MenuPicture::textInkLiesAtItsAnchor_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("drawn"); // the text the picture must show
    QTest::addColumn<double>("scale");

    QTest::newRow("Left starts at x") << 100 << 150 << 1 << "QLONG"
                                      << "Restore the default display settings" << 1.0;
    QTest::newRow("Auto as Left") << 100 << 150 << 0 << "QSHORT"
                                  << "Yes" << 1.0;
    QTest::newRow("code 7 as Left") << 100 << 150 << 7 << "QSHORT"
                                    << "Yes" << 1.0;
    QTest::newRow("Right ends at x") << 580 << 200 << 2 << "QLONG"
                                     << "Restore the default display settings" << 1.0;
    QTest::newRow("Center on x") << 320 << 90 << 3 << "QACCENT" << QString::fromUtf8("Français") << 1.0;
    QTest::newRow("Center on x, scale 2") << 320 << 90 << 3 << "QLONG"
                                          << "Restore the default display settings" << 2.0;
    QTest::newRow("Right, scale 3") << 600 << 40 << 2 << "QSHORT"
                                    << "Yes" << 3.0;
    QTest::newRow("Right at the screen edge") << 640 << 300 << 2 << "QSHORT"
                                              << "Yes" << 1.0;
    QTest::newRow("Left at the bottom edge") << 0 << 428 << 1 << "QSHORT"
                                             << "Yes" << 1.0;
    QTest::newRow("missing text: bracketed key") << 320 << 250 << 3 << "QNOTEXT"
                                                 << "[QNOTEXT]" << 1.0;
    QTest::newRow("empty text: bracketed key") << 60 << 250 << 1 << "QEMPTY"
                                               << "[QEMPTY]" << 1.0;
}

void tst_MenuPicture::textInkLiesAtItsAnchor()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, alignment);
    QFETCH(QString, key);
    QFETCH(QString, drawn);
    QFETCH(double, scale);

    const MenuPicture picture =
        Picture({qm::fixtures::MakeItem(key.toStdString(), 0, 0, 0, static_cast<std::uint16_t>(x),
                                        static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(alignment))});
    QCOMPARE(picture.items().size(), std::size_t{1});
    QCOMPARE(picture.items()[0].text, drawn);
    QVERIFY(!picture.items()[0].problems.Any());
    const QImage image = picture.render(PictureOptions{scale, false, -1});
    QCOMPARE(image.size(), QSize(qRound(640 * scale), qRound(448 * scale)));

    // Everything drawn is the text, and its ink in screen units:
    const QRect ink = BoundingBox(image, image.rect(), IsInk);
    QVERIFY(!ink.isEmpty());
    QCOMPARE(Count(image, image.rect(), [](QRgb p) { return DistanceFromScreen(p) > 8; }),
             Count(image, ink.adjusted(-2, -2, 2, 2), [](QRgb p) { return DistanceFromScreen(p) > 8; }));
    const double left = ink.left() / scale;
    const double right = (ink.right() + 1) / scale;
    const double top = ink.top() / scale;
    const double bottom = (ink.bottom() + 1) / scale;
    const double width = QFontMetricsF(MenuPicture::itemFont()).horizontalAdvance(drawn);
    // A letter's side bearing leaves a unit or two between the line's end and the ink.
    const double bearing = 2.5;
    switch (alignment) {
    case 2:
        QVERIFY2(std::abs(right - x) <= bearing, qPrintable(QStringLiteral("ink ends at %1").arg(right)));
        break;
    case 3:
        QVERIFY2(std::abs((left + right) / 2 - x) <= bearing,
                 qPrintable(QStringLiteral("ink centred on %1").arg((left + right) / 2)));
        break;
    default:
        QVERIFY2(std::abs(left - x) <= bearing, qPrintable(QStringLiteral("ink starts at %1").arg(left)));
    }
    QVERIFY2(std::abs((right - left) - width) <= 2 * bearing,
             qPrintable(QStringLiteral("ink %1 wide, text %2").arg(right - left).arg(width)));
    // The line's top is y; capitals and brackets start a little below it.
    QVERIFY2(top >= y - 0.5 && top <= y + 5, qPrintable(QStringLiteral("ink top at %1").arg(top)));
    QVERIFY2(bottom <= y + qm::kItemLineHeight + 0.5, qPrintable(QStringLiteral("ink bottom at %1").arg(bottom)));
}

void tst_MenuPicture::titleIsCentredAtTheTop()
{
    const MenuPicture picture = Picture({}, "QTITLE");
    QCOMPARE(picture.title(), QStringLiteral("Options"));
    const QImage image = picture.render(PictureOptions{});
    const QRect ink = BoundingBox(image, image.rect(), IsInk);
    QVERIFY(std::abs((ink.left() + ink.right() + 1) / 2.0 - 320) <= 2.5);
    QVERIFY(ink.top() >= qm::kTitleTop && ink.top() <= qm::kTitleTop + 8);
    QVERIFY(ink.bottom() < qm::kTitleTop + qm::kTitleLineHeight);
    // Yellow, not the items' white.
    QVERIFY(Count(image, ink, [](QRgb p) { return IsInk(p) && qBlue(p) < qRed(p) - 60; }) > 50);

    // A title key that the GXT file lacks is drawn as the key.
    QCOMPARE(Picture({}, "QNONE").title(), QStringLiteral("[QNONE]"));
    QCOMPARE(Picture({}, "").title(), QString());
}

void tst_MenuPicture::outlinesMarkExactlyTheProblems_data()
{
    using qm::fixtures::MakeItem;
    QTest::addColumn<std::vector<qm::MenuItemRecord>>("items");
    QTest::addColumn<QList<int>>("outlined"); // the slots drawn with the warning outline

    QTest::newRow("a column, lines touching")
        << std::vector<qm::MenuItemRecord>{MakeItem("QSHORT", 0, 0, 0, 320, 100, 3),
                                           MakeItem("QLONG", 0, 0, 0, 320, 120, 3),
                                           MakeItem("QACCENT", 0, 0, 0, 320, 140, 3)}
        << QList<int>{};
    QTest::newRow("two lines overlapping, one apart")
        << std::vector<qm::MenuItemRecord>{MakeItem("QSHORT", 0, 0, 0, 320, 100, 3),
                                           MakeItem("QLONG", 0, 0, 0, 320, 110, 3),
                                           MakeItem("QACCENT", 0, 0, 0, 320, 300, 3)}
        << QList<int>{0, 1};
    QTest::newRow("side by side, overlapping")
        << std::vector<qm::MenuItemRecord>{MakeItem("QLONG", 0, 0, 0, 100, 200, 1),
                                           MakeItem("QSHORT", 0, 0, 0, 200, 205, 1)}
        << QList<int>{0, 1};
    QTest::newRow("past the right edge") << std::vector<qm::MenuItemRecord>{MakeItem("QSHORT", 0, 0, 0, 60, 100, 1),
                                                                            MakeItem("QLONG", 0, 0, 0, 500, 200, 1)}
                                         << QList<int>{1};
    QTest::newRow("ending on the right edge")
        << std::vector<qm::MenuItemRecord>{MakeItem("QLONG", 0, 0, 0, 640, 200, 2)} << QList<int>{};
    QTest::newRow("centred on the left edge")
        << std::vector<qm::MenuItemRecord>{MakeItem("QSHORT", 0, 0, 0, 0, 200, 3),
                                           MakeItem("QSHORT", 0, 0, 0, 320, 200, 3)}
        << QList<int>{0};
    QTest::newRow("below the bottom") << std::vector<qm::MenuItemRecord>{MakeItem("QSHORT", 0, 0, 0, 60, 429, 1),
                                                                         MakeItem("QSHORT", 0, 0, 0, 60, 380, 1)}
                                      << QList<int>{0};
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
        QCOMPARE(item.problems.Any(), expected);
        // The outline runs just outside the text line.
        const int red = Count(image, PixelArea(item.box, 1.0, 4), IsWarning);
        QVERIFY2(expected ? red > 20 : red == 0,
                 qPrintable(QStringLiteral("slot %1: %2 red pixels").arg(item.slot).arg(red)));
        if (expected) {
            const QString tip = picture.describe(item.slot);
            QVERIFY2(tip.contains(QLatin1String("Overlaps")) || tip.contains(QLatin1String("Leaves the screen")),
                     qPrintable(tip));
        }
    }
    if (outlined.isEmpty())
        QCOMPARE(Count(image, image.rect(), IsWarning), 0);
}

void tst_MenuPicture::gridAndSelectionOnlyWhenAsked()
{
    const MenuPicture picture = Picture({qm::fixtures::MakeItem("QSHORT", 0, 0, 0, 100, 100, 1),
                                         qm::fixtures::MakeItem("QLONG", 0, 0, 0, 100, 300, 1)});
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

void tst_MenuPicture::movedItemIsDrawnAtItsNewPlace()
{
    MenuPicture picture = Picture({qm::fixtures::MakeItem("QSHORT", 0, 0, 0, 100, 100, 1),
                                   qm::fixtures::MakeItem("QLONG", 0, 0, 0, 100, 300, 1)});
    picture.moveItem(0, qm::ItemPosition{110, 305}); // onto slot 1
    const qm::PictureItem* moved = picture.item(0);
    QCOMPARE(int(moved->record.x), 110);
    QVERIFY(moved->storedBox.has_value());
    QCOMPARE(moved->storedBox->top, 100.0);
    QCOMPARE(moved->problems.overlaps, std::vector<int>{1});
    QCOMPARE(picture.itemAt(112, 310), 1); // slot 1 lies on top
    QCOMPARE(picture.itemAt(105, 105), -1);
    QVERIFY(picture.describe(0).contains(QLatin1String("Not applied yet: stored at 100, 100.")));

    const QImage image = picture.render(PictureOptions{});
    QCOMPARE(Count(image, PixelArea(*moved->storedBox, 1.0, 0), IsInk), 0); // the old place is empty

    // Back to the stored place: nothing is marked any more.
    picture.moveItem(0, qm::ItemPosition{100, 100});
    QVERIFY(!picture.item(0)->storedBox.has_value());
    QVERIFY(!picture.item(0)->problems.Any());
    // A slot that is not drawn is left alone.
    picture.moveItem(5, qm::ItemPosition{1, 1});
    QCOMPARE(picture.items().size(), std::size_t{2});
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
    QTest::newRow("X 0, Right: at the left edge") << 0 << 300 << 2 << QRect(0, 300, 120, 20) << QPoint(0, 300);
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
        Picture({qm::fixtures::MakeItem("QSHORT", 0, 0, 0, 320, 100, 3),
                 qm::fixtures::MakeItem("QLONG", 0, 0, 0, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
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
                               {MakeItem("QSHORT", 0, 0, 0, 60, 100, 1), MakeItem("QACCENT", 0, 0, 0, 60, 200, 1),
                                MakeItem("QLONG", 0, 0, 0, 60, 300, 1)});
    // In German the second item is far too long, the others as short as in English.
    const auto german = [](const qm::TextKey& key) {
        return key.Name() == "QACCENT" ? std::string(60, 'W') : TextOf(key);
    };
    MenuPicture picture(record.header, record.items, TextOf);
    QCOMPARE(picture.problemCount(), 0);
    const MenuPicture inGerman(record.header, record.items, german);
    const std::vector<qm::LayoutIssue> issues = inGerman.issues("german.gxt");
    QCOMPARE(issues.size(), std::size_t{1});
    QCOMPARE(issues[0].slot, 1);
    QCOMPARE(issues[0].language, std::string("german.gxt"));

    picture.addIssues(issues);
    QCOMPARE(picture.problemCount(), 1);
    QVERIFY(picture.item(1)->hasProblems());
    QVERIFY(!picture.item(1)->problems.Any()); // nothing wrong in the language shown
    const QString tip = picture.describe(1);
    QVERIFY2(tip.contains(
                 QStringLiteral("\nLeaves the screen on the right by %1 units in german.gxt.").arg(issues[0].units)),
             qPrintable(tip));
    const QImage image = picture.render(PictureOptions{});
    QVERIFY(Count(image, PixelArea(picture.item(1)->box, 1.0, 4), IsWarning) > 20);
    QCOMPARE(Count(image, PixelArea(picture.item(0)->box, 1.0, 4), IsWarning), 0);
    QCOMPARE(Count(image, PixelArea(picture.item(2)->box, 1.0, 4), IsWarning), 0);
}

QTEST_MAIN(tst_MenuPicture)
#include "tst_MenuPicture.moc"

using qm::MenuPicture;
