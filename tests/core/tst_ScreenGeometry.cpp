// Boxes on the game's screen of 640 x 448 units: which share an area and
// which cross an edge, by how much, the marker of a box wholly off the
// screen, the fitting of the screen into a window, and the positions the
// preview's mouse and arrow keys give the X and Y fields.

#include "layout/ItemPosition.h"
#include "layout/ScreenGeometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using qm::LayoutBox;

// --- overlaps and edges ------------------------------------------------------------------

struct BoxesCase {
    const char* name;
    std::vector<LayoutBox> boxes;
    // Combined edge flags, 0 for none. This list and overlaps are indexed by the number of the box
    // with no size check, so a new row needs an entry in both for each box.
    std::vector<unsigned> edges;            // per box
    std::vector<std::vector<int>> overlaps; // per box
};

void PrintTo(const BoxesCase& c, std::ostream* os)
{
    *os << c.name;
}

class BoxesTest : public ::testing::TestWithParam<BoxesCase> {};

// Compares each box with all the others in both directions, so an Overlaps that gives a different
// answer with the two boxes swapped is noticed. Because j counts up, the expected indexes must be
// listed in ascending order.
TEST_P(BoxesTest, FindsOverlapsAndEdges)
{
    const BoxesCase& c = GetParam();
    for (std::size_t i = 0; i < c.boxes.size(); ++i) {
        EXPECT_EQ(qm::EdgesCrossed(c.boxes[i]), c.edges[i]) << "box " << i;
        std::vector<int> overlaps;
        for (std::size_t j = 0; j < c.boxes.size(); ++j) {
            if (j != i && c.boxes[i].Overlaps(c.boxes[j]))
                overlaps.push_back(static_cast<int>(j));
        }
        EXPECT_EQ(overlaps, c.overlaps[i]) << "box " << i;
    }
}

constexpr unsigned kNone = 0;

// Boxes are left, top, width, height. A shared border is no overlap: from 100 with height 20 a box
// ends at 120, so a start at 120 is free and one at 119 is not. Edges follow the same rule: 540 +
// 100 = 640 crosses nothing, 540.5 + 100 does. The wide box runs from -10 to 690 and down to 460,
// hence three flags.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxesTest,
    ::testing::Values(
        BoxesCase{"LinesThatTouchDoNotOverlap", {{300, 100, 40, 20}, {300, 120, 40, 20}}, {kNone, kNone}, {{}, {}}},
        BoxesCase{"LinesOneUnitCloserOverlap", {{300, 100, 40, 20}, {300, 119, 40, 20}}, {kNone, kNone}, {{1}, {0}}},
        BoxesCase{"SideBySideTouching", {{100, 100, 50, 20}, {150, 100, 50, 20}}, {kNone, kNone}, {{}, {}}},
        BoxesCase{"SideBySideSharingHalfAUnit", {{100, 100, 50.5, 20}, {150, 100, 50, 20}}, {kNone, kNone}, {{1}, {0}}},
        BoxesCase{"EmptyBoxOverlapsNothing", {{100, 100, 0, 20}, {90, 95, 50, 20}}, {kNone, kNone}, {{}, {}}},
        BoxesCase{"ThreeOnOnePlace",
                  {{300, 200, 40, 20}, {500, 10, 40, 20}, {310, 205, 40, 20}, {290, 210, 40, 20}},
                  {kNone, kNone, kNone, kNone},
                  {{2, 3}, {}, {0, 3}, {0, 2}}},
        BoxesCase{"EndsExactlyAtTheScreenEdges", {{540, 428, 100, 20}, {0, 0, 10, 20}}, {kNone, kNone}, {{}, {}}},
        BoxesCase{"LeavesAtTheRight", {{540.5, 100, 100, 20}}, {qm::kRightEdge}, {{}}},
        BoxesCase{"LeavesAtTheLeft", {{-0.5, 100, 100, 20}}, {qm::kLeftEdge}, {{}}},
        BoxesCase{"LeavesAtTheBottom", {{100, 429, 100, 20}}, {qm::kBottomEdge}, {{}}},
        BoxesCase{"LeavesAtTheTop", {{100, -1, 100, 20}}, {qm::kTopEdge}, {{}}},
        BoxesCase{
            "WiderThanTheScreen", {{-10, 440, 700, 20}}, {qm::kLeftEdge | qm::kRightEdge | qm::kBottomEdge}, {{}}},
        BoxesCase{"FarAwayAndOverlapping",
                  {{65535, 65535, 30, 20}, {65530, 65540, 30, 20}},
                  {qm::kRightEdge | qm::kBottomEdge, qm::kRightEdge | qm::kBottomEdge},
                  {{1}, {0}}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(OverhangTest, HowFarABoxReachesPastEachEdge)
{
    // The box spans -70.5 to 709.5 across and 440 to 460 down, so it passes 640 by 69.5 and 448 by
    // 12. Its top lies inside the screen, which must give 0 and not a negative reach.
    const LayoutBox box{-70.5, 440, 780, 20};
    EXPECT_DOUBLE_EQ(qm::Overhang(box, qm::kLeftEdge), 70.5);
    EXPECT_DOUBLE_EQ(qm::Overhang(box, qm::kRightEdge), 69.5);
    EXPECT_DOUBLE_EQ(qm::Overhang(box, qm::kBottomEdge), 12);
    EXPECT_DOUBLE_EQ(qm::Overhang(box, qm::kTopEdge), 0);
}

// The union takes the outermost side of either box: left min(10, 100), top min(20, 5), right
// max(40, 110), bottom max(60, 15).
TEST(UnitedTest, HoldsBothBoxesAndAnEmptyOneHoldsNothing)
{
    const LayoutBox a{10, 20, 30, 40};
    const LayoutBox b = a.United(LayoutBox{100, 5, 10, 10});
    EXPECT_DOUBLE_EQ(b.left, 10);
    EXPECT_DOUBLE_EQ(b.top, 5);
    EXPECT_DOUBLE_EQ(b.Right(), 110);
    EXPECT_DOUBLE_EQ(b.Bottom(), 60);
    // An empty box must add nothing, so a union can be gathered in a loop that starts from
    // LayoutBox{}.
    const LayoutBox same = LayoutBox{}.United(a);
    EXPECT_DOUBLE_EQ(same.left, 10);
    EXPECT_DOUBLE_EQ(same.width, 30);
}

// --- an item off the screen -------------------------------------------------------

struct MarkerCase {
    const char* name;
    LayoutBox box;
    bool offScreen;
    LayoutBox marker; // when off the screen
    // Flags for the sides the box lies wholly past, unlike EdgesCrossed: a box from 630 to 710
    // crosses the right edge but still shows, so this is 0.
    unsigned edges;   // EdgesBeyond
};

void PrintTo(const MarkerCase& c, std::ostream* os)
{
    *os << c.name;
}

class MarkerTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerTest, StandsAtTheNearestEdgeInsideTheScreen)
{
    const MarkerCase& c = GetParam();
    EXPECT_EQ(qm::IsOffScreen(c.box), c.offScreen);
    EXPECT_EQ(qm::EdgesBeyond(c.box), c.edges);
    if (!c.offScreen)
        return;
    const LayoutBox marker = qm::MarkerBox(c.box);
    EXPECT_DOUBLE_EQ(marker.left, c.marker.left);
    EXPECT_DOUBLE_EQ(marker.top, c.marker.top);
    EXPECT_DOUBLE_EQ(marker.width, c.marker.width);
    EXPECT_DOUBLE_EQ(marker.height, c.marker.height);
    // These bounds hold for a new row too, even if its expected marker was typed outside the
    // screen.
    EXPECT_GE(marker.left, 0.0);
    EXPECT_LE(marker.Right(), qm::kScreenWidth);
    EXPECT_GE(marker.top, 0.0);
    EXPECT_LE(marker.Bottom(), qm::kScreenHeight);
}

// A box that starts at 640 or ends at 0 counts as off the screen. The marker takes the width of
// the box, held to 48 through 120, and at the right its left is 640 minus that: 80 gives 560, 400
// is cut to 120 and gives 520, 20 grows to 48 and gives 592. Below the screen its top is 448 - 20
// = 428, even for a text 56 high. On an axis where the box is still within the screen its own
// position stays.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MarkerTest,
    ::testing::Values(
        MarkerCase{"PartlyVisibleIsNoMarker", {630, 100, 80, 20}, false, {}, 0},
        MarkerCase{"OnTheRightEdgeExactly", {640, 100, 80, 20}, true, {560, 100, 80, 20}, qm::kRightEdge},
        MarkerCase{"X60000", {60000, 100, 80, 20}, true, {560, 100, 80, 20}, qm::kRightEdge},
        MarkerCase{"AWideTextIsCut", {60000, 100, 400, 20}, true, {520, 100, 120, 20}, qm::kRightEdge},
        MarkerCase{"AShortTextGetsRoomForItsArrow", {60000, 100, 20, 20}, true, {592, 100, 48, 20}, qm::kRightEdge},
        MarkerCase{"EndingAtTheLeftEdge", {-80, 200, 80, 20}, true, {0, 200, 80, 20}, qm::kLeftEdge},
        MarkerCase{"BelowTheScreen", {300, 60000, 80, 20}, true, {300, 428, 80, 20}, qm::kBottomEdge},
        MarkerCase{"ALineOfSeveralLinesBelow", {300, 60000, 80, 56}, true, {300, 428, 80, 20}, qm::kBottomEdge},
        MarkerCase{
            "BelowAndRight", {65535, 65535, 80, 20}, true, {560, 428, 80, 20}, qm::kRightEdge | qm::kBottomEdge}),
    [](const auto& row) { return std::string(row.param.name); });

// --- fitting the screen into a window --------------------------------------------------------

struct FitCase {
    const char* name;
    double width;
    double height;
    double scale;
    double left;
    double top;
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

class FitScreenTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitScreenTest, KeepsTheAspectAndCentres)
{
    const FitCase& c = GetParam();
    const qm::ScreenFit fit = qm::FitScreen(c.width, c.height);
    EXPECT_DOUBLE_EQ(fit.scale, c.scale);
    EXPECT_DOUBLE_EQ(fit.left, c.left);
    EXPECT_DOUBLE_EQ(fit.top, c.top);
    // The screen's corners land on the area and come back.
    EXPECT_DOUBLE_EQ(fit.ToScreenX(fit.ToAreaX(640.0)), 640.0);
    EXPECT_DOUBLE_EQ(fit.ToScreenY(fit.ToAreaY(448.0)), 448.0);
}

INSTANTIATE_TEST_SUITE_P(Areas, FitScreenTest,
                         ::testing::Values(FitCase{"Exact", 640, 448, 1.0, 0, 0},
                                           FitCase{"Wide", 1280, 448, 1.0, 320, 0},
                                           FitCase{"Tall", 320, 448, 0.5, 0, 112},
                                           FitCase{"Larger", 960, 672, 1.5, 0, 0},
                                           FitCase{"NoRoom", 0, 0, 1.0 / 640, -0.5, -0.35}),
                         [](const auto& row) { return std::string(row.param.name); });

// --- positions from the mouse and the keys ------------------------------------------------

struct RoundingCase {
    const char* name;
    double units;
    std::uint16_t field;
};

void PrintTo(const RoundingCase& c, std::ostream* os)
{
    *os << c.name;
}

class FieldPositionTest : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(FieldPositionTest, RoundsAndHoldsToTheField)
{
    EXPECT_EQ(qm::FieldPosition(GetParam().units), GetParam().field);
}

// Halves go up, and the result is held to 0 through 65535. The bounds must apply before the
// conversion to an integer, which C++ leaves undefined for a double out of range. NaN compares
// false with every bound, so it needs care of its own to give 0.
INSTANTIATE_TEST_SUITE_P(Units, FieldPositionTest,
                         ::testing::Values(RoundingCase{"Negative", -12.7, 0}, RoundingCase{"Zero", 0.0, 0},
                                           RoundingCase{"JustBelowHalf", 0.49, 0}, RoundingCase{"Half", 0.5, 1},
                                           RoundingCase{"Fraction", 100.6, 101},
                                           RoundingCase{"JustBelowTheTop", 65534.6, 65535},
                                           RoundingCase{"Top", 65535.4, 65535},
                                           RoundingCase{"BeyondTheTop", 70000.0, 65535},
                                           RoundingCase{"Infinite", std::numeric_limits<double>::infinity(), 65535},
                                           RoundingCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 0}),
                         [](const auto& row) { return std::string(row.param.name); });

// Each axis stops by itself instead of wrapping in 16 bits: 3 - 8 gives 0 and not 65531, 65530 + 8
// gives 65535 and not 2.
TEST(MovedPositionTest, MovesAndStopsAtTheFieldEnds)
{
    EXPECT_EQ(qm::MovedPosition({100, 100}, -8, 1), (qm::ItemPosition{92, 101}));
    EXPECT_EQ(qm::MovedPosition({0, 3}, -1, -8), (qm::ItemPosition{0, 0}));
    EXPECT_EQ(qm::MovedPosition({65535, 65530}, 1, 8), (qm::ItemPosition{65535, 65535}));
}

// X is held to at most 640 and Y to 428, one line of 20 units above the bottom at 448; a position
// within both comes back unchanged.
TEST(PositionOnScreenTest, HoldsAPositionWhereALineStillShows)
{
    EXPECT_EQ(qm::PositionOnScreen({60000, 100}), (qm::ItemPosition{640, 100}));
    EXPECT_EQ(qm::PositionOnScreen({320, 60000}), (qm::ItemPosition{320, 428}));
    EXPECT_EQ(qm::PositionOnScreen({320, 200}), (qm::ItemPosition{320, 200}));
    EXPECT_EQ(qm::PositionOnScreen({65535, 65535}), (qm::ItemPosition{640, 428}));
}

} // namespace
