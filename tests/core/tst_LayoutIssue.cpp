// What the check of every language reports, and how: the edges a text
// crosses with how far it reaches past them, the overlaps with the other
// items, in the words of quillmark-check and of the preview's tooltip; and
// the marker that stands in for an item wholly off the screen.

#include "layout/LayoutIssue.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using qm::LayoutBox;
using qm::LayoutIssue;
using qm::PlacedItem;
using qm::TextKey;

PlacedItem Item(int slot, const char* key, double left, double top, double width)
{
    return PlacedItem{slot, TextKey::FromName(key), LayoutBox{left, top, width, qm::kItemLineHeight}};
}

// --- the issues, in the tool's words ---------------------------------------------------

struct IssueCase {
    const char* name;
    std::vector<PlacedItem> items;
    std::vector<std::string> lines; // IssueReportLine of every issue, in order
    std::vector<bool> reported;     // IsReportedOnce of each
};

void PrintTo(const IssueCase& c, std::ostream* os)
{
    *os << c.name;
}

class IssueTest : public ::testing::TestWithParam<IssueCase> {};

TEST_P(IssueTest, FollowTheRulesOfThePreview)
{
    const IssueCase& c = GetParam();
    const std::vector<LayoutIssue> issues = qm::FindLayoutIssues(c.items, "german.gxt");
    std::vector<std::string> lines;
    std::vector<bool> reported;
    for (const LayoutIssue& issue : issues) {
        lines.push_back(qm::IssueReportLine(8, TextKey::FromName("QCONTROL"), issue));
        reported.push_back(qm::IsReportedOnce(issue));
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(reported, c.reported);
}

const std::string kMenu = "menu 08 QCONTROL, ";

INSTANTIATE_TEST_SUITE_P(
    Layouts, IssueTest,
    ::testing::Values(
        IssueCase{"AllInsideApart",
                  {Item(0, "QYES", 60, 100, 200), Item(1, "QNO", 60, 120, 200), Item(2, "QBACK", 440, 428, 200)},
                  {},
                  {}},
        IssueCase{"RightByAWholeNumber",
                  {Item(2, "QFRRET", 60, 100, 604)},
                  {kMenu + "item 3 QFRRET (german.gxt): leaves the screen on the right by 24 units"},
                  {true}},
        IssueCase{"APartOfAUnitCountsAsOne",
                  {Item(0, "QLONG", 60, 100, 580.25)},
                  {kMenu + "item 1 QLONG (german.gxt): leaves the screen on the right by 1 unit"},
                  {true}},
        IssueCase{"BothSidesOfACentredText",
                  {Item(0, "QNEWWARN", -70.5, 90, 780)},
                  {kMenu + "item 1 QNEWWARN (german.gxt): leaves the screen on the left by 71 units",
                   kMenu + "item 1 QNEWWARN (german.gxt): leaves the screen on the right by 70 units"},
                  {true, true}},
        IssueCase{"BelowTheBottom",
                  {Item(4, "QBACK", 500, 440, 60)},
                  {kMenu + "item 5 QBACK (german.gxt): leaves the screen at the bottom by 12 units"},
                  {true}},
        IssueCase{"OverlapIsAnIssueOfBothReportedWithTheLowerSlot",
                  {Item(2, "QFRRET", 60, 100, 300), Item(3, "QFRBACK", 300, 110, 100)},
                  {kMenu + "item 3 QFRRET (german.gxt): overlaps item 4 QFRBACK",
                   kMenu + "item 4 QFRBACK (german.gxt): overlaps item 3 QFRRET"},
                  {true, false}},
        IssueCase{"LinesThatOnlyTouchDoNotOverlap",
                  {Item(0, "QYES", 60, 100, 300), Item(1, "QNO", 60, 120, 300), Item(2, "QOK", 360, 100, 50)},
                  {},
                  {}},
        IssueCase{"EdgesBeforeOverlaps",
                  {Item(0, "QA", 500, 100, 200), Item(1, "QB", 600, 105, 30)},
                  {kMenu + "item 1 QA (german.gxt): leaves the screen on the right by 60 units",
                   kMenu + "item 1 QA (german.gxt): overlaps item 2 QB",
                   kMenu + "item 2 QB (german.gxt): overlaps item 1 QA"},
                  {true, true, false}},
        IssueCase{"FarOffTheScreen",
                  {Item(0, "QGONE", 60000, 100, 80)},
                  {kMenu + "item 1 QGONE (german.gxt): leaves the screen on the right by 59440 units"},
                  {true}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(IssueSentenceTest, NamesTheLanguageAndTheReason)
{
    const std::vector<LayoutIssue> issues =
        qm::FindLayoutIssues({Item(2, "QFRRET", 60, 100, 604), Item(3, "QFRBACK", 600, 100, 30)}, "german.gxt");
    ASSERT_EQ(issues.size(), 3u);
    EXPECT_EQ(qm::IssueSentence(issues[0]), "Leaves the screen on the right by 24 units in german.gxt.");
    EXPECT_EQ(qm::IssueSentence(issues[1]), "Overlaps Item 4 (QFRBACK) in german.gxt.");
    EXPECT_EQ(qm::DescribeIssue(issues[2]), "overlaps item 3 QFRRET");
}

// --- an item off the screen -------------------------------------------------------

struct MarkerCase {
    const char* name;
    LayoutBox box;
    bool offScreen;
    LayoutBox marker; // when off the screen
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
    EXPECT_GE(marker.left, 0.0);
    EXPECT_LE(marker.Right(), qm::kScreenWidth);
    EXPECT_GE(marker.top, 0.0);
    EXPECT_LE(marker.Bottom(), qm::kScreenHeight);
}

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
        MarkerCase{
            "BelowAndRight", {65535, 65535, 80, 20}, true, {560, 428, 80, 20}, qm::kRightEdge | qm::kBottomEdge}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PositionOnScreenTest, HoldsAPositionWhereALineStillShows)
{
    EXPECT_EQ(qm::PositionOnScreen({60000, 100}), (qm::ItemPosition{640, 100}));
    EXPECT_EQ(qm::PositionOnScreen({320, 60000}), (qm::ItemPosition{320, 428}));
    EXPECT_EQ(qm::PositionOnScreen({320, 200}), (qm::ItemPosition{320, 200}));
    EXPECT_EQ(qm::PositionOnScreen({65535, 65535}), (qm::ItemPosition{640, 428}));
}

} // namespace
