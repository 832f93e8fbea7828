// The layout model of the menu preview: where a text sits for each
// alignment, which boxes overlap or leave the screen, the fitting of the
// screen into a window and the rounding of dragged positions.

#include "layout/MenuLayout.h"

#include "ExeBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using qm::LayoutBox;
using qm::fixtures::MakeItem;

// --- anchors ------------------------------------------------------------------------

struct AnchorCase {
    const char* name;
    std::uint16_t x;
    std::uint16_t alignment;
    double width;
    double left; // expected left end of the text
};

void PrintTo(const AnchorCase& c, std::ostream* os)
{
    *os << c.name;
}

class AnchorTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorTest, TextSitsAtXAsItsAlignmentSays)
{
    const AnchorCase& c = GetParam();
    const LayoutBox box = qm::ItemBox(MakeItem("KEY", 0, 0, 0, c.x, 150, c.alignment), c.width);
    EXPECT_DOUBLE_EQ(box.left, c.left);
    EXPECT_DOUBLE_EQ(box.width, c.width);
    EXPECT_DOUBLE_EQ(box.top, 150.0); // y is the top of the line
    EXPECT_DOUBLE_EQ(box.height, qm::kItemLineHeight);
}

INSTANTIATE_TEST_SUITE_P(Alignments, AnchorTest,
                         ::testing::Values(AnchorCase{"AutoStartsAtX", 60, 0, 100.0, 60.0},
                                           AnchorCase{"LeftStartsAtX", 60, 1, 100.0, 60.0},
                                           AnchorCase{"RightEndsAtX", 580, 2, 100.0, 480.0},
                                           AnchorCase{"CenterIsCentredOnX", 320, 3, 100.0, 270.0},
                                           AnchorCase{"CenterOfAnOddWidth", 320, 3, 75.5, 282.25},
                                           AnchorCase{"RightPastTheLeftEdge", 30, 2, 100.0, -70.0},
                                           AnchorCase{"UnknownCodeAsLeft", 60, 7, 100.0, 60.0},
                                           AnchorCase{"LargestX", 65535, 1, 10.0, 65535.0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(TitleBoxTest, IsCentredAtTheTop)
{
    const LayoutBox box = qm::TitleBox(200.0);
    EXPECT_DOUBLE_EQ(box.left, 220.0);
    EXPECT_DOUBLE_EQ(box.Right(), 420.0);
    EXPECT_DOUBLE_EQ(box.top, qm::kTitleTop);
}

// --- problems -------------------------------------------------------------------------

struct ProblemCase {
    const char* name;
    std::vector<LayoutBox> boxes;
    std::vector<unsigned> edges;            // per box
    std::vector<std::vector<int>> overlaps; // per box
};

void PrintTo(const ProblemCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProblemTest : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(ProblemTest, FindsOverlapsAndEdges)
{
    const ProblemCase& c = GetParam();
    const std::vector<qm::LayoutProblems> found = qm::FindLayoutProblems(c.boxes);
    ASSERT_EQ(found.size(), c.boxes.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].edges, c.edges[i]) << "box " << i;
        EXPECT_EQ(found[i].overlaps, c.overlaps[i]) << "box " << i;
        EXPECT_EQ(found[i].Any(), c.edges[i] != 0 || !c.overlaps[i].empty()) << "box " << i;
    }
}

constexpr unsigned kNone = 0;

INSTANTIATE_TEST_SUITE_P(
    Boxes, ProblemTest,
    ::testing::Values(
        ProblemCase{"LinesThatTouchDoNotOverlap", {{300, 100, 40, 20}, {300, 120, 40, 20}}, {kNone, kNone}, {{}, {}}},
        ProblemCase{"LinesOneUnitCloserOverlap", {{300, 100, 40, 20}, {300, 119, 40, 20}}, {kNone, kNone}, {{1}, {0}}},
        ProblemCase{"SideBySideTouching", {{100, 100, 50, 20}, {150, 100, 50, 20}}, {kNone, kNone}, {{}, {}}},
        ProblemCase{
            "SideBySideSharingHalfAUnit", {{100, 100, 50.5, 20}, {150, 100, 50, 20}}, {kNone, kNone}, {{1}, {0}}},
        ProblemCase{"EmptyBoxOverlapsNothing", {{100, 100, 0, 20}, {90, 95, 50, 20}}, {kNone, kNone}, {{}, {}}},
        ProblemCase{"ThreeOnOnePlace",
                    {{300, 200, 40, 20}, {500, 10, 40, 20}, {310, 205, 40, 20}, {290, 210, 40, 20}},
                    {kNone, kNone, kNone, kNone},
                    {{2, 3}, {}, {0, 3}, {0, 2}}},
        ProblemCase{"EndsExactlyAtTheScreenEdges", {{540, 428, 100, 20}, {0, 0, 10, 20}}, {kNone, kNone}, {{}, {}}},
        ProblemCase{"LeavesAtTheRight", {{540.5, 100, 100, 20}}, {qm::kRightEdge}, {{}}},
        ProblemCase{"LeavesAtTheLeft", {{-0.5, 100, 100, 20}}, {qm::kLeftEdge}, {{}}},
        ProblemCase{"LeavesAtTheBottom", {{100, 429, 100, 20}}, {qm::kBottomEdge}, {{}}},
        ProblemCase{"LeavesAtTheTop", {{100, -1, 100, 20}}, {qm::kTopEdge}, {{}}},
        ProblemCase{
            "WiderThanTheScreen", {{-10, 440, 700, 20}}, {qm::kLeftEdge | qm::kRightEdge | qm::kBottomEdge}, {{}}},
        ProblemCase{"FarAwayAndOverlapping",
                    {{65535, 65535, 30, 20}, {65530, 65540, 30, 20}},
                    {qm::kRightEdge | qm::kBottomEdge, qm::kRightEdge | qm::kBottomEdge},
                    {{1}, {0}}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DescribeItemPlaceTest, NamesTheItemItsPlaceAndEveryProblem)
{
    qm::LayoutProblems problems;
    problems.overlaps = {0, 2};
    problems.edges = qm::kRightEdge | qm::kBottomEdge;
    const std::vector<std::string> names = {qm::ItemName(0, qm::TextKey::FromName("QYES")), "unused",
                                            qm::ItemName(2, qm::TextKey::FromName("QNO"))};
    EXPECT_EQ(qm::DescribeItemPlace(qm::ItemName(1, qm::TextKey::FromName("QMAYBE")),
                                    MakeItem("QMAYBE", 0, 0, 0, 630, 440, 2), problems, names),
              "Item 2 (QMAYBE) at 630, 440, Right\n"
              "Overlaps Item 1 (QYES) and Item 3 (QNO).\n"
              "Leaves the screen at the right and bottom edges.");
}

TEST(DescribeItemPlaceTest, WithoutProblemsOnlyThePlace)
{
    EXPECT_EQ(qm::DescribeItemPlace("Item 1 (QBACK)", MakeItem("QBACK", 0, 0, 0, 60, 90, 9), {}, {}),
              "Item 1 (QBACK) at 60, 90, alignment 9");
}

// --- texts ------------------------------------------------------------------------------

TEST(DrawnTextTest, EmptyTextsShowTheirKey)
{
    EXPECT_EQ(qm::DrawnText("New Game", qm::TextKey::FromName("QNEWGAME")), "New Game");
    EXPECT_EQ(qm::DrawnText("", qm::TextKey::FromName("QNEWGAME")), "[QNEWGAME]");
    EXPECT_EQ(qm::DrawnText("", qm::TextKey::FromName("ABCDEFGH")), "[ABCDEFGH]");
    EXPECT_EQ(qm::DrawnText("", qm::TextKey{}), ""); // no key, no title
}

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

TEST(MovedPositionTest, MovesAndStopsAtTheFieldEnds)
{
    EXPECT_EQ(qm::MovedPosition({100, 100}, -8, 1), (qm::ItemPosition{92, 101}));
    EXPECT_EQ(qm::MovedPosition({0, 3}, -1, -8), (qm::ItemPosition{0, 0}));
    EXPECT_EQ(qm::MovedPosition({65535, 65530}, 1, 8), (qm::ItemPosition{65535, 65535}));
}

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

} // namespace
