// The game's two fonts: each character's width from the game's table,
// through the heading font's remapping, the capitals the heading font
// draws, and the formatting tokens that are neither drawn nor measured.

#include "layout/GameFont.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using qm::GameFace;

struct WidthCase {
    const char* name;
    char character; // Windows-1252, as the editor holds it
    int heading;    // its width in the heading font at scale 1
    int standard;   // in the standard font
};

void PrintTo(const WidthCase& c, std::ostream* os)
{
    *os << c.name;
}

class CharacterWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(CharacterWidthTest, ComesFromTheGamesTable)
{
    EXPECT_EQ(qm::CharacterWidth(GameFace::Heading, GetParam().character), GetParam().heading);
    EXPECT_EQ(qm::CharacterWidth(GameFace::Standard, GetParam().character), GetParam().standard);
}

// The widths as the table lists them, at the index code - 32, in the heading
// font after its remapping (a..z take the glyphs of A..Z, the small accented
// letters those of their capitals).
INSTANTIATE_TEST_SUITE_P(
    Characters, CharacterWidthTest,
    ::testing::Values(WidthCase{"Space", ' ', 15, 15}, WidthCase{"CapitalA", 'A', 19, 22},
                      WidthCase{"SmallAIsTheCapitalInTheHeadingFont", 'a', 19, 17}, WidthCase{"CapitalI", 'I', 9, 9},
                      WidthCase{"CapitalW", 'W', 32, 31}, WidthCase{"SmallW", 'w', 32, 25},
                      WidthCase{"Zero", '0', 20, 20}, WidthCase{"One", '1', 18, 7}, WidthCase{"Colon", ':', 16, 8},
                      WidthCase{"ExclamationMark", '!', 10, 7}, WidthCase{"Dollar", '$', 20, 20},
                      WidthCase{"Apostrophe", '\'', 10, 7}, WidthCase{"OpeningBracket", '(', 15, 11},
                      WidthCase{"FullStop", '.', 9, 6}, WidthCase{"CapitalEAcute", '\xC9', 19, 19},
                      WidthCase{"SmallEAcute", '\xE9', 19, 17}, WidthCase{"SharpS", '\xDF', 19, 20},
                      WidthCase{"CapitalNTilde", '\xD1', 21, 19}, WidthCase{"SmallNTilde", '\xF1', 21, 20},
                      WidthCase{"InvertedQuestionMark", '\xBF', 21, 20}, WidthCase{"ControlCharacter", '\x07', 0, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CodeWidthTest, CodesBeyondTheTableTakeItsLastWidth)
{
    EXPECT_EQ(qm::CodeWidth(GameFace::Standard, 241), 20);
    EXPECT_EQ(qm::CodeWidth(GameFace::Standard, 242), 20);
    EXPECT_EQ(qm::CodeWidth(GameFace::Heading, 255), 20);
    EXPECT_EQ(qm::CodeWidth(GameFace::Standard, 31), 0);
}

TEST(DrawnCharacterTest, TheHeadingFontHasCapitalsOnly)
{
    const std::string small =
        "abc xyz \xE0\xE9\xF1\xFC"
        "1!";
    std::string heading;
    std::string standard;
    for (const char c : small) {
        heading.push_back(qm::DrawnCharacter(GameFace::Heading, c));
        standard.push_back(qm::DrawnCharacter(GameFace::Standard, c));
    }
    EXPECT_EQ(heading,
              "ABC XYZ \xC0\xC9\xD1\xDC"
              "1!");
    EXPECT_EQ(standard, small);
    EXPECT_EQ(qm::DrawnCharacter(GameFace::Heading, '\xDF'), '\xDF'); // sharp s has no capital
    EXPECT_EQ(qm::DrawnCharacter(GameFace::Heading, '\xF7'), '\xF7'); // the division sign is no letter
}

TEST(WithoutTokensTest, TextBetweenTwoTildesIsLeftOut)
{
    EXPECT_EQ(qm::WithoutTokens("~r~Red~w~ and white"), "Red and white");
    EXPECT_EQ(qm::WithoutTokens("Press ~k~~PED_FIREWEAPON~ now"), "Press  now");
    EXPECT_EQ(qm::WithoutTokens("A ~ alone"), "A ~ alone");
    EXPECT_EQ(qm::WithoutTokens("~~"), "");
    EXPECT_EQ(qm::WithoutTokens(""), "");
}

} // namespace
