// A text set as the game sets it: measured with its font's widths at a
// scale, broken at spaces when it does not fit its line width, every line
// but the last stretched to that width, each line placed at x by its anchor,
// and every character drawn with its place.

#include "layout/TextLines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using qm::TextAnchor;
using qm::TextLine;
using qm::TextStyle;

// The heading font at scale 1: W is 32 units wide, I 9, the space 15.
constexpr TextStyle kPlain{qm::GameFace::Heading, 1.0, 1.0};

struct LinesCase {
    const char* name;
    std::string text;
    TextStyle style;
    double x;
    TextAnchor anchor;
    double lineWidth;
    // Each line: its text, left and width; the tops follow from the style.
    std::vector<std::string> texts;
    std::vector<double> lefts;
    std::vector<double> widths;
};

void PrintTo(const LinesCase& c, std::ostream* os)
{
    *os << c.name;
}

class SetTextTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(SetTextTest, BreaksStretchesAndPlacesTheLines)
{
    const LinesCase& c = GetParam();
    const std::vector<TextLine> lines = qm::SetText(c.text, c.style, c.x, 100.0, c.anchor, c.lineWidth);
    ASSERT_EQ(lines.size(), c.texts.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, c.texts[i]) << "line " << i;
        EXPECT_DOUBLE_EQ(lines[i].box.left, c.lefts[i]) << "line " << i;
        EXPECT_DOUBLE_EQ(lines[i].box.width, c.widths[i]) << "line " << i;
        EXPECT_DOUBLE_EQ(lines[i].box.top, 100.0 + c.style.LineSpacing() * static_cast<double>(i)) << "line " << i;
        EXPECT_DOUBLE_EQ(lines[i].box.height, c.style.LineHeight()) << "line " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SetTextTest,
    ::testing::Values(
        // WW WW is 32 + 32 + 15 + 64 = 143 wide.
        LinesCase{"FitsOnOneLine", "WW WW", kPlain, 50, TextAnchor::Start, 143, {"WW WW"}, {50}, {143}},
        LinesCase{"EndsAtX", "WW WW", kPlain, 300, TextAnchor::End, 400, {"WW WW"}, {157}, {143}},
        LinesCase{"CentredOnX", "WW WW", kPlain, 320, TextAnchor::Centre, 640, {"WW WW"}, {248.5}, {143}},
        // One unit less and the second word goes to a line of its own.
        LinesCase{"BreaksAtASpace", "WW WW", kPlain, 50, TextAnchor::Start, 142, {"WW", "WW"}, {50, 50}, {64, 64}},
        // The first line is stretched to the width where it broke, the last one is not.
        LinesCase{"EveryLineButTheLastIsStretched",
                  "WW WW WW",
                  kPlain,
                  50,
                  TextAnchor::Start,
                  150,
                  {"WW WW", "WW"},
                  {50, 50},
                  {150, 64}},
        LinesCase{"StretchedLinesEndAtXToo",
                  "WW WW WW",
                  kPlain,
                  300,
                  TextAnchor::End,
                  150,
                  {"WW WW", "WW"},
                  {150, 236},
                  {150, 64}},
        LinesCase{"StretchedCentredLines",
                  "WW WW WW",
                  kPlain,
                  320,
                  TextAnchor::Centre,
                  150,
                  {"WW WW", "WW"},
                  {245, 288},
                  {150, 64}},
        LinesCase{"AWordWiderThanTheLineStandsAlone",
                  "I WWWWW I",
                  kPlain,
                  0,
                  TextAnchor::Start,
                  100,
                  {"I", "WWWWW", "I"},
                  {0, 0, 0},
                  {9, 160, 9}},
        LinesCase{"NoRoomAtAllGivesAWordALine", "I I", kPlain, 0, TextAnchor::Start, -20, {"I", "I"}, {0, 0}, {9, 9}},
        // At 0.6 across: W 19.2, space 9; lines 21.6 apart at 1.2 down.
        LinesCase{"AtAScale",
                  "WW WW",
                  TextStyle{qm::GameFace::Heading, 0.6, 1.2},
                  0,
                  TextAnchor::Start,
                  80,
                  {"WW", "WW"},
                  {0, 0},
                  {38.4, 38.4}},
        LinesCase{"TokensAreNeitherDrawnNorMeasured",
                  "~r~WW~w~ WW",
                  kPlain,
                  50,
                  TextAnchor::Start,
                  143,
                  {"WW WW"},
                  {50},
                  {143}},
        LinesCase{"CapitalsInTheHeadingFont", "wi", kPlain, 0, TextAnchor::Start, 600, {"WI"}, {0}, {41}},
        LinesCase{"OwnLettersInTheStandardFont",
                  "wi",
                  TextStyle{qm::GameFace::Standard, 1.0, 1.0},
                  0,
                  TextAnchor::Start,
                  600,
                  {"wi"},
                  {0},
                  {32}},
        LinesCase{"AnEmptyTextHasNoLine", "", kPlain, 0, TextAnchor::Start, 600, {}, {}, {}},
        LinesCase{"OnlyTokensAndSpacesHaveNoLine", "~n~ ", kPlain, 0, TextAnchor::Start, 600, {}, {}, {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SetTextTest, EveryCharacterHasItsPlaceAndAStretchedLineWidensItsSpaces)
{
    // WW WW at 150: the space grows from 15 to 22.
    const std::vector<TextLine> lines = qm::SetText("WW WW WW", kPlain, 50, 0, TextAnchor::Start, 150);
    ASSERT_EQ(lines.size(), 2u);
    const auto& chars = lines[0].characters;
    ASSERT_EQ(chars.size(), 4u); // the space is not drawn
    EXPECT_DOUBLE_EQ(chars[0].left, 50);
    EXPECT_DOUBLE_EQ(chars[1].left, 82);
    EXPECT_DOUBLE_EQ(chars[2].left, 50 + 64 + 22);
    EXPECT_DOUBLE_EQ(chars[3].left + chars[3].width, 200);
    EXPECT_EQ(chars[3].character, 'W');
}

TEST(TextWidthTest, SumsTheWidthsAtTheScale)
{
    EXPECT_DOUBLE_EQ(qm::TextWidth("WW WW", kPlain), 143);
    EXPECT_DOUBLE_EQ(qm::TextWidth("WW WW", TextStyle{qm::GameFace::Heading, 0.6, 1.0}), 143 * 0.6);
    EXPECT_DOUBLE_EQ(qm::TextWidth("~x~", kPlain), 0);
}

} // namespace
