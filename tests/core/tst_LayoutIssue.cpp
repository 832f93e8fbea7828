// What the game draws wrongly, and how it is reported: texts and sliders
// that leave the screen and by how much, drawn things that overlap (a row
// and its own value too, the lines of one wrapped text never, the logo
// never), rows whose key has no text, and nothing on the two menus the game
// draws on screens of their own; in the words of quillmark-check and of the
// preview's tooltip.

#include "layout/LayoutIssue.h"

#include "ExeBuilder.h"
#include "GameLikeTable.h"
#include "LayoutTextMap.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using qm::LayoutIssue;
using qm::fixtures::MakeItem;

// W is 19.2 units wide in the rows' font; "OFF" 30.6.
const std::map<std::string, std::string> kTexts = {
    {"TOPTS", "Options"},
    {"TWW", "WW"},
    {"TNEW", "New Game"},
    {"TLOAD", "Load Game"},
    {"T28W", std::string(28, 'W')}, // 537.6
    {"T36W", std::string(36, 'W')}, // 691.2
    {"TWRAP", "WWWWWWWWWW WWWWWWWWWW WWWWWWWWWW WWWWWWWWWW"},
    {"TPARA", "Are you sure you want to start a new game?"},
    {"FEM_ON", "On"},
    {"FEM_OFF", "Off"},
};

// Lays out one menu with the texts of kTexts. TNOTEXT is not among them, so a row with that key
// stands for a key without text. A new case with another key needs its text added there, or its
// row counts as having none.
qm::MenuLayout Layout(const std::vector<qm::MenuItemRecord>& items, int menu = 7, const char* title = "TOPTS")
{
    return qm::LayOutMenu(menu, qm::fixtures::MakeMenu(title, 0, 0, items), qm::fixtures::LayoutTextMap(kTexts));
}

// The lines quillmark-check prints for menu 7 in german.gxt.
std::vector<std::string> Reported(const qm::MenuLayout& layout)
{
    // The menu number and the title key of the report line are fixed here and not taken from the
    // layout. The cases for menus 21 and 30 can still use this because they expect no line; a case
    // on another menu that expects lines would see them begin with "menu 07".
    std::vector<std::string> lines;
    for (const LayoutIssue& issue : qm::FindLayoutIssues(layout, "german.gxt")) {
        // An overlap of two rows is found twice, once from each side. This filter keeps one of the
        // two, so that a pair gives one line.
        if (qm::IsReportedOnce(issue))
            lines.push_back(qm::IssueReportLine(7, qm::TextKey::FromName("TOPTS"), issue));
    }
    return lines;
}

// One table, the lines it must give and the menu it is laid out as.
struct IssueCase {
    const char* name;
    // In slot order. The report counts from 1, so items[0] is "item 1".
    std::vector<qm::MenuItemRecord> items;
    std::vector<std::string> lines; // after "menu 07 TOPTS, "
    // The game draws menus 21 and 30 on screens of their own, so the last two cases set this to
    // show that tables full of problems are passed over there.
    int menu = 7;
};

// Google Test finds this by the type of its argument and prints the case name when a test fails;
// without it the message would show the raw bytes of the struct.
void PrintTo(const IssueCase& c, std::ostream* os)
{
    *os << c.name;
}

// The cases below run as Layouts/IssueTest, while the plain TESTs further down run as IssueTest. A
// filter of IssueTest.* therefore picks only the plain ones.
class IssueTest : public ::testing::TestWithParam<IssueCase> {};

TEST_P(IssueTest, AreWhatTheGameDrawsWrongly)
{
    std::vector<std::string> expected;
    for (const std::string& line : GetParam().lines)
        expected.push_back("menu 07 TOPTS, " + line);
    // Whole lists are compared, so an issue too many, one missing or another order fails the case,
    // and an empty list demands that nothing is reported.
    EXPECT_EQ(Reported(Layout(GetParam().items, GetParam().menu)), expected);
}

// The last three numbers of MakeItem are X, Y and the alignment: with 1 the text starts at X, with
// 3 it is centred on X. The screen is 640 wide and an excess is rounded up. "WW" is 38.4 wide, so
// from X 602 it ends at 640.4, which is reported as 1 unit; 36 W are 691.2 wide and centred on 320
// run from -25.6 to 665.6, 26 units on both sides. The case names become parts of test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, IssueTest,
    ::testing::Values(
        IssueCase{"AColumnAtZeroIsApart",
                  {MakeItem("TNEW", 4, 0, 0, 320, 170, 3), MakeItem("TLOAD", 4, 0, 0, 0, 0, 0),
                   MakeItem("TWW", 4, 0, 0, 0, 0, 0)},
                  {}},
        IssueCase{"RightByAPartOfAUnitCountsAsOne",
                  {MakeItem("TWW", 4, 0, 0, 602, 100, 1)},
                  {"item 1 TWW (german.gxt): leaves the screen on the right by 1 unit"}},
        IssueCase{"BothSidesOfAWordWiderThanTheScreen",
                  {MakeItem("T36W", 4, 0, 0, 320, 100, 3)},
                  {"item 1 T36W (german.gxt): leaves the screen on the left by 26 units",
                   "item 1 T36W (german.gxt): leaves the screen on the right by 26 units"}},
        IssueCase{"BelowTheBottom",
                  {MakeItem("TWW", 4, 0, 0, 320, 440, 3)},
                  {"item 1 TWW (german.gxt): leaves the screen at the bottom by 12 units"}},
        IssueCase{"FarOffTheScreen",
                  {MakeItem("TWW", 4, 0, 0, 60000, 100, 1)},
                  {"item 1 TWW (german.gxt): leaves the screen on the right by 59399 units"}},
        IssueCase{"TwoRowsOverlapOnceWithTheLowerSlot",
                  {MakeItem("TNEW", 4, 0, 0, 320, 100, 3), MakeItem("TLOAD", 4, 0, 0, 330, 110, 3)},
                  {"item 1 TNEW (german.gxt): overlaps item 2 TLOAD"}},
        IssueCase{"TheLinesOfOneWrappedTextDoNotCount", {MakeItem("TWRAP", 4, 0, 0, 320, 100, 3)}, {}},
        IssueCase{"AWrappedLineOverTheRowBelow",
                  {MakeItem("TWRAP", 4, 0, 0, 320, 100, 3), MakeItem("TNEW", 4, 0, 0, 0, 0, 3)},
                  {"item 1 TWRAP (german.gxt): overlaps item 2 TNEW"}},
        IssueCase{"ALongOptionTextRunsIntoItsValue",
                  {MakeItem("T28W", 10, 0, 0, 40, 200, 1)},
                  {"item 1 T28W (german.gxt): overlaps its value"}},
        IssueCase{"ARowOverAnotherRowsValue",
                  {MakeItem("TWW", 4, 0, 0, 590, 212, 1), MakeItem("TNEW", 10, 0, 0, 100, 200, 1)},
                  {"item 1 TWW (german.gxt): overlaps the value of item 2 TNEW"}},
        IssueCase{"ARowOverASlider",
                  {MakeItem("TWW", 4, 0, 0, 520, 80, 1), MakeItem("TNEW", 13, 0, 0, 100, 300, 1)},
                  {"item 1 TWW (german.gxt): overlaps the slider of item 2 TNEW"}},
        IssueCase{"ARowOverItsOwnSlider",
                  {MakeItem("TWW", 13, 0, 0, 520, 80, 1)},
                  {"item 1 TWW (german.gxt): overlaps its slider"}},
        IssueCase{"ARowOverTheTitleIsReportedWithTheRow",
                  {MakeItem("TWW", 4, 0, 0, 600, 30, 1)},
                  {"item 1 TWW (german.gxt): overlaps the title TOPTS"}},
        IssueCase{"TheParagraphOverTheRowThatStartsBelowIt",
                  {MakeItem("TPARA", 1, 0, 0, 0, 0, 0), MakeItem("TNEW", 23, 0, 0, 0, 0, 3)},
                  {"item 1 TPARA (german.gxt): overlaps item 2 TNEW"}},
        IssueCase{"TheLogoNeverCounts", {MakeItem("TWW", 4, 0, 0, 60, 50, 1)}, {}},
        IssueCase{"AKeyWithoutText",
                  {MakeItem("TNEW", 4, 0, 0, 320, 100, 3), MakeItem("TNOTEXT", 4, 0, 0, 0, 0, 3)},
                  {"item 2 TNOTEXT (german.gxt): has no text in german.gxt; the game draws nothing there"}},
        IssueCase{"ALabelWithoutText",
                  {MakeItem("TNOTEXT", 1, 0, 0, 0, 0, 0), MakeItem("TNEW", 23, 0, 0, 320, 200, 3)},
                  {"item 1 TNOTEXT (german.gxt): has no text in german.gxt; the game draws nothing there"}},
        IssueCase{"ALabelOutsideSlotOneIsNotDrawnSoNotMissed",
                  {MakeItem("TNEW", 4, 0, 0, 320, 100, 3), MakeItem("TNOTEXT", 1, 0, 0, 0, 0, 0)},
                  {}},
        IssueCase{"MenuTwentyOneIsNeverAProblem",
                  {MakeItem("TNEW", 4, 0, 0, 320, 100, 3), MakeItem("TNEW", 4, 0, 0, 320, 100, 3),
                   MakeItem("TNOTEXT", 4, 0, 0, 60000, 0, 3)},
                  {},
                  21},
        IssueCase{"MenuThirtyIsNeverAProblem", {MakeItem("T36W", 4, 0, 0, 320, 440, 3)}, {}, 30}),
    [](const auto& row) { return std::string(row.param.name); });

// Laid out by the game's rules, a table built the game's way with texts
// that fit has nothing wrong: rows at 0, 0 stand apart, centred rows at X 0
// stay on the screen, paragraphs wrap.
TEST(IssueTest, TheGamesWayOfTableWithTextsThatFitHasNone)
{
    const qm::MenuTableRecords table = qm::fixtures::GameLikeTable();
    const qm::LayoutTexts texts = qm::fixtures::LayoutTextsOf(qm::fixtures::GameLikeGxt());
    for (int n = 0; n < qm::kMenuCount; ++n) {
        const qm::MenuLayout layout = qm::LayOutMenu(n, table[static_cast<std::size_t>(n)], texts);
        // Not filtered by IsReportedOnce: no issue may be found at all, on menus 21 and 30 either.
        // Those two are left out only of the checks on shapes and rows below.
        for (const LayoutIssue& issue : qm::FindLayoutIssues(layout, "american.gxt"))
            ADD_FAILURE() << qm::IssueReportLine(n, table[static_cast<std::size_t>(n)].header.textKey, issue);
        if (n == 21 || n == 30)
            continue;
        // Guards the loop above against passing for nothing, since a layout without shapes would
        // have no overlaps to find.
        EXPECT_GE(layout.shapes.size(), 4u) << "menu " << n; // the title, a text, a row and the logo
        // Reads how each row is drawn from the layout itself, so this check does not rest on
        // FindLayoutIssues.
        for (const qm::RowLayout& row : layout.rows)
            EXPECT_NE(row.drawing, qm::RowDrawing::NoText) << "menu " << n;
    }
}

TEST(IssueTest, AnOverlapOfTwoRowsIsAnIssueOfBothAndOfAValueOfItsRowOnly)
{
    // Both rows own an issue that names the other one. Slots count from 0 here, and the issue of
    // the lower slot is the one that gets reported.
    const std::vector<LayoutIssue> rows = qm::FindLayoutIssues(
        Layout({MakeItem("TNEW", 4, 0, 0, 320, 100, 3), MakeItem("TLOAD", 4, 0, 0, 330, 110, 3)}), "german.gxt");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].owner.slot, 0);
    EXPECT_EQ(rows[1].owner.slot, 1);
    EXPECT_EQ(rows[1].other.slot, 0);
    EXPECT_TRUE(qm::IsReportedOnce(rows[0]));
    EXPECT_FALSE(qm::IsReportedOnce(rows[1]));

    // A row over its own value gives a single issue, owned by the row, with no second one from the
    // side of the value.
    const std::vector<LayoutIssue> own =
        qm::FindLayoutIssues(Layout({MakeItem("T28W", 10, 0, 0, 40, 200, 1)}), "german.gxt");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].owner.part, qm::ShapePart::Item);
    EXPECT_EQ(own[0].other.part, qm::ShapePart::Value);
}

TEST(IssueSentenceTest, NamesTheReasonAndTheLanguage)
{
    // Item 1 lies over the value of item 2, which gives an issue from each side. Item 3 has no
    // text, so it gives that one issue and none about its position, although it is placed close to
    // the right edge.
    const std::vector<LayoutIssue> issues =
        qm::FindLayoutIssues(Layout({MakeItem("TWW", 4, 0, 0, 590, 212, 1), MakeItem("TNEW", 10, 0, 0, 100, 200, 1),
                                     MakeItem("TNOTEXT", 4, 0, 0, 630, 30, 1)}),
                             "german.gxt");
    std::vector<std::string> sentences;
    sentences.reserve(issues.size());
    for (const LayoutIssue& issue : issues)
        sentences.push_back(qm::IssueSentence(issue));
    EXPECT_EQ(sentences, (std::vector<std::string>{
                             "Overlaps the value of Item 2 (TNEW) in german.gxt.",
                             "Its value overlaps Item 1 (TWW) in german.gxt.",
                             "Has no text in german.gxt; the game draws nothing there.",
                         }));
    // With false the sentence leaves out the name of the GXT file.
    EXPECT_EQ(qm::IssueSentence(issues[0], false), "Overlaps the value of Item 2 (TNEW).");

    // Issues come in the order of their owners: the title, then item 1, then item 2. Item 1 ends
    // at 620 + 38.4 = 658.4, 18.4 past the edge and so 19 units; its own edge comes before its
    // overlap with the title.
    const std::vector<LayoutIssue> edges = qm::FindLayoutIssues(
        Layout({MakeItem("TWW", 4, 0, 0, 620, 30, 1), MakeItem("T36W", 4, 0, 0, 320, 300, 3)}), "german.gxt");
    // The fifth issue is item 2 leaving the screen on the right. The count must hold before the
    // entries are read by index.
    ASSERT_EQ(edges.size(), 5u);
    EXPECT_EQ(qm::IssueSentence(edges[0], false), "Overlaps Item 1 (TWW).");                      // the title's
    EXPECT_EQ(qm::IssueSentence(edges[1], false), "Leaves the screen on the right by 19 units."); // item 1
    EXPECT_EQ(qm::IssueSentence(edges[2], false), "Overlaps the title (TOPTS).");
    // DescribeIssue gives the bare words, without the capital letter and the full stop of
    // IssueSentence.
    EXPECT_EQ(qm::DescribeIssue(edges[3]), "leaves the screen on the left by 26 units"); // item 2
    // An issue owned by the title is introduced with "title" and its key where a row has its item
    // number.
    EXPECT_EQ(qm::IssueReportLine(7, qm::TextKey::FromName("TOPTS"), edges[0]),
              "menu 07 TOPTS, title TOPTS (german.gxt): overlaps item 1 TWW");
    EXPECT_FALSE(qm::IsReportedOnce(edges[0])); // with the row, not with the title
}

} // namespace
