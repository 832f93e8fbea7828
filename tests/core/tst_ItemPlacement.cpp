// Choosing and placing items from the menu preview: a click does what an
// item list click does, a drag and the arrow keys only change the X and Y
// fields, and Apply stores them.

#include "EditorFixture.h"

using qm::Control;
using qm::MenuItemRecord;
using qm::fixtures::MakeItem;
using qm::fixtures::MakeMenu;

// Drives the editor state through the fixture's view. A test opens a menu, picks an item or types
// into the X and Y fields, then calls ChooseItem, PlaceItem, NudgeItem or PlaceBelowItemBefore. It
// then reads the outcome in two places: the field texts and Apply button, which show the pending
// edit, and ItemSlots and Changed, which show what is stored. Placing may touch only the first;
// ApplyItem carries the fields over to the second.
class ItemPlacementTest : public EditorFixture {
protected:
    // Menu 5 with three items on screen, the first one shown.
    void OpenThree()
    {
        // The menu goes into the exe before Open, and ShowMenu comes last. The second editor below
        // repeats these steps in the same order, so that both start alike.
        exe.SetMenu(5, MakeMenu("MENU05", 0, 0, three));
        Open();
        state.ShowMenu(5, false);
    }

    // Reads what the field shows now, which can differ from the stored item until Apply.
    [[nodiscard]] std::string Field(Control c) { return view.texts[c]; }

    // Every item has its own X and its own Y, so a field's text alone tells which item is shown.
    // The tests also compare ItemSlots with these records to see that nothing was stored.
    const std::vector<MenuItemRecord> three{MakeItem("M05I00", 1, 1, 1, 320, 100, 3),
                                            MakeItem("M05I01", 2, 2, 2, 60, 130, 1),
                                            MakeItem("M05I02", 3, 3, 3, 580, 160, 2)};
};

TEST_F(ItemPlacementTest, ChoosingAnItemIsAnItemListClick)
{
    // The same edits, then a click in the list on one editor and a click in
    // the preview on another: both windows end up the same.
    struct SecondEditor : EditorFixture {
        // GoogleTest leaves TestBody pure virtual, so the fixture can only be created by hand with
        // an override. The framework does not call SetUp or TearDown on such an object.
        void TestBody() override {}
    } other;
    other.exe.SetMenu(5, MakeMenu("MENU05", 0, 0, three));
    other.Open();
    other.state.ShowMenu(5, false);
    OpenThree();
    // The casts give both pointers one type, without which the braced list could not be deduced.
    for (EditorFixture* editor : {static_cast<EditorFixture*>(this), static_cast<EditorFixture*>(&other)}) {
        // The unsaved 999 is there to be lost: choosing another item must replace it.
        editor->view.UserType(Control::XField, "999");
        editor->state.ItemFieldChanged();
        // Apply has to be on here, or finding it off at the end would prove nothing about the
        // choice.
        ASSERT_TRUE(editor->view.Enabled(Control::ApplyButton));
    }

    // A user's click is two steps, the selection and then its handler; ChooseItem has to do the
    // work of both.
    other.view.UserSelect(Control::ItemList, 2);
    other.state.ItemListClicked();
    state.ChooseItem(2);

    for (int i = 0; i < qm::kControlCount; ++i) {
        const auto c = static_cast<Control>(i);
        // Entries and selection are compared for list controls only; visibility and the enabled
        // state are compared for every control.
        if (qm::IsList(c)) {
            EXPECT_EQ(view.Entries(c), other.view.Entries(c)) << qm::ToString(c);
            EXPECT_EQ(view.Selection(c), other.view.Selection(c)) << qm::ToString(c);
        }
        EXPECT_EQ(view.Shown(c), other.view.Shown(c)) << qm::ToString(c);
        EXPECT_EQ(view.Enabled(c), other.view.Enabled(c)) << qm::ToString(c);
    }
    // Two editors that both ignored the choice would also match, so these lines pin the result
    // itself: the third item's X, with the typed 999 gone.
    EXPECT_EQ(Field(Control::XField), "580");
    EXPECT_EQ(view.Selection(Control::ItemList), 2);
    EXPECT_FALSE(view.Enabled(Control::ApplyButton));
    EXPECT_FALSE(state.Changed());
}

TEST_F(ItemPlacementTest, ChoosingAPositionTheListLacksDoesNothing)
{
    OpenThree();
    // 999 differs from the stored 320, so reloading the shown item would be noticed even though
    // the selection stays 0.
    view.UserType(Control::XField, "999");
    // Valid positions are 0 to 2, so -1 and 3 lie just outside either end.
    for (const int p : {-1, 3, 11, 12}) {
        state.ChooseItem(p);
        EXPECT_EQ(view.Selection(Control::ItemList), 0) << p;
        EXPECT_EQ(Field(Control::XField), "999") << p;
    }
    // With the files closed even position 0 is missing, and the list has no selection.
    state.CloseFiles();
    state.ChooseItem(0);
    EXPECT_EQ(view.Selection(Control::ItemList), -1);
}

// One drag: the position given to PlaceItem, which may be fractional or out of range, and the
// texts the fields must then show. The name becomes part of the test's name, so it must be unique
// and made of letters and digits.
struct PlaceCase {
    const char* name;
    double x;
    double y;
    const char* fieldX;
    const char* fieldY;
};

// GoogleTest finds this through the argument's type and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlaceItemTest : public ItemPlacementTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceItemTest, DragFillsTheFieldsAndEnablesApplyOnly)
{
    OpenThree();
    // Item 1 stands at 60, 130, which none of the cases expects, so each drag has to change both
    // fields.
    state.ChooseItem(1);
    // Counted after ChooseItem, so that only changes made by the drag are measured.
    const std::size_t changesBefore = view.editChanges.size();

    state.PlaceItem(GetParam().x, GetParam().y);

    EXPECT_EQ(Field(Control::XField), GetParam().fieldX);
    EXPECT_EQ(Field(Control::YField), GetParam().fieldY);
    EXPECT_GT(view.editChanges.size(), changesBefore); // as typed: the fields' change events ran
    EXPECT_TRUE(view.Enabled(Control::ApplyButton));
    EXPECT_FALSE(state.Changed());
    EXPECT_EQ(state.ItemSlots()[1], three[1]); // nothing stored
    EXPECT_EQ(state.TypedPosition(), (qm::ItemPosition{static_cast<std::uint16_t>(std::stoi(GetParam().fieldX)),
                                                       static_cast<std::uint16_t>(std::stoi(GetParam().fieldY))}));

    state.ApplyItem();
    EXPECT_EQ(state.ItemSlots()[1].x, std::stoi(GetParam().fieldX));
    EXPECT_EQ(state.ItemSlots()[1].y, std::stoi(GetParam().fieldY));
    // Apply must leave the alignment as it was when only the position was edited.
    EXPECT_EQ(state.ItemSlots()[1].alignment, three[1].alignment);
    EXPECT_TRUE(state.Changed());
}

// Positions are rounded to the nearest whole number and held within 0 to 65535: 56.6 gives 57, -10
// gives 0 and 70000 gives 65535.
INSTANTIATE_TEST_SUITE_P(Positions, PlaceItemTest,
                         ::testing::Values(PlaceCase{"Rounded", 123.4, 56.6, "123", "57"},
                                           PlaceCase{"HeldAtZero", -10.0, -0.4, "0", "0"},
                                           PlaceCase{"HeldAtTheTop", 70000.0, 65535.2, "65535", "65535"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ItemPlacementTest, DragWithoutTextsLeavesApplyDisabled)
{
    OpenThree();
    state.CurrentSettings().gxtPath = dir.Path("moved.gxt"); // no texts from now on
    state.PlaceItem(200, 200);
    EXPECT_EQ(Field(Control::XField), "200");
    EXPECT_FALSE(view.Enabled(Control::ApplyButton));
}

TEST_F(ItemPlacementTest, ArrowKeysMoveTheFieldsFromWhatTheyHold)
{
    OpenThree(); // item 1 shown: 320, 100
    state.NudgeItem(1, 0);
    EXPECT_EQ(Field(Control::XField), "321");
    // 100 - 8 = 92; X keeps the 321 of the nudge before, since nudges add up in the fields.
    state.NudgeItem(0, -8);
    EXPECT_EQ(Field(Control::YField), "92");
    EXPECT_TRUE(view.Enabled(Control::ApplyButton));
    EXPECT_EQ(state.ItemSlots()[0], three[0]);

    // From a typed number, in its stored form: -1 is 65535.
    view.UserType(Control::XField, "-1");
    view.UserType(Control::YField, "$4");
    // Both ends hold instead of wrapping: 65535 + 8 stays 65535, and hexadecimal $4 less 8 stays
    // 0.
    state.NudgeItem(8, -8);
    EXPECT_EQ(Field(Control::XField), "65535");
    EXPECT_EQ(Field(Control::YField), "0");

    // A field without a number: nothing moves.
    view.UserType(Control::XField, "abc");
    // Y holds a valid 0 and could move to 1, but one unreadable field stops both.
    state.NudgeItem(1, 1);
    EXPECT_EQ(Field(Control::XField), "abc");
    EXPECT_EQ(Field(Control::YField), "0");
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(ItemPlacementTest, ArrowKeysNeedASelectedItemAndOpenFiles)
{
    Open();
    state.ShowMenu(0, false); // menu 0 has no items: nothing selected
    ASSERT_EQ(view.Selection(Control::ItemList), -1);
    const std::string x = Field(Control::XField);
    state.NudgeItem(1, 0);
    EXPECT_EQ(Field(Control::XField), x);

    state.PlaceBelowItemBefore();
    EXPECT_EQ(Field(Control::XField), x);

    state.CloseFiles();
    state.NudgeItem(1, 0);
    // Without open files none of the three calls may write into the emptied fields.
    state.PlaceItem(5, 5);
    state.PlaceBelowItemBefore();
    EXPECT_EQ(Field(Control::XField), "");
    EXPECT_EQ(Field(Control::YField), "");
}

TEST_F(ItemPlacementTest, TypedPositionIsWhatApplyWouldStore)
{
    OpenThree();
    EXPECT_EQ(state.TypedPosition(), (qm::ItemPosition{320, 100}));
    // A leading space is accepted, and 70000 - 65536 = 4464.
    view.UserType(Control::XField, " 70000"); // low 16 bits: 4464
    view.UserType(Control::YField, "$1D");
    EXPECT_EQ(state.TypedPosition(), (qm::ItemPosition{4464, 29}));
    // A trailing space makes the text no number, and then the whole position is missing although X
    // is still valid.
    view.UserType(Control::YField, "29 ");
    EXPECT_EQ(state.TypedPosition(), std::nullopt);
}

TEST_F(ItemPlacementTest, PlaceBelowTheItemBeforeSetsZeroAsIfTyped)
{
    OpenThree();
    state.ChooseItem(2); // 580, 160
    const std::size_t changesBefore = view.editChanges.size();
    state.PlaceBelowItemBefore();
    EXPECT_EQ(Field(Control::XField), "0");
    EXPECT_EQ(Field(Control::YField), "0");
    EXPECT_GT(view.editChanges.size(), changesBefore); // as typed
    EXPECT_TRUE(view.Enabled(Control::ApplyButton));
    EXPECT_EQ(state.ItemSlots()[2], three[2]); // nothing stored until Apply
    state.ApplyItem();
    EXPECT_EQ(state.ItemSlots()[2].x, 0);
    EXPECT_EQ(state.ItemSlots()[2].y, 0);
    EXPECT_EQ(state.ItemSlots()[2].alignment, three[2].alignment);
    EXPECT_TRUE(state.Changed());
}

TEST_F(ItemPlacementTest, ArrowKeysMoveAnItemAtZeroFromWhereTheGamePutsIt)
{
    OpenThree();
    state.ChooseItem(2);
    // The fields hold 0, 0, but the nudge starts from where the item stands: 130 + 29 = 159, and
    // one more is 160.
    state.PlaceBelowItemBefore(); // stands 29 below item 2: 60, 159
    state.NudgeItem(0, 1);
    EXPECT_EQ(Field(Control::XField), "60");
    EXPECT_EQ(Field(Control::YField), "160");

    // The first item at zero starts where the rows start.
    state.ChooseItem(0);
    view.UserType(Control::XField, "0");
    view.UserType(Control::YField, "0");
    // Counting from the typed zero would give 0; 312 is 320 - 8. Y is filled in with 100 too,
    // although this key moves only X.
    state.NudgeItem(-8, 0);
    EXPECT_EQ(Field(Control::XField), "312");
    EXPECT_EQ(Field(Control::YField), "100");
}
