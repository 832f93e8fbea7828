// A menu laid out as the game draws it, rule by rule: where a row stands
// (X 0, Y 0 below the row before, the start place and the Label's
// exception), how each alignment sits, the heading font's capitals and
// widths, wrapping, the title at the top right, the Label's paragraph,
// save-slot rows, values and sliders, and the two menus the game draws on
// screens of their own. The start menu's example comes first.

#include "layout/MenuLayout.h"
#include "layout/PlaceDescription.h"

#include "ExeBuilder.h"
#include "LayoutTextMap.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using qm::DrawnShape;
using qm::MenuLayout;
using qm::RowPlace;
using qm::ShapePart;
using qm::fixtures::MakeItem;

// Keys left out of this map matter as much as those in it: TNOTEXT and FEM_SL4 are absent so that
// a lookup finds nothing, while TEMPTY is found but empty. In the heading font a W is 32 units, so
// 19.2 across at the rows' scale of 0.6, and ten of them make the 192 of the wrapping tests; a
// space is 15 units, or 9 across.
const std::map<std::string, std::string> kTexts = {
    {"TSTART", "Start Menu"},
    {"TNEW", "New Game"},
    {"TLOAD", "Load Game"},
    {"TOPTS", "Options"},
    {"TWW", "WW"},
    {"TEMPTY", ""},
    {"FEM_ON", "On"},
    {"FEM_OFF", "Off"},
    {"FEA_FM0", "Harbour FM"},
    {"FED_RDM", "Map and Blips"},
    {"FEA_2SP", "Stereo"},
    {"FEM_SL1", "Empty slot"},
    {"FEM_SL8", "Last slot"},
    // Four words of ten W's: 192 units each in the rows' font, 795 with the spaces.
    {"TWIDE", "WWWWWWWWWW WWWWWWWWWW WWWWWWWWWW WWWWWWWWWW"},
    // Four words of six W's: 192 units each in the title's font, 813 with the spaces.
    {"TSIXES", "WWWWWW WWWWWW WWWWWW WWWWWW"},
    {"TPARA", "Are you sure? All progress since the last save will be lost for ever and ever."},
};

// The default number 7 is an ordinary menu. 21 and 30 take the own-screen path and draw no rows,
// so a test of rows must not pass them. An empty title key keeps title shapes out of the result.
MenuLayout Layout(const std::vector<qm::MenuItemRecord>& items, const char* title = "", int menu = 7)
{
    return qm::LayOutMenu(menu, qm::fixtures::MakeMenu(title, 0, 0, items), qm::fixtures::LayoutTextMap(kTexts));
}

// The shapes of a part of a slot, in order.
std::vector<DrawnShape> Shapes(const MenuLayout& layout, ShapePart part, int slot = -1)
{
    // The filter is on part and slot together, so the default -1 finds the title, which belongs to
    // no slot. Matches are copied in the layout's order: index i is then line i of a wrapped text,
    // and a caller may pass a temporary layout.
    std::vector<DrawnShape> found;
    for (const DrawnShape& shape : layout.shapes) {
        if (shape.part == part && shape.slot == slot)
            found.push_back(shape);
    }
    return found;
}

// --- the start menu -----------------------------------------------------------------------

TEST(StartMenuTest, RowsAtZeroStandAColumnUnderTheFirstCentredInCapitals)
{
    // The first row stores 320, 170. The other two store X 0, Y 0 and alignment 0, so they test
    // both the chain of places and that alignment 0 centres.
    const MenuLayout layout = Layout({MakeItem("TNEW", 4, 0, 1, 320, 170, 3), MakeItem("TLOAD", 4, 0, 2, 0, 0, 0),
                                      MakeItem("TOPTS", 4, 0, 27, 0, 0, 0)},
                                     "TSTART", 29);
    // A row stands 29 below the one before it: 170, then 199, then 228.
    const double tops[] = {170, 199, 228};
    const char* texts[] = {"NEW GAME", "LOAD GAME", "OPTIONS"};
    for (int slot = 0; slot < 3; ++slot) {
        const std::vector<DrawnShape> row = Shapes(layout, ShapePart::Item, slot);
        // Stops the test when the row has no shape, since row[0] would read past the end of an
        // empty vector.
        ASSERT_EQ(row.size(), 1u) << slot;
        EXPECT_DOUBLE_EQ(row[0].box.top, tops[slot]) << slot;
        // The middle is checked and not the left edge, because the three texts differ in width but
        // share X 320.
        EXPECT_DOUBLE_EQ(row[0].box.left + row[0].box.width / 2, 320) << slot;
        EXPECT_DOUBLE_EQ(row[0].box.height, 20) << slot;
        EXPECT_EQ(row[0].text, texts[slot]) << slot;
    }
    // OPTIONS: 19 + 19 + 21 + 9 + 19 + 19 + 19 units of the table, at 0.6 across.
    EXPECT_DOUBLE_EQ(Shapes(layout, ShapePart::Item, 2)[0].box.width, 75);
    // The title at the top right, twice as tall as a row; the logo over everything, last.
    const std::vector<DrawnShape> title = Shapes(layout, ShapePart::Title);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].text, "START MENU");
    EXPECT_DOUBLE_EQ(title[0].box.Right(), 630);
    EXPECT_DOUBLE_EQ(title[0].box.top, 10);
    EXPECT_DOUBLE_EQ(title[0].box.height, 40);
    EXPECT_EQ(layout.shapes.back().part, ShapePart::Logo);
    EXPECT_DOUBLE_EQ(layout.shapes.back().box.left, 27);
    EXPECT_DOUBLE_EQ(layout.shapes.back().box.Bottom(), 138);
}

// --- where a row stands ------------------------------------------------------------------------

struct Stored {
    std::uint16_t x;
    std::uint16_t y;
    // With these defaults {0, 0} is a keyed row of function 4. A third value of 1 makes the slot a
    // Label, and an empty fourth value takes its key away.
    std::uint16_t function = 4;
    const char* key = "TNEW";
};

struct PlaceCase {
    // Becomes part of the gtest name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<Stored> slots;
    std::vector<RowPlace> places; // slot by slot
};

// gtest finds PrintTo through the namespace of its argument, so it has to stand in the same one as
// the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class RowPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(RowPlaceTest, FollowsTheRowBefore)
{
    // Value-initialised, so the slots a case does not fill hold defined values when PlaceRows gets
    // the full table.
    qm::ItemSlots items{};
    for (std::size_t k = 0; k < GetParam().slots.size(); ++k) {
        const Stored& s = GetParam().slots[k];
        items[k] = MakeItem(s.key, s.function, 0, 0, s.x, s.y, 3);
    }
    // No texts are passed: a place follows from the stored fields and the function, so a row that
    // draws nothing has one too.
    const auto places = qm::PlaceRows(items);
    for (std::size_t k = 0; k < GetParam().places.size(); ++k) {
        EXPECT_EQ(places[k].x, GetParam().places[k].x) << "slot " << k;
        EXPECT_EQ(places[k].y, GetParam().places[k].y) << "slot " << k;
        // The rule is compared besides the numbers, because a row could also store 320, 100 itself
        // and the two would look alike.
        EXPECT_EQ(places[k].rule, GetParam().places[k].rule) << "slot " << k;
    }
}

// At least one of X and Y is not 0, and both are taken as stored: 0, 200 stays at X 0.
constexpr auto kStored = RowPlace::Rule::Stored;
// The place 320, 100. It goes to slot 1 at 0, 0, and to slot 2 at 0, 0 when slot 1 is a Label,
// wherever that Label is stored.
constexpr auto kStart = RowPlace::Rule::StartPlace;
// X is copied from the slot before and Y is that slot's Y plus 29, even when that slot draws
// nothing.
constexpr auto kBelow = RowPlace::Rule::BelowItemBefore;

// A Label in slot 1 does not push the start down, so slots 1 and 2 may share 320, 100 and slot 3
// comes to 129. A Label further down takes its 29 like a row, which is why 150 runs on to 179, 208
// and 237. The last case adds 29 to the largest stored Y and expects 65564; a 16-bit result would
// wrap to 28.
INSTANTIATE_TEST_SUITE_P(
    Places, RowPlaceTest,
    ::testing::Values(
        PlaceCase{"TheStartMenu",
                  {{320, 170}, {0, 0}, {0, 0}},
                  {{320, 170, kStored}, {320, 199, kBelow}, {320, 228, kBelow}}},
        PlaceCase{"TheFirstRowAtZeroStartsAt320And100", {{0, 0}, {0, 0}}, {{320, 100, kStart}, {320, 129, kBelow}}},
        PlaceCase{"AfterALabelTheSecondRowStarts",
                  {{0, 0, 1}, {0, 0}, {0, 0}},
                  {{320, 100, kStart}, {320, 100, kStart}, {320, 129, kBelow}}},
        PlaceCase{"ALabelStoredElsewhereStillLeavesTheStartToTheSecond",
                  {{50, 400, 1}, {0, 0}},
                  {{50, 400, kStored}, {320, 100, kStart}}},
        // The function makes the Label: without a key it draws nothing, but slot 2 still starts.
        PlaceCase{"ALabelWithoutAKeyStillLeavesTheStartToTheSecond",
                  {{0, 0, 1, ""}, {0, 0}, {0, 0}},
                  {{320, 100, kStart}, {320, 100, kStart}, {320, 129, kBelow}}},
        PlaceCase{"TheRowBeforeGivesItsX", {{60, 150}, {0, 0}}, {{60, 150, kStored}, {60, 179, kBelow}}},
        PlaceCase{"OnlyXAtZeroStandsWhereItsFieldsSay", {{60, 150}, {0, 200}}, {{60, 150, kStored}, {0, 200, kStored}}},
        PlaceCase{"OnlyYAtZeroStandsWhereItsFieldsSay", {{60, 150}, {300, 0}}, {{60, 150, kStored}, {300, 0, kStored}}},
        PlaceCase{"TheChainRunsThroughALabelNotDrawnAndAnEmptySlot",
                  {{100, 150}, {0, 0, 1}, {0, 0, 4, ""}, {0, 0}},
                  {{100, 150, kStored}, {100, 179, kBelow}, {100, 208, kBelow}, {100, 237, kBelow}}},
        PlaceCase{"AStoredPlaceStartsTheChainAnew",
                  {{320, 170}, {0, 0}, {100, 300}, {0, 0}},
                  {{320, 170, kStored}, {320, 199, kBelow}, {100, 300, kStored}, {100, 329, kBelow}}},
        PlaceCase{
            "TheChainGoesOnPastTheScreen", {{320, 65535}, {0, 0}}, {{320, 65535, kStored}, {320, 65564, kBelow}}}),
    [](const auto& row) { return std::string(row.param.name); });

// --- how a row sits at its X --------------------------------------------------------------

struct AnchorCase {
    const char* name;
    // Code 1 is left and 2 is right; 0, 3 and the unknown 7 and 65535 centre.
    std::uint16_t alignment;
    double left; // of "WW", 38.4 units wide, at X 300
};

void PrintTo(const AnchorCase& c, std::ostream* os)
{
    *os << c.name;
}

class AlignmentTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AlignmentTest, EveryAlignmentButLeftAndRightCentres)
{
    // The row stores a place of its own, so alignment is all that moves it sideways.
    const MenuLayout layout = Layout({MakeItem("TWW", 4, 0, 0, 300, 150, GetParam().alignment)});
    const std::vector<DrawnShape> row = Shapes(layout, ShapePart::Item, 0);
    ASSERT_EQ(row.size(), 1u);
    EXPECT_DOUBLE_EQ(row[0].box.left, GetParam().left);
    EXPECT_DOUBLE_EQ(row[0].box.width, 38.4);
    EXPECT_DOUBLE_EQ(row[0].box.top, 150); // Y is the top of the text
}

// WW is 2 x 32 units at 0.6, so 38.4 wide. Centred at X 300 it starts at 300 - 19.2 = 280.8;
// ending at X it starts at 300 - 38.4 = 261.6. An unknown code is not refused but centres.
INSTANTIATE_TEST_SUITE_P(Alignments, AlignmentTest,
                         ::testing::Values(AnchorCase{"AutoCentres", 0, 280.8}, AnchorCase{"LeftStartsAtX", 1, 300},
                                           AnchorCase{"RightEndsAtX", 2, 261.6}, AnchorCase{"CenterCentres", 3, 280.8},
                                           AnchorCase{"UnknownCodeCentres", 7, 280.8},
                                           AnchorCase{"LargestCodeCentres", 65535, 280.8}),
                         [](const auto& row) { return std::string(row.param.name); });

// --- wrapping ---------------------------------------------------------------------------------

struct WrapCase {
    const char* name;
    std::uint16_t x;
    // The alignment sets the width at which a row breaks. Ending at X 610, a line may be 610 - 10
    // = 600 wide; the last line keeps its 192 and starts at 610 - 192 = 418.
    std::uint16_t alignment;
    const char* key;
    // The length of this list is also the number of lines the row must break into, and widths
    // needs as many entries.
    std::vector<double> lefts;  // of each line
    // A line with another after it is stretched to the full width; the last keeps its own. At X 37
    // on the left, three words would end at 37 + 594 = 631 and pass 630, so two words, 393 wide,
    // are stretched to 593. Centred lines may be 640 wide whatever X is, so at X 300 the first
    // runs from -20 to 620.
    std::vector<double> widths; // of each line
};

void PrintTo(const WrapCase& c, std::ostream* os)
{
    *os << c.name;
}

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, ARowBreaksWhereItsAlignmentSays)
{
    const WrapCase& c = GetParam();
    const std::vector<DrawnShape> lines =
        Shapes(Layout({MakeItem(c.key, 4, 0, 0, c.x, 100, c.alignment)}), ShapePart::Item, 0);
    // The count is settled first, as the loop uses the line number to index lefts and widths.
    ASSERT_EQ(lines.size(), c.lefts.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Within a tolerance, because these edges come from sums of fractional widths such as
        // 19.2.
        EXPECT_NEAR(lines[i].box.left, c.lefts[i], 1e-9) << "line " << i;
        EXPECT_NEAR(lines[i].box.width, c.widths[i], 1e-9) << "line " << i;
        // Wrapped lines are 18 apart, nine tenths of a row's height of 20, so the second starts at
        // 118.
        EXPECT_DOUBLE_EQ(lines[i].box.top, 100 + 18.0 * static_cast<double>(i)) << "line " << i;
        // Lines are numbered from 1, the vector from 0.
        EXPECT_EQ(lines[i].line, static_cast<int>(i) + 1);
    }
}

// TWIDE: four words of 192 units; three of them with their spaces are 594.
INSTANTIATE_TEST_SUITE_P(
    Rows, WrapTest,
    ::testing::Values(WrapCase{"LeftBreaksBeforeItWouldPass630", 36, 1, "TWIDE", {36, 36}, {594, 192}},
                      WrapCase{"LeftBreaksAWordEarlierOneUnitFurther", 37, 1, "TWIDE", {37, 37}, {593, 393}},
                      WrapCase{"RightBreaksWhenWiderThanXLess10", 610, 2, "TWIDE", {10, 418}, {600, 192}},
                      WrapCase{"CentredBreaksWhenWiderThan640", 320, 3, "TWIDE", {0, 224}, {640, 192}},
                      WrapCase{"ACentredWrapOffCentreLeavesTheScreen", 300, 0, "TWIDE", {-20, 204}, {640, 192}}),
    [](const auto& row) { return std::string(row.param.name); });

// --- the title -----------------------------------------------------------------------------------

TEST(TitleTest, EndsAt630AtTheTopInTheHeadingFontTwiceAsTall)
{
    // A menu without items still gets its title.
    const MenuLayout layout = Layout({}, "TOPTS");
    const std::vector<DrawnShape> title = Shapes(layout, ShapePart::Title);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].text, "OPTIONS");
    EXPECT_DOUBLE_EQ(title[0].box.width, 125); // at scale 1.0 across
    // The right edge is the fixed one: 630 - 125 = 505.
    EXPECT_DOUBLE_EQ(title[0].box.left, 505);
    EXPECT_DOUBLE_EQ(title[0].box.top, 10);
    EXPECT_DOUBLE_EQ(title[0].box.height, 40);
    EXPECT_DOUBLE_EQ(title[0].shadowX, -7); // its dark copy, 7 left and 7 down
    EXPECT_DOUBLE_EQ(title[0].shadowY, 7);

    // Wider than 620 it breaks: lines 36 apart, the first stretched from 10 to 630.
    const std::vector<DrawnShape> wide = Shapes(Layout({}, "TSIXES"), ShapePart::Title);
    // Three words and two spaces take 3 x 192 + 2 x 15 = 606 and fit into 620. The fourth would
    // make it 813, so it gets a line of its own.
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_DOUBLE_EQ(wide[0].box.left, 10);
    EXPECT_DOUBLE_EQ(wide[0].box.width, 620);
    EXPECT_DOUBLE_EQ(wide[1].box.top, 46);
    // The last line is not stretched. It keeps its 192 and still ends at 630, so it starts at 438.
    EXPECT_DOUBLE_EQ(wide[1].box.width, 192);
    EXPECT_DOUBLE_EQ(wide[1].box.Right(), 630);

    EXPECT_TRUE(Shapes(Layout({}, ""), ShapePart::Title).empty());        // no title key
    EXPECT_TRUE(Shapes(Layout({}, "TNOTEXT"), ShapePart::Title).empty()); // a key the file lacks
}

// --- the Label's paragraph ------------------------------------------------------------------------

TEST(ParagraphTest, ALabelInSlotOneIsAParagraphFrom100And97InTheStandardFont)
{
    // Its own X, Y and alignment are not used.
    const MenuLayout layout =
        Layout({MakeItem("TPARA", 1, 0, 0, 320, 300, 3), MakeItem("TNEW", 23, 0, 0, 320, 250, 3)});
    // Function 1 in slot 1 sets this flag. The text is then found under the part Label and not
    // under Item, so a search for rows does not meet it.
    EXPECT_TRUE(layout.paragraph);
    EXPECT_EQ(layout.rows[0].drawing, qm::RowDrawing::Paragraph);
    const std::vector<DrawnShape> lines = Shapes(layout, ShapePart::Label, 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].face, qm::GameFace::Standard);
    // Only the start is compared, which leaves open the word at which the line breaks.
    EXPECT_EQ(lines[0].text.substr(0, 13), "Are you sure?"); // its own small letters
    EXPECT_DOUBLE_EQ(lines[0].box.left, 100);
    EXPECT_DOUBLE_EQ(lines[0].box.top, 97);
    EXPECT_DOUBLE_EQ(lines[0].box.width, 460); // stretched to 560
    EXPECT_DOUBLE_EQ(lines[0].box.height, 24);
    EXPECT_DOUBLE_EQ(lines[0].shadowX, 2);
    EXPECT_DOUBLE_EQ(lines[0].shadowY, 2);
    EXPECT_DOUBLE_EQ(lines[1].box.left, 100);
    // 97 + 21.6: the step is again nine tenths of the height, here 24. The tolerance is there
    // because a double cannot hold 21.6 exactly.
    EXPECT_NEAR(lines[1].box.top, 118.6, 1e-9);
    // The last line is not stretched, so all that is asked is that it stays below the full 460.
    EXPECT_LT(lines[1].box.width, 460);
    EXPECT_TRUE(Shapes(layout, ShapePart::Item, 0).empty());
}

TEST(ParagraphTest, ALabelInAnotherSlotIsNotDrawn)
{
    // TPARA has a text, so it is the Label's slot that keeps it from being drawn.
    const MenuLayout layout = Layout({MakeItem("TNEW", 4, 0, 0, 320, 150, 3), MakeItem("TPARA", 1, 0, 0, 320, 300, 3)});
    EXPECT_FALSE(layout.paragraph);
    EXPECT_EQ(layout.rows[1].drawing, qm::RowDrawing::HiddenLabel);
    EXPECT_TRUE(Shapes(layout, ShapePart::Label, 1).empty());
    EXPECT_TRUE(Shapes(layout, ShapePart::Item, 1).empty());
    EXPECT_TRUE(layout.standIns.empty());
}

// --- save slots -------------------------------------------------------------------------------------

struct SaveSlotCase {
    const char* name;
    // 2 to 9 select the texts FEM_SL1 to FEM_SL8, the number in the key being one less than the
    // parameter. 1 and 10 are the nearest values outside and leave an ordinary row.
    std::uint8_t parameter;
    std::uint16_t alignment;
    const char* text; // drawn
    // For a centred row this is X less half the width: 100 - 37.44 = 62.56 for "Empty slot" and
    // 100 - 51.9 = 48.1 for "LOAD GAME".
    double left;
};

void PrintTo(const SaveSlotCase& c, std::ostream* os)
{
    *os << c.name;
}

class SaveSlotTest : public ::testing::TestWithParam<SaveSlotCase> {};

TEST_P(SaveSlotTest, ShowsTheSlotsTextInTheStandardFont)
{
    const SaveSlotCase& c = GetParam();
    const MenuLayout layout = Layout({MakeItem("TLOAD", 4, c.parameter, 0, 100, 150, c.alignment)});
    const std::vector<DrawnShape> row = Shapes(layout, ShapePart::Item, 0);
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].text, c.text);
    EXPECT_NEAR(row[0].box.left, c.left, 1e-9);
    EXPECT_DOUBLE_EQ(row[0].box.height, 20);
    EXPECT_EQ(row[0].key, qm::TextKey::FromName("TLOAD")); // still the row's
    // The limits are written out here and not asked of the layout, so a shift of either one fails
    // the test.
    const bool saveSlot = c.parameter >= 2 && c.parameter <= 9;
    EXPECT_EQ(layout.rows[0].saveSlot, saveSlot);
    // A save slot keeps its small letters in the standard font and has no shadow; an ordinary row
    // has the heading font and a shadow of 2.
    EXPECT_EQ(row[0].face, saveSlot ? qm::GameFace::Standard : qm::GameFace::Heading);
    EXPECT_DOUBLE_EQ(row[0].shadowX, saveSlot ? 0.0 : 2.0);
}

// "Empty slot" is 156 units of the standard font, 74.88 at 0.48 across.
INSTANTIATE_TEST_SUITE_P(Parameters, SaveSlotTest,
                         ::testing::Values(SaveSlotCase{"SlotOne", 2, 1, "Empty slot", 100},
                                           SaveSlotCase{"SlotEightRightActsAsLeft", 9, 2, "Last slot", 100},
                                           SaveSlotCase{"ASaveSlotCentres", 2, 3, "Empty slot", 100 - 74.88 / 2},
                                           SaveSlotCase{"ParameterOneIsNoSaveSlot", 1, 1, "LOAD GAME", 100},
                                           SaveSlotCase{"ParameterTenIsNoSaveSlot", 10, 3, "LOAD GAME",
                                                        100 - 103.8 / 2}),
                         [](const auto& row) { return std::string(row.param.name); });

// A plain TEST can share the name because the parameterised suite is registered as
// Parameters/SaveSlotTest. It does not use the fixture class above.
TEST(SaveSlotTest, ASlotWhoseTextIsMissingDrawsNothingAndIsNoMissingText)
{
    const MenuLayout layout = Layout({MakeItem("TLOAD", 4, 5, 0, 100, 150, 1)}); // FEM_SL4
    EXPECT_TRUE(Shapes(layout, ShapePart::Item, 0).empty());
    // Parameter 5 asks for FEM_SL4, which kTexts lacks. That counts as NothingToDraw; NoText is
    // for a row whose own key has no text.
    EXPECT_EQ(layout.rows[0].drawing, qm::RowDrawing::NothingToDraw);
}

// --- values and sliders -------------------------------------------------------------------------

struct ValueCase {
    const char* name;
    std::uint16_t function;
    // In capitals, as the heading font draws it; ValueText itself returns "Off" and not "OFF".
    const char* value; // drawn, ending at 600 on the row's line; empty: none
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class ValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueTest, StandsAt600OnTheRowsLine)
{
    const MenuLayout layout = Layout({MakeItem("TNEW", GetParam().function, 0, 0, 40, 222, 1)});
    const std::vector<DrawnShape> value = Shapes(layout, ShapePart::Value, 0);
    // An empty string stands for no value. There must then be no shape at all, and the test
    // returns before it would index one.
    if (std::string(GetParam().value).empty()) {
        EXPECT_TRUE(value.empty());
        return;
    }
    ASSERT_EQ(value.size(), 1u);
    EXPECT_EQ(value[0].text, GetParam().value);
    EXPECT_DOUBLE_EQ(value[0].box.Right(), 600);
    EXPECT_DOUBLE_EQ(value[0].box.top, 222);
    EXPECT_DOUBLE_EQ(value[0].box.height, 20);
}

// The screen mode and audio hardware texts are not in kTexts, so they do not depend on the text
// file given to the layout.
INSTANTIATE_TEST_SUITE_P(
    Functions, ValueTest,
    ::testing::Values(ValueCase{"OnOffTakesTheWiderText", 10, "OFF"}, ValueCase{"EveryOnOffOption", 50, "OFF"},
                      ValueCase{"RadioStation", 15, "HARBOUR FM"}, ValueCase{"RadarMode", 32, "MAP AND BLIPS"},
                      ValueCase{"Speakers", 45, "STEREO"}, ValueCase{"ScreenMode", 43, "640 X 480 X 32"},
                      ValueCase{"AudioHardware", 44, "DSOUND3D SOFTWARE EMULATION"},
                      ValueCase{"NoValueForChangeMenu", 4, ""}, ValueCase{"NoValueForASlider", 13, ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ValueTest, AValueWhoseTextIsMissingIsNotDrawn)
{
    const auto texts = qm::fixtures::LayoutTextMap({{"TNEW", "New"}, {"FEM_ON", "On"}});
    // Of On and Off only On exists here, so it is used. When neither exists the result is nullopt
    // and not an empty string.
    EXPECT_EQ(qm::ValueText(10, texts), std::optional<std::string>("On")); // the one there is
    EXPECT_EQ(qm::ValueText(15, texts), std::nullopt);
    EXPECT_EQ(qm::ValueText(10, qm::fixtures::LayoutTextMap({})), std::nullopt);
}

// Exactly the on/off and choice options show a value, and exactly the six
// volume, distance and speed rows a slider, of every function code.
TEST(ValueTest, OnlyTheOptionFunctionsShowAValueAndOnlyTheSliderFunctionsASlider)
{
    // The onOff codes all lie within values; the remaining five, 15, 32, 43, 44 and 45, show texts
    // of their own. No code is in both values and sliders.
    const std::set<std::uint16_t> values = {7, 8, 9, 10, 11, 15, 31, 32, 33, 37, 39, 43, 44, 45, 49, 50};
    const std::set<std::uint16_t> onOff = {7, 8, 9, 10, 11, 31, 33, 37, 39, 49, 50};
    const std::set<std::uint16_t> sliders = {12, 13, 14, 51, 52, 53};
    const auto texts = qm::fixtures::LayoutTextMap(kTexts);
    // The counter has 32 bits because a 16-bit one would wrap from 65535 to 0 and the loop would
    // never end.
    for (std::uint32_t f = 0; f <= 0xFFFF; ++f) {
        const auto function = static_cast<std::uint16_t>(f);
        const std::optional<std::string> value = qm::ValueText(function, texts);
        // ASSERT ends the test at the first wrong code, which avoids thousands of repeated
        // failures.
        ASSERT_EQ(value.has_value(), values.count(function) == 1) << "function " << f;
        if (onOff.count(function) == 1) {
            EXPECT_EQ(value, std::optional<std::string>("Off")) << "function " << f; // the wider of On and Off
        }
        ASSERT_EQ(qm::SliderTop(function).has_value(), sliders.count(function) == 1) << "function " << f;
    }
}

struct SliderCase {
    const char* name;
    std::uint16_t function;
    // Bound to the function and not to the row, so different functions may share a place: 12 and
    // 13 both stand at 70, 14 and 51 both at 99.
    double top;
};

void PrintTo(const SliderCase& c, std::ostream* os)
{
    *os << c.name;
}

class SliderTest : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderTest, StandsAtItsOwnFixedPlace)
{
    const MenuLayout layout = Layout({MakeItem("TNEW", GetParam().function, 0, 0, 40, 300, 1)});
    const std::vector<DrawnShape> slider = Shapes(layout, ShapePart::Slider, 0);
    ASSERT_EQ(slider.size(), 1u);
    EXPECT_DOUBLE_EQ(slider[0].box.left, 500);
    // 500 + 100 ends at 600, the right edge that the values have too.
    EXPECT_DOUBLE_EQ(slider[0].box.width, 100);
    EXPECT_DOUBLE_EQ(slider[0].box.top, GetParam().top); // not the row's 300
    EXPECT_DOUBLE_EQ(slider[0].box.height, 25);
    EXPECT_DOUBLE_EQ(slider[0].shadowX, 2); // 27 tall with its shadow
    EXPECT_DOUBLE_EQ(slider[0].shadowY, 2);
    EXPECT_TRUE(Shapes(layout, ShapePart::Value, 0).empty());
}

INSTANTIATE_TEST_SUITE_P(Functions, SliderTest,
                         ::testing::Values(SliderCase{"Brightness", 12, 70}, SliderCase{"DrawDistance", 51, 99},
                                           SliderCase{"MusicVolume", 13, 70}, SliderCase{"EffectsVolume", 14, 99},
                                           SliderCase{"MouseSensitivity", 52, 170}, SliderCase{"Mp3Boost", 53, 128}),
                         [](const auto& row) { return std::string(row.param.name); });

// --- what is not drawn ----------------------------------------------------------------------------

TEST(NotDrawnTest, MenusTwentyOneAndThirtyAreNotLaidOut)
{
    for (const int menu : {21, 30}) {
        // The menu has a title with a text, a row that could be drawn and a key without a text.
        // Any of the three would show up below if it were still laid out.
        const MenuLayout layout =
            Layout({MakeItem("TNEW", 4, 0, 0, 320, 150, 3), MakeItem("TNOTEXT", 4, 0, 0, 0, 0, 3)}, "TSTART", menu);
        EXPECT_TRUE(layout.ownScreen) << menu;
        ASSERT_EQ(layout.shapes.size(), 1u) << menu;
        EXPECT_EQ(layout.shapes[0].part, ShapePart::Logo) << menu;
        EXPECT_EQ(layout.rows[0].drawing, qm::RowDrawing::OwnScreen) << menu;
        EXPECT_TRUE(layout.standIns.empty()) << menu;
    }
    // 20 and 31, the neighbours on the outer sides, are laid out as usual.
    EXPECT_FALSE(Layout({}, "", 20).ownScreen);
    EXPECT_FALSE(Layout({}, "", 31).ownScreen);
}

TEST(NotDrawnTest, AKeyTheFileLacksDrawsNothingAndStandsInAsItsKey)
{
    // The two rows at 0, 0 follow from Y 150, so the missing text would stand at 179 and the empty
    // one at 208.
    const MenuLayout layout = Layout({MakeItem("TNEW", 4, 0, 0, 320, 150, 3), MakeItem("TNOTEXT", 4, 0, 0, 0, 0, 3),
                                      MakeItem("TEMPTY", 0, 0, 0, 0, 0, 3)});
    EXPECT_TRUE(Shapes(layout, ShapePart::Item, 1).empty());
    EXPECT_EQ(layout.rows[1].drawing, qm::RowDrawing::NoText);
    EXPECT_EQ(layout.rows[2].drawing, qm::RowDrawing::NothingToDraw); // there, but empty
    ASSERT_EQ(layout.standIns.size(), 2u);
    EXPECT_EQ(layout.standIns[0].text, "[TNOTEXT]");
    EXPECT_DOUBLE_EQ(layout.standIns[0].box.top, 179); // where it would stand
    EXPECT_EQ(layout.standIns[1].slot, 2);
    EXPECT_EQ(layout.rows[0].drawing, qm::RowDrawing::Drawn);
}

// --- what the preview says of a place --------------------------------------------------------------

TEST(DescribePlaceTest, NamesThePlaceTheGameGivesAndWhy)
{
    // Three chained rows with the alignments Center, Auto and Right. The third has parameter 5,
    // which makes it a save slot with FEM_SL4 as its text.
    const std::vector<qm::MenuItemRecord> items = {MakeItem("TNEW", 4, 0, 1, 320, 170, 3),
                                                   MakeItem("TLOAD", 4, 0, 2, 0, 0, 0),
                                                   MakeItem("TOPTS", 4, 5, 2, 0, 0, 2)};
    const MenuLayout layout = Layout(items);
    EXPECT_EQ(qm::DescribePlace(0, items[0], layout.rows[0]), "Item 1 (TNEW) at 320, 170, Center");
    // The record still says 0, 0, so the place has to come from the row laid out. Slots count from
    // 0 and the words from 1: slot 1 is item 2, placed below item 1.
    EXPECT_EQ(qm::DescribePlace(1, items[1], layout.rows[1]),
              "Item 2 (TLOAD) at 320, 199, Auto, centred\nX 0, Y 0: placed 29 below item 1");
    EXPECT_EQ(qm::DescribePlace(2, items[2], layout.rows[2]),
              "Item 3 (TOPTS) at 320, 228, Right, drawn as Left in a save slot\nX 0, Y 0: placed 29 below item 2\n"
              "A save slot: the game shows the saved game's name, or FEM_SL4 when the slot is empty.");

    const std::vector<qm::MenuItemRecord> first = {MakeItem("TNEW", 4, 0, 1, 0, 0, 9)};
    // The temporary layout lives until the end of this full expression. A reference to its row
    // kept any longer would dangle.
    EXPECT_EQ(qm::DescribePlace(0, first[0], Layout(first).rows[0]),
              "Item 1 (TNEW) at 320, 100, alignment 9, centred\nX 0, Y 0: placed where the rows start, 320, 100");
    const std::vector<qm::MenuItemRecord> label = {MakeItem("TPARA", 1, 0, 0, 320, 300, 3)};
    // The stored 320, 300 must not appear in the text, because the paragraph's place is fixed.
    EXPECT_EQ(qm::DescribePlace(0, label[0], Layout(label).rows[0]),
              "Item 1 (TPARA), a Label: the menu's paragraph, from 100, 97\nIts X, Y and alignment are not used.");
}

} // namespace
