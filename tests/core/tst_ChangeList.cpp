// The change list: the original, the file and the menu on screen, one
// line per field, with the state of each line.

#include "ExeBuilder.h"
#include "editor/ChangeList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace qm;

// Texts answers for the key M07I02 and the expected lines below spell out menu 07, so this index,
// that key and those strings must change together.
constexpr int kMenu = 7;

MenuTableBytes SampleTable()
{
    MenuTableBytes table{};
    for (int n = 0; n < kMenuCount; ++n)
        table[static_cast<std::size_t>(n)] = fixtures::SampleMenu(n).Encode();
    return table;
}

// Resolves one key, the third item of menu 7, and gives an empty string for the rest. The expected
// lines still name that item by its key, so "Resume" must not turn up in them.
std::string Texts(const TextKey& key)
{
    return key.Name() == "M07I02" ? "Resume" : std::string();
}

// Target Menu of menu 7's third item in each version: original, file, screen.
struct StateCase {
    const char* name;
    int original;
    int file;
    int screen;
    // Holds one state at most: the test reads states[0], and takes an empty vector to mean that no
    // menu is listed at all.
    std::vector<ChangeState> states; // empty: no line
    std::string text;
};

void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChangeListStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(ChangeListStates, OneLineWithTheStateOfTheField)
{
    const StateCase& c = GetParam();
    MenuTableBytes original = SampleTable();
    // Takes the table by value and returns the changed copy, so the caller's table stays as it
    // was.
    auto withTarget = [](MenuTableBytes table, int target) {
        MenuScreenRecord record = MenuScreenRecord::Decode(table[kMenu].data());
        record.items[2].targetMenu = static_cast<std::uint8_t>(target);
        table[kMenu] = record.Encode();
        return table;
    };
    // The original gets its target first because file and screen are built from it; they can then
    // differ from it in the target menu alone.
    original = withTarget(original, c.original);
    const MenuTableBytes file = withTarget(original, c.file);
    const MenuTableBytes screen = withTarget(original, c.screen);

    const std::vector<ChangedMenu> menus = ListChanges(original, file, ScreenRecord{kMenu, screen[kMenu]}, Texts);
    if (c.states.empty()) {
        EXPECT_TRUE(menus.empty());
        return;
    }
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].menu, kMenu);
    EXPECT_EQ(menus[0].label, "Menu 07 MENU07");
    ASSERT_EQ(menus[0].lines.size(), 1u);
    const ChangeLine& line = menus[0].lines[0];
    EXPECT_EQ(line.state, c.states[0]);
    // Slots count from 0 while the text counts items from 1, so slot 2 is item 3.
    EXPECT_EQ(line.change.field.slot, 2);
    EXPECT_EQ(line.change.field.kind, FieldKind::TargetMenu);
    EXPECT_EQ(line.text, c.text);
}

// The first number in a line is the original. With 8, 15, 20 the line shows 8 -> 20 and adds the
// saved 15. With 8, 15, 8 the screen equals the original, so the line shows the file's 15 and
// marks the return.
INSTANTIATE_TEST_SUITE_P(
    AllStates, ChangeListStates,
    ::testing::Values(
        StateCase{"same_everywhere", 8, 8, 8, {}, ""},
        StateCase{"saved", 8, 15, 15, {ChangeState::Saved}, "Menu 07 MENU07, item 3 (M07I02): Target Menu 8 -> 15"},
        StateCase{"unsaved",
                  8,
                  8,
                  20,
                  {ChangeState::Unsaved},
                  "Menu 07 MENU07, item 3 (M07I02): Target Menu 8 -> 20 [unsaved]"},
        StateCase{"saved_then_unsaved_again",
                  8,
                  15,
                  20,
                  {ChangeState::Unsaved},
                  "Menu 07 MENU07, item 3 (M07I02): Target Menu 8 -> 20 [unsaved; saved: 15]"},
        StateCase{"saved_then_put_back_unsaved",
                  8,
                  15,
                  8,
                  {ChangeState::UnsavedBack},
                  "Menu 07 MENU07, item 3 (M07I02): Target Menu 8 -> 15 [unsaved: back to the original]"}),
    [](const ::testing::TestParamInfo<StateCase>& row) { return std::string(row.param.name); });

TEST(ChangeList, GroupsByMenuInTableOrderAndFieldsInByteOrder)
{
    const MenuTableBytes original = SampleTable();
    MenuTableBytes file = original;
    MenuScreenRecord m3 = MenuScreenRecord::Decode(file[3].data());
    // The item field is edited before the header field, yet ParentMenu is expected first: the
    // order must follow the record, not the edits.
    m3.items[1].y = 999;
    m3.header.parentMenu = 9;
    file[3] = m3.Encode();
    MenuScreenRecord m20 = MenuScreenRecord::Decode(file[20].data());
    m20.header.textKey = TextKey::FromName("NEWTITLE");
    file[20] = m20.Encode();
    // The menu on screen, 12, has an unsaved edit; menu 3's saved changes show as they are in the file.
    MenuScreenRecord m12 = MenuScreenRecord::Decode(original[12].data());
    // This edit goes into neither table, just into the screen record, which is why its line must
    // be Unsaved.
    m12.items[0].x = 1;

    const std::vector<ChangedMenu> menus = ListChanges(original, file, ScreenRecord{12, m12.Encode()});
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0].menu, 3);
    ASSERT_EQ(menus[0].lines.size(), 2u);
    EXPECT_EQ(menus[0].lines[0].change.field.kind, FieldKind::ParentMenu);
    EXPECT_EQ(menus[0].lines[1].change.field.kind, FieldKind::Y);
    EXPECT_EQ(menus[1].menu, 12);
    EXPECT_EQ(menus[1].lines[0].state, ChangeState::Unsaved);
    EXPECT_EQ(menus[2].menu, 20);
    EXPECT_EQ(menus[2].label, "Menu 20 NEWTITLE");
    EXPECT_EQ(menus[2].lines[0].text, "Menu 20: title MENU20 -> NEWTITLE");
}

TEST(ChangeList, EveryFieldOfEveryMenuChangedListsThemAll)
{
    const MenuTableBytes original = SampleTable();
    MenuTableBytes file{};
    // The count below holds only if no field of a sample record already has the value that 0x41
    // bytes give it; such a field would drop out of the list.
    for (RecordBytes& record : file)
        record.fill(0x41);
    const std::vector<ChangedMenu> menus = ListChanges(original, file, std::nullopt);
    ASSERT_EQ(menus.size(), static_cast<std::size_t>(kMenuCount));
    for (const ChangedMenu& menu : menus)
        EXPECT_EQ(menu.lines.size(), kRecordFieldCount) << menu.label;
}

} // namespace
