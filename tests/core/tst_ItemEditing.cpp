// Apply, Add, Delete, Up, Down and the two GO buttons on the in-memory menu.

#include "EditorFixture.h"

#include <filesystem>

using qm::Control;
using qm::MenuItemRecord;
using qm::fixtures::MakeItem;
using qm::fixtures::MakeMenu;

// Shared base of the suites below. A test puts records into exe and keys into gxt, opens the
// files, plays the user through view and then calls the matching handler on state. Results are
// read from the slots, from the lists and messages in view, and from Changed.
class ItemEditingTest : public EditorFixture {
protected:
    // Shows menu n with the given items; the GXT file knows "NEWKEY" too.
    void OpenMenu(int n, const std::vector<MenuItemRecord>& items)
    {
        // Record and key are put in place before Open, and the menu is shown last. Menu 5 gets the
        // name "MENU05".
        exe.SetMenu(n, MakeMenu("MENU" + qm::TwoDigitNumber(static_cast<std::uint64_t>(n)), 0, 0, items));
        gxt.Add("NEWKEY", "New text");
        Open();
        state.ShowMenu(n, false);
    }

    // Fills every item control but stores nothing; the caller still has to call ApplyItem or
    // AddItem. Numbers are passed as text so that a test can type "$1D" or "abc", while function
    // and alignment are list indexes.
    void FillFields(const std::string& key, int function, const std::string& parameter, const std::string& target,
                    const std::string& x, const std::string& y, int alignment)
    {
        view.UserSelect(Control::ItemKeyList, KeyLine(key));
        view.UserSelect(Control::FunctionList, function);
        view.UserType(Control::ParameterField, parameter);
        view.UserType(Control::TargetMenuField, target);
        view.UserType(Control::XField, x);
        view.UserType(Control::YField, y);
        view.UserSelect(Control::AlignmentList, alignment);
    }

    // Setting the selection is followed by the click handler, which loads item p into the fields.
    // Tests that edit only some fields rely on the others coming from there.
    void SelectItem(int p)
    {
        view.UserSelect(Control::ItemList, p);
        state.ItemListClicked();
    }

    // k is a slot number in the record. It matches the list position of the same item only as long
    // as no empty slot lies before it.
    [[nodiscard]] const MenuItemRecord& Slot(int k) const { return state.ItemSlots()[static_cast<std::size_t>(k)]; }

    // Numbers differ from item to item, so a value taken from the wrong slot shows up in a
    // comparison.
    const std::vector<MenuItemRecord> three{MakeItem("M05I00", 1, 1, 1, 10, 10, 1),
                                            MakeItem("M05I01", 2, 2, 2, 20, 20, 2),
                                            MakeItem("M05I02", 3, 3, 3, 30, 30, 3)};
};

TEST_F(ItemEditingTest, ApplyEnablingFollowsTextReadiness)
{
    OpenMenu(5, three);
    // Typing offers Apply but is not yet a change to the menu; Changed stays false until something
    // is stored.
    view.UserType(Control::XField, "77");
    state.ItemFieldChanged();
    EXPECT_TRUE(view.Enabled(Control::ApplyButton));
    EXPECT_FALSE(state.Changed());

    SelectItem(1);
    EXPECT_FALSE(view.Enabled(Control::ApplyButton));

#ifndef _WIN32 // on Windows no program can delete the GXT file the editor holds open
    // With the GXT file gone, an edit must no longer offer Apply, even though the item itself is
    // still in memory.
    std::filesystem::remove(gxtPath);
    view.UserSelect(Control::FunctionList, 4);
    state.ItemFieldChanged();
    EXPECT_FALSE(view.Enabled(Control::ApplyButton));
#endif
}

// Picking a key is only a pending edit: its text and the Apply button follow at once, but Changed
// waits until the key is stored.
TEST_F(ItemEditingTest, ChoosingAnItemKeyShowsItsTextAndOffersApply)
{
    OpenMenu(5, three);
    view.UserSelect(Control::ItemKeyList, KeyLine("NEWKEY"));
    state.ItemKeyChosen();
    EXPECT_EQ(view.Shown(Control::ItemText), "New text");
    EXPECT_TRUE(view.Enabled(Control::ApplyButton));
    EXPECT_FALSE(state.Changed());
}

TEST_F(ItemEditingTest, ApplyStoresEveryFieldIntoTheSelectedSlot)
{
    OpenMenu(5, three);
    SelectItem(1);
    FillFields("NEWKEY", 40, "300", "$1D", "-1", "480", 3);
    state.ItemFieldChanged();
    state.ApplyItem();

    // Parameter and target keep 8 bits and x and y keep 16, so the typed 300 is stored as 300 -
    // 256 = 44 and -1 in x as 65535. The neighbours must stay equal to their originals, and the
    // list must show the new key without losing its selection.
    EXPECT_EQ(Slot(1), MakeItem("NEWKEY", 40, 44, 29, 65535, 480, 3));
    EXPECT_EQ(Slot(0), three[0]);
    EXPECT_EQ(Slot(2), three[2]);
    EXPECT_EQ(view.Entries(Control::ItemList), (std::vector<std::string>{"M05I00", "NEWKEY", "M05I02"}));
    EXPECT_EQ(view.Selection(Control::ItemList), 1);
    EXPECT_TRUE(state.Changed());
    EXPECT_FALSE(view.Enabled(Control::ApplyButton));
    EXPECT_TRUE(view.messages.empty());
}

struct StoredNumberCase {
    const char* name;
    Control field;
    const char* typed;
    // A negative marker cannot clash with a real result, since stored numbers are unsigned: a
    // typed -1 is expected as 255 or 65535.
    int stored; // -1: the message and nothing stored for this field
};

void PrintTo(const StoredNumberCase& c, std::ostream* os)
{
    *os << c.name << ": \"" << c.typed << "\" in " << qm::ToString(c.field);
}

// Uses WithParamInterface because TestWithParam would add a second ::testing::Test base beside the
// one from the fixture.
class StoredNumberTest : public ItemEditingTest, public ::testing::WithParamInterface<StoredNumberCase> {};

TEST_P(StoredNumberTest, TypedNumbersKeepTheirLowBits)
{
    OpenMenu(5, three);
    SelectItem(0);
    view.UserType(GetParam().field, GetParam().typed);
    state.ApplyItem();
    const MenuItemRecord& slot = Slot(0);
    int actual = 0;
    switch (GetParam().field) {
    case Control::ParameterField:
        actual = slot.parameter;
        break;
    case Control::TargetMenuField:
        actual = slot.targetMenu;
        break;
    case Control::XField:
        actual = slot.x;
        break;
    // Stands for YField, so rows may use only the four number fields.
    default:
        actual = slot.y;
        break;
    }
    if (GetParam().stored < 0) {
        EXPECT_EQ(view.messages, (std::vector<std::string>{"You entered a wrong value!"}));
    } else {
        EXPECT_TRUE(view.messages.empty());
        EXPECT_EQ(actual, GetParam().stored);
    }
}

// High bits are dropped without a message: 70000 - 65536 leaves 4464 in x, and 0x10000 leaves 0.
// The message appears only for text that is no number, which includes empty text and a trailing
// blank.
INSTANTIATE_TEST_SUITE_P(Fields, StoredNumberTest,
                         ::testing::Values(StoredNumberCase{"Parameter300", Control::ParameterField, "300", 44},
                                           StoredNumberCase{"ParameterMinus1", Control::ParameterField, "-1", 255},
                                           StoredNumberCase{"ParameterHexFF", Control::ParameterField, "$FF", 255},
                                           StoredNumberCase{"TargetLeadingBlank", Control::TargetMenuField, "  7", 7},
                                           StoredNumberCase{"TargetTrailingBlank", Control::TargetMenuField, "7 ", -1},
                                           StoredNumberCase{"XMinus1", Control::XField, "-1", 65535},
                                           StoredNumberCase{"X70000", Control::XField, "70000", 4464},
                                           StoredNumberCase{"XHex", Control::XField, "0x10000", 0},
                                           StoredNumberCase{"YEmpty", Control::YField, "", -1},
                                           StoredNumberCase{"YLetters", Control::YField, "abc", -1}),
                         [](const auto& row) { return std::string(row.param.name); });

// Apply is not all or nothing. Key, function, parameter and target are stored before x is read, so
// "abc" in x leaves those four new and x, y and alignment old. The list already shows the new key,
// yet Changed stays false and Apply stays enabled for another try.
TEST_F(ItemEditingTest, ApplyFailingInXKeepsTheFieldsTakenBeforeIt)
{
    OpenMenu(5, three);
    SelectItem(2);
    FillFields("NEWKEY", 7, "9", "11", "abc", "99", 0);
    state.ItemFieldChanged();
    state.ApplyItem();

    EXPECT_EQ(view.messages, (std::vector<std::string>{"You entered a wrong value!"}));
    const MenuItemRecord& slot = Slot(2);
    EXPECT_EQ(slot.textKey.Name(), "NEWKEY");
    EXPECT_EQ(slot.function, 7);
    EXPECT_EQ(slot.parameter, 9);
    EXPECT_EQ(slot.targetMenu, 11);
    EXPECT_EQ(slot.x, 30);
    EXPECT_EQ(slot.y, 30);
    EXPECT_EQ(slot.alignment, 3);
    EXPECT_EQ(view.Entries(Control::ItemList)[2], "NEWKEY");
    EXPECT_TRUE(view.Enabled(Control::ApplyButton));
    EXPECT_FALSE(state.Changed());
}

// A missing key counts as a wrong value and leaves the slot alone. Without a selected item there
// is no slot to write to, so Apply returns without a message.
TEST_F(ItemEditingTest, ApplyWithoutKeyOrSelection)
{
    OpenMenu(5, three);
    view.UserSelect(Control::ItemKeyList, -1);
    state.ApplyItem();
    EXPECT_EQ(view.messages, (std::vector<std::string>{"You entered a wrong value!"}));
    EXPECT_EQ(Slot(0), three[0]);

    // Messages pile up in view, so the first one must go before the second half can check for
    // none.
    view.messages.clear();
    view.UserSelect(Control::ItemList, -1);
    state.ApplyItem();
    EXPECT_TRUE(view.messages.empty());
    EXPECT_FALSE(state.Changed());
}

TEST_F(ItemEditingTest, ListsWithoutSelectionKeepCodesTheyCannotShow)
{
    OpenMenu(5, {MakeItem("M05I00", 60, 1, 1, 1, 1, 7)});
    // Function 60 and alignment 7 have no entry in their lists. The rest of the test means
    // something only while both lists are without a selection, hence the ASSERTs.
    ASSERT_EQ(view.Selection(Control::FunctionList), -1);
    ASSERT_EQ(view.Selection(Control::AlignmentList), -1);
    view.UserType(Control::ParameterField, "2");
    // A selection of -1 means "keep the code", so changing just the parameter must not overwrite
    // function or alignment.
    state.ApplyItem();
    EXPECT_EQ(Slot(0).function, 60);
    EXPECT_EQ(Slot(0).alignment, 7);
    EXPECT_EQ(Slot(0).parameter, 2);

    // Add takes them from the item on screen.
    state.AddItem();
    EXPECT_EQ(Slot(1).function, 60);
    EXPECT_EQ(Slot(1).alignment, 7);

    // A pick in the list is stored as its index.
    view.UserSelect(Control::FunctionList, 5);
    view.UserSelect(Control::AlignmentList, 2);
    state.ApplyItem();
    EXPECT_EQ(Slot(1).function, 5);
    EXPECT_EQ(Slot(1).alignment, 2);
}

TEST_F(ItemEditingTest, AddAppendsTheFieldsAndShowsTheNewItem)
{
    OpenMenu(5, three);
    SelectItem(1);
    view.UserSelect(Control::ItemKeyList, KeyLine("NEWKEY"));
    view.UserType(Control::XField, "300");
    state.AddItem();

    // Key and x were edited; the other values are those SelectItem(1) loaded. The caption counts
    // from 1, so slot 3 is shown as item 4.
    EXPECT_EQ(Slot(3), MakeItem("NEWKEY", 2, 2, 2, 300, 20, 2));
    EXPECT_EQ(view.Entries(Control::ItemList).back(), "NEWKEY");
    EXPECT_EQ(view.Selection(Control::ItemList), 3);
    EXPECT_EQ(view.Shown(Control::ItemGroup), " Menu Item 4 ");
    EXPECT_EQ(view.Shown(Control::ItemText), "New text");
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(Slot(1), three[1]);
}

TEST_F(ItemEditingTest, AddUpToTwelveItemsThenTheLimitMessage)
{
    // Eleven items leave room for exactly one more, so the first Add succeeds and the second meets
    // the limit.
    OpenMenu(5, std::vector<MenuItemRecord>(11, MakeItem("M05I00", 1)));
    state.AddItem();
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.EntryCount(Control::ItemList), 12);
    EXPECT_EQ(view.Shown(Control::ItemGroup), " Menu Item 12 ");

    // A copy of all slots, to prove that the refused Add altered none of them.
    const auto before = state.ItemSlots();
    state.AddItem();
    EXPECT_EQ(view.messages, (std::vector<std::string>{"There can't be more than 12 menu items!"}));
    EXPECT_EQ(view.EntryCount(Control::ItemList), 12);
    EXPECT_EQ(state.ItemSlots(), before);
}

TEST_F(ItemEditingTest, FailedAddZeroesTheNewSlotAndLeavesTheList)
{
    exe.SetMenu(5, MakeMenu("MENU05", 0, 0, three));
    Open();
    state.ShowMenu(5, false);
    view.UserType(Control::YField, "x");
    state.AddItem();
    EXPECT_EQ(view.messages, (std::vector<std::string>{"You entered a wrong value!"}));
    // Unlike Apply, a failed Add keeps no partial result: only y was wrong, yet the whole new slot
    // must equal an empty record and the list must not grow.
    EXPECT_EQ(Slot(3), MenuItemRecord{});
    EXPECT_EQ(view.EntryCount(Control::ItemList), 3);
    EXPECT_FALSE(state.Changed());
}

TEST_F(ItemEditingTest, AddIntoARecordWithAGapOverwritesTheSlotAfterTheListedOnes)
{
    qm::MenuScreenRecord record = MakeMenu("MENU05", 0, 0, three);
    // Leaves slot 3 empty between filled ones. The list skips the gap, so its entry 3 reads M05I04
    // although that item lives in slot 4.
    record.items[4] = MakeItem("M05I04", 9, 9, 9, 9, 9, 1);
    exe.SetMenu(5, record);
    gxt.Add("NEWKEY", "New text");
    Open();
    state.ShowMenu(5, false);
    EXPECT_EQ(view.Entries(Control::ItemList), (std::vector<std::string>{"M05I00", "M05I01", "M05I02", "M05I04"}));

    // Position 3 stands for the empty slot 3.
    SelectItem(3);
    EXPECT_EQ(view.Shown(Control::ItemText), "");
    EXPECT_EQ(view.Selection(Control::ItemKeyList), -1);

    // Add writes slot 4, the slot after the four listed positions.
    view.UserSelect(Control::ItemKeyList, KeyLine("NEWKEY"));
    // The new slot number is the count of listed entries, here 4, so M05I04 is replaced and the
    // gap in slot 3 remains.
    state.AddItem();
    EXPECT_EQ(Slot(4).textKey.Name(), "NEWKEY");
    EXPECT_EQ(Slot(3), MenuItemRecord{});
    EXPECT_EQ(view.EntryCount(Control::ItemList), 5);
}

struct DeleteCase {
    const char* name;
    int position;
    std::vector<std::string> remaining;
    // Position selected after the delete. It stays the same, where the following item has moved
    // in, unless the last item went; then it is one less.
    int shown;
};

void PrintTo(const DeleteCase& c, std::ostream* os)
{
    *os << c.name << ": item " << c.position;
}

class DeleteTest : public ItemEditingTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteTest, ClosesTheGapAndZeroesTheTail)
{
    OpenMenu(5, three);
    SelectItem(GetParam().position);
    state.DeleteItem();

    EXPECT_EQ(view.Entries(Control::ItemList), GetParam().remaining);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(Slot(k).textKey.Name(), GetParam().remaining[static_cast<std::size_t>(k)]);
    // Moving the later items up must not leave a second copy of the last one behind, so every slot
    // from 2 on has to be empty.
    for (int k = 2; k < qm::kItemSlots; ++k)
        EXPECT_EQ(Slot(k), MenuItemRecord{}) << "slot " << k;
    EXPECT_EQ(view.Selection(Control::ItemList), GetParam().shown);
    EXPECT_TRUE(state.Changed());
}

INSTANTIATE_TEST_SUITE_P(Positions, DeleteTest,
                         ::testing::Values(DeleteCase{"First", 0, {"M05I01", "M05I02"}, 0},
                                           DeleteCase{"Middle", 1, {"M05I00", "M05I02"}, 1},
                                           DeleteCase{"Last", 2, {"M05I00", "M05I01"}, 1}),
                         [](const auto& row) { return std::string(row.param.name); });

// A menu keeps at least one item: the call leaves the list as it is and does not mark the menu as
// changed.
TEST_F(ItemEditingTest, TheLastRemainingItemCannotBeDeleted)
{
    OpenMenu(5, {three[0]});
    state.DeleteItem();
    EXPECT_EQ(view.EntryCount(Control::ItemList), 1);
    EXPECT_FALSE(state.Changed());
}

TEST_F(ItemEditingTest, UpAndDownSwapNeighboursAndFollowTheItem)
{
    OpenMenu(5, three);
    SelectItem(1);
    state.MoveItemUp();
    EXPECT_EQ(view.Entries(Control::ItemList), (std::vector<std::string>{"M05I01", "M05I00", "M05I02"}));
    EXPECT_EQ(Slot(0), three[1]);
    EXPECT_EQ(Slot(1), three[0]);
    EXPECT_EQ(view.Selection(Control::ItemList), 0);
    EXPECT_EQ(view.Shown(Control::ItemGroup), " Menu Item 1 ");
    EXPECT_TRUE(state.Changed());

    // Selection travels with the moved item, so two calls in a row carry M05I01 from position 0 to
    // 2 without selecting it again.
    state.MoveItemDown();
    state.MoveItemDown();
    EXPECT_EQ(view.Entries(Control::ItemList), (std::vector<std::string>{"M05I00", "M05I02", "M05I01"}));
    EXPECT_EQ(view.Selection(Control::ItemList), 2);
}

// At either end there is no neighbour to swap with. Changed must stay false too, because a move
// that did nothing leaves nothing to save.
TEST_F(ItemEditingTest, UpAtTheTopAndDownAtTheBottomDoNothing)
{
    OpenMenu(5, three);
    const auto before = state.ItemSlots();
    SelectItem(0);
    state.MoveItemUp();
    SelectItem(2);
    state.MoveItemDown();
    EXPECT_EQ(state.ItemSlots(), before);
    EXPECT_FALSE(state.Changed());
}

struct GoCase {
    const char* name;
    const char* typed;
    int shown; // -1: the message; -2: nothing happens
};

void PrintTo(const GoCase& c, std::ostream* os)
{
    *os << c.name << ": \"" << c.typed << '"';
}

class GoTest : public ItemEditingTest, public ::testing::WithParamInterface<GoCase> {};

TEST_P(GoTest, BothGoButtonsReadTheirFieldAsTyped)
{
    for (Control field : {Control::TargetMenuField, Control::ParentMenuField}) {
        view = FakeView();
        view.onEditChange = [this] { state.ItemFieldChanged(); };
        view.onUserEdit = [this](Control control) { state.ControlEdited(control); };
        Open();
        state.ShowMenu(3, false);
        view.UserType(field, GetParam().typed);
        state.GoToMenu(field);
        if (GetParam().shown >= 0) {
            EXPECT_EQ(state.CurrentMenu(), GetParam().shown) << qm::ToString(field);
            EXPECT_TRUE(view.messages.empty());
        } else {
            EXPECT_EQ(state.CurrentMenu(), 3);
            EXPECT_EQ(view.messages.size(), GetParam().shown == -1 ? 1u : 0u) << qm::ToString(field);
        }
        state.CloseFiles();
    }
}

// The target is read by the same rules as other numbers, so 29, $1D and " 29" lead to the same
// menu. Zero is a valid menu and must not be taken for an empty field.
INSTANTIATE_TEST_SUITE_P(Texts, GoTest,
                         ::testing::Values(GoCase{"Decimal", "29", 29}, GoCase{"Hex", "$1D", 29},
                                           GoCase{"LeadingBlank", " 29", 29}, GoCase{"TrailingBlank", "29 ", -1},
                                           GoCase{"OutOfRange", "40", -2}, GoCase{"Negative", "-1", -2},
                                           GoCase{"Empty", "", -1}, GoCase{"Zero", "0", 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ItemEditingTest, GoWithPendingEditsOffersToSaveFirst)
{
    OpenMenu(5, three);
    // Serves only to leave an unsaved change behind.
    state.AddItem();
    ASSERT_TRUE(state.Changed());
    view.UserType(Control::TargetMenuField, "7");
    // Scripts the reply to the coming question. Declining the save must still lead on to menu 7.
    view.answers = {false};
    state.GoToMenu(Control::TargetMenuField);
    // An ASSERT, because the next line indexes the list and needs an entry in it.
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0].text, "Would you like to save the changes made to menu 5?");
    EXPECT_EQ(state.CurrentMenu(), 7);
}

TEST_F(ItemEditingTest, EditAddMoveDeleteSaveAndReopenGivesExactlyTheExpectedRecord)
{
    OpenMenu(5, three);
    // Baseline for ExpectOnlyRecordChanged, so it has to be read before the save.
    const std::string before = ExeBytes();

    SelectItem(0);
    FillFields("NEWKEY", 23, "1", "2", "1000", "5", 3);
    state.ApplyItem(); // slot 0 edited
    FillFields("M05I02", 34, "$FF", "-1", "320", "140", 1);
    state.AddItem();    // slot 3 added
    state.MoveItemUp(); // to position 2
    SelectItem(1);
    state.DeleteItem(); // M05I01 removed
    state.SaveSelectedMenu();

    // After Add the slots hold NEWKEY, M05I01, the old M05I02 and the new M05I02. Up swaps the
    // last two, and deleting position 1 closes the gap, which puts the new M05I02 ahead of the old
    // one. Its $FF and -1 both end up as 255.
    qm::MenuScreenRecord expected =
        MakeMenu("MENU05", 0, 0,
                 {MakeItem("NEWKEY", 23, 1, 2, 1000, 5, 3), MakeItem("M05I02", 34, 255, 255, 320, 140, 1), three[2]});
    ExpectOnlyRecordChanged(before, 5, expected);

    // Closing and opening again makes the list come from the saved file instead of the editor's
    // memory. The two equal names are different items, as a key may be used more than once.
    state.CloseFiles();
    state.SetExePath(exePath);
    state.CurrentSettings().gxtPath = gxtPath;
    state.OpenFiles();
    state.ShowMenu(5, false);
    EXPECT_EQ(view.Entries(Control::ItemList), (std::vector<std::string>{"NEWKEY", "M05I02", "M05I02"}));
}
