// Undo and redo of the menu on screen through the editor: each operation as
// a step, the header texts as shown, the clean mark across Save Menu, and
// the history dropped when the menu on screen goes.

#include "EditorFixture.h"

#include <functional>

using qm::Control;
using qm::MenuState;

// Drives the editor as the window would: a test changes the fake view, then calls the handler that
// the window would call for it.
class MenuUndoTest : public EditorFixture {
protected:
    // Opens the files and shows menu 5 (five items "M05I00" .. "M05I04").
    void OpenMenu5()
    {
        // The key has to be there before the files are opened, so that the header test can choose
        // it from the list of keys.
        gxt.Add("NEWKEY", "New text");
        Open();
        state.ShowMenu(5, false);
    }

    // Counts from 0, while the step labels count from 1: SelectItem(2) goes with "Delete item 3".
    // Selecting in the view alone does not tell the editor, hence the second call.
    void SelectItem(int p)
    {
        view.UserSelect(Control::ItemList, p);
        state.ItemListClicked();
    }

    // What the window shows of the menu, beyond MenuState: the item list and
    // the fields of the selected item.
    struct Shown {
        // Held by value, so a snapshot stays as it was while the editor goes on.
        MenuState state;
        std::vector<std::string> items;
        std::string menuText, itemGroup, x;
        // Compares field by field; a field added to Shown but not here would go unchecked in every
        // test that compares screens.
        bool operator==(const Shown& o) const
        {
            return state == o.state && items == o.items && menuText == o.menuText && itemGroup == o.itemGroup &&
                   x == o.x;
        }
    };
    [[nodiscard]] Shown Screen()
    {
        return Shown{state.MenuStateOnScreen(), view.Entries(Control::ItemList), view.Shown(Control::MenuText),
                     view.Shown(Control::ItemGroup), view.Shown(Control::XField)};
    }
};

// One operation with the label that both Undo and Redo must show for it.
struct OperationCase {
    const char* name;
    // Types what the operation needs into the fields of item 3 (selected), then runs it.
    std::function<void(FakeView&, qm::EditorState&)> run;
    const char* label;
};

class OperationUndoTest : public MenuUndoTest, public ::testing::WithParamInterface<OperationCase> {};

// The same round trip for each operation: run it, undo it, redo it, and compare the full screen at
// both ends.
TEST_P(OperationUndoTest, UndoShowsTheMenuBeforeAndRedoAfter)
{
    OpenMenu5();
    SelectItem(2);
    // Taken after the selection, so that undo must bring back the selected item's fields as well
    // as the list. Selecting is not a step, as CanUndo() shows.
    const Shown before = Screen();
    EXPECT_FALSE(state.CanUndo());

    GetParam().run(view, state);
    const Shown after = Screen();
    // Stops here if nothing changed, as the comparisons after undo and redo would then hold
    // without proving anything.
    ASSERT_FALSE(after == before) << "the operation changed nothing";
    EXPECT_TRUE(state.Changed());
    EXPECT_TRUE(state.CanUndo());
    EXPECT_EQ(state.UndoLabel(), GetParam().label);

    state.Undo();
    EXPECT_TRUE(Screen() == before);
    EXPECT_FALSE(state.Changed()) << "back at the state in the file";
    // The fields show the item as it is stored again, so there is nothing to apply.
    EXPECT_FALSE(view.Enabled(Control::ApplyButton));
    EXPECT_FALSE(state.CanUndo());
    EXPECT_TRUE(state.CanRedo());
    EXPECT_EQ(state.RedoLabel(), GetParam().label);

    state.Redo();
    EXPECT_TRUE(Screen() == after);
    EXPECT_TRUE(state.Changed());
    EXPECT_FALSE(state.CanRedo());
    EXPECT_EQ(state.RedoLabel(), "");
}

// Labels name the position before the operation, counted from 1. An added item goes behind the
// five that are there, hence item 6, even though item 3 is selected.
INSTANTIATE_TEST_SUITE_P(
    Operations, OperationUndoTest,
    ::testing::Values(OperationCase{"Apply",
                                    [](FakeView& v, qm::EditorState& s) {
                                        v.UserType(Control::XField, "444");
                                        s.ItemFieldChanged();
                                        s.ApplyItem();
                                    },
                                    "Apply item 3"},
                      OperationCase{"Add",
                                    [](FakeView& v, qm::EditorState& s) {
                                        v.UserType(Control::YField, "99");
                                        s.AddItem();
                                    },
                                    "Add item 6"},
                      OperationCase{"Delete", [](FakeView&, qm::EditorState& s) { s.DeleteItem(); }, "Delete item 3"},
                      OperationCase{"Up", [](FakeView&, qm::EditorState& s) { s.MoveItemUp(); }, "Move item 3 up"},
                      OperationCase{"Down", [](FakeView&, qm::EditorState& s) { s.MoveItemDown(); },
                                    "Move item 3 down"}),
    [](const ::testing::TestParamInfo<OperationCase>& row) { return std::string(row.param.name); });

TEST_F(MenuUndoTest, ASequenceIsUndoneStepByStepAndRedoneInOrder)
{
    OpenMenu5();
    // seen[k] is the screen after k steps, with seen[0] the menu as opened.
    std::vector<Shown> seen{Screen()};
    SelectItem(1);
    // Item 2 moves to place 3 and stays selected, so the next step deletes item 3. The selection
    // then rests on the item that moved up into that place, which is why the last label reads
    // "Apply item 3".
    state.MoveItemDown();
    seen.push_back(Screen());
    state.DeleteItem();
    seen.push_back(Screen());
    view.UserType(Control::XField, "12");
    state.ApplyItem();
    seen.push_back(Screen());
    EXPECT_EQ(state.UndoLabel(), "Apply item 3");

    // Three undos lead from seen[3] back to seen[0]. Only the items are compared, because seen[0]
    // was taken before item 2 was selected and the fields follow the selection. The counter is
    // signed so that the loop can end below 0.
    for (int k = 2; k >= 0; --k) {
        state.Undo();
        EXPECT_EQ(Screen().items, seen[static_cast<std::size_t>(k)].items) << "after undo to " << k;
        EXPECT_EQ(Screen().state.items, seen[static_cast<std::size_t>(k)].state.items) << "after undo to " << k;
    }
    EXPECT_FALSE(state.Changed());
    EXPECT_EQ(state.RedoLabel(), "Move item 2 down");
    for (std::size_t k = 1; k <= 3; ++k) {
        state.Redo();
        // On the way forward the whole screen must match, selected item's fields included.
        EXPECT_TRUE(Screen() == seen[k]) << "after redo to " << k;
    }
    // A new step after undos drops the steps undone.
    state.Undo();
    // The undo has just made "Apply item 3" available for redo; a new step branches off, and that
    // redo would no longer fit the menu.
    state.MoveItemUp();
    EXPECT_FALSE(state.CanRedo());
}

// Saving moves the clean mark to the present state and adds no step. Changed() then says whether
// the screen differs from the file, not whether anything was done.
TEST_F(MenuUndoTest, SaveKeepsTheHistoryAndMarksTheStateInTheFile)
{
    OpenMenu5();
    const std::string original = RecordInFile(5);
    SelectItem(1);
    state.DeleteItem();
    state.SaveSelectedMenu();
    const std::string saved = RecordInFile(5);
    // Without a real difference in the record, the later comparison with the original would prove
    // nothing.
    ASSERT_NE(saved, original);
    EXPECT_FALSE(state.Changed());
    EXPECT_EQ(state.UndoLabel(), "Delete item 2");

    state.Undo();
    EXPECT_TRUE(state.Changed()) << "the file holds the state after the step";
    EXPECT_EQ(view.Entries(Control::ItemList).size(), 5U);
    state.Redo();
    EXPECT_FALSE(state.Changed()) << "back at the saved state";

    // Saving in the middle of the history: the deletion is undone, the five items are written, and
    // the step can still be redone afterwards.
    state.Undo();
    state.SaveSelectedMenu();
    // Byte for byte the first record, so delete, save, undo and save lose nothing.
    EXPECT_EQ(RecordInFile(5), original);
    EXPECT_FALSE(state.Changed());
    state.Redo();
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(view.Entries(Control::ItemList).size(), 4U);
}

TEST_F(MenuUndoTest, HeaderEditsAreUndoneFirstAndComeBackExactlyWithRedo)
{
    OpenMenu5();
    const Shown shown = Screen();
    // The key is chosen through a list handler, the two typed fields through HeaderKeyPressed();
    // all three edits end up in one step.
    view.UserSelect(Control::MenuKeyList, KeyLine("NEWKEY"));
    state.MenuKeyChosen();
    view.UserType(Control::ParentMenuField, "$1x"); // no number yet
    view.UserType(Control::UnknownField, " 7 ");
    state.HeaderKeyPressed();
    EXPECT_TRUE(state.Changed());
    EXPECT_FALSE(state.CanRedo());
    // The edits can be undone before any operation or save has closed them into a step.
    EXPECT_EQ(state.UndoLabel(), "Edit menu header");
    const Shown edited = Screen();

    state.Undo();
    EXPECT_TRUE(Screen() == shown);
    EXPECT_EQ(view.Shown(Control::MenuText), shown.menuText);
    EXPECT_FALSE(state.Changed());
    EXPECT_EQ(state.RedoLabel(), "Edit menu header");

    state.Redo();
    EXPECT_TRUE(Screen() == edited);
    // The text comes back as typed, unfinished number and spaces included; a history that kept
    // parsed values could not restore "$1x".
    EXPECT_EQ(view.Shown(Control::ParentMenuField), "$1x");
    EXPECT_EQ(view.Shown(Control::UnknownField), " 7 ");
    EXPECT_EQ(view.Selection(Control::MenuKeyList), KeyLine("NEWKEY"));
    // The menu's text follows the key, so redo has to refresh it too.
    EXPECT_EQ(view.Shown(Control::MenuText), "New text");
    EXPECT_TRUE(state.Changed());
}

// Edits not yet taken into the history are recorded before the operation, giving two steps: "Edit
// menu header", then "Move item 1 down".
TEST_F(MenuUndoTest, AStepTakesTheHeaderEditsBeforeItAsAStepOfTheirOwn)
{
    OpenMenu5();
    const std::string parent = view.Shown(Control::ParentMenuField);
    view.UserType(Control::ParentMenuField, "abc");
    state.HeaderKeyPressed();
    SelectItem(0);
    state.MoveItemDown();
    EXPECT_EQ(state.UndoLabel(), "Move item 1 down");

    state.Undo();
    EXPECT_EQ(view.Shown(Control::ParentMenuField), "abc") << "the header edits stay with the step before";
    EXPECT_EQ(state.UndoLabel(), "Edit menu header");
    // The second undo takes back the typing itself, and with it the history is empty.
    state.Undo();
    EXPECT_EQ(view.Shown(Control::ParentMenuField), parent);
    EXPECT_FALSE(state.CanUndo());
}

// "$1D" is hexadecimal, 1 * 16 + 13 = 29, and the save shows it again in decimal.
TEST_F(MenuUndoTest, SaveTakesHeaderEditsSoThatUndoReachesTheStateBefore)
{
    OpenMenu5();
    const std::string parent = view.Shown(Control::ParentMenuField);
    view.UserType(Control::ParentMenuField, "$1D");
    state.HeaderKeyPressed();
    state.SaveSelectedMenu();
    EXPECT_EQ(view.Shown(Control::ParentMenuField), "29") << "shown as read back";
    EXPECT_FALSE(state.Changed());
    state.Undo();
    EXPECT_EQ(view.Shown(Control::ParentMenuField), parent);
    // The file holds 29 by now, so the parent menu it was opened with counts as a change.
    EXPECT_TRUE(state.Changed());
    state.Redo();
    // Redo leads to the state as saved, "29" and not the typed "$1D", and so to the clean mark.
    EXPECT_EQ(view.Shown(Control::ParentMenuField), "29");
    EXPECT_FALSE(state.Changed());
}

// Header and items are replaced together and undone together, under the label that the caller
// passes in.
TEST_F(MenuUndoTest, ReplaceMenuOnScreenIsOneStep)
{
    OpenMenu5();
    const Shown before = Screen();
    qm::MenuScreenRecord record;
    record.header.textKey = qm::TextKey::FromName("MENU07");
    record.header.parentMenu = -3;
    record.items[0] = qm::fixtures::MakeItem("M07I00", 1, 2, 3, 40, 50, 1);
    // An item whose key is unlike the sample names must still be listed under that key and keep
    // its slot unchanged.
    record.items[1] = qm::fixtures::MakeItem("NOSUCH", 1, 2, 3, 40, 50, 1);
    state.ReplaceMenuOnScreen(MenuState::FromRecord(record), "Revert");

    EXPECT_EQ(view.Selection(Control::MenuKeyList), KeyLine("MENU07"));
    EXPECT_EQ(view.Shown(Control::ParentMenuField), "-3");
    EXPECT_EQ(view.Entries(Control::ItemList), (std::vector<std::string>{"M07I00", "NOSUCH"}));
    // The first item of the new menu is selected, so the fields show its values, such as 40 for X.
    EXPECT_EQ(view.Selection(Control::ItemList), 0);
    EXPECT_EQ(view.Shown(Control::XField), "40");
    EXPECT_EQ(state.ItemSlots()[1], record.items[1]);
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(state.UndoLabel(), "Revert");

    state.Undo();
    EXPECT_TRUE(Screen() == before);
    EXPECT_FALSE(state.Changed());
}

// The files are never opened here, so each call must do nothing, and do it without a message to
// the user.
TEST_F(MenuUndoTest, NothingToUndoWithoutFiles)
{
    EXPECT_FALSE(state.CanUndo());
    EXPECT_EQ(state.UndoLabel(), "");
    state.Undo();
    state.Redo();
    state.ReplaceMenuOnScreen(MenuState{}, "Revert");
    EXPECT_FALSE(state.CanUndo());
    EXPECT_TRUE(view.messages.empty());
}

// Ways in which the menu on screen goes or is read anew; after each, the old steps would apply to
// a menu that is no longer there.
struct DropCase {
    const char* name;
    std::function<void(FakeView&, qm::EditorState&)> run;
};

class HistoryDropTest : public MenuUndoTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(HistoryDropTest, TheHistoryGoesWithTheMenuOnScreen)
{
    OpenMenu5();
    SelectItem(0);
    state.MoveItemDown();
    state.Undo();
    state.DeleteItem();
    state.Undo();
    // Shows that there is a history to lose before the case runs.
    ASSERT_TRUE(state.CanRedo());
    // Leaves one step to undo and an unsaved change, which is why most of the cases prepare an
    // answer to the question about saving.
    state.MoveItemDown();
    ASSERT_TRUE(state.CanUndo());
    GetParam().run(view, state);
    EXPECT_FALSE(state.CanUndo());
    EXPECT_FALSE(state.CanRedo());
    EXPECT_EQ(state.UndoLabel(), "");
    EXPECT_EQ(state.RedoLabel(), "");
    EXPECT_FALSE(state.Changed());
}

// The answers are queued in the fake view before the command runs, since it asks for them while
// running. Open chooses the same executable again, so even reopening the same file starts a new
// history.
INSTANTIATE_TEST_SUITE_P(
    Drops, HistoryDropTest,
    ::testing::Values(
        DropCase{"AnotherMenu",
                 [](FakeView& v, qm::EditorState& s) {
                     v.answers = {false}; // "Save changes?" No
                     v.UserSelect(Control::MenuList, 6);
                     s.MenuListClicked();
                 }},
        DropCase{"ResetMenu", [](FakeView&, qm::EditorState& s) { s.ResetMenu(); }},
        DropCase{"Open",
                 [](FakeView& v, qm::EditorState& s) {
                     v.executables = {s.ExePath()};
                     v.saveAnswers = {qm::SaveChangesAnswer::Discard};
                     s.OpenCommand();
                 }},
        DropCase{"Close",
                 [](FakeView& v, qm::EditorState& s) {
                     v.saveAnswers = {qm::SaveChangesAnswer::Discard};
                     s.CloseFiles();
                 }},
        DropCase{"ChangeOffset",
                 [](FakeView& v, qm::EditorState& s) {
                     v.inputs = {std::string("2000")};
                     v.saveAnswers = {qm::SaveChangesAnswer::Discard};
                     s.ChangeOffset();
                 }}),
    [](const ::testing::TestParamInfo<DropCase>& row) { return std::string(row.param.name); });
