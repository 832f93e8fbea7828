// The undo history on its own: the order of steps, the steps dropped by a new
// one, the clean mark and the limit on the number of steps.

#include "editor/MenuHistory.h"

#include <gtest/gtest.h>

#include <string>

using qm::MenuHistory;
using qm::MenuState;

namespace {

// A state told apart by its Parent Menu text.
MenuState StateNamed(const std::string& name)
{
    MenuState state;
    state.parentMenuText = name;
    return state;
}

// Undo and Redo return an empty optional when there is no step to take; a fixed text lets that be
// compared like a name.
std::string NameOf(const std::optional<MenuState>& state)
{
    return state ? state->parentMenuText : std::string("(none)");
}

// A history at state "0" with steps "1" .. "count" done, each labelled by its number.
MenuHistory HistoryOf(int count)
{
    MenuHistory history;
    history.Reset(StateNamed("0"));
    // Step k leads from state k - 1 to state k, so a state's name equals the number of steps done.
    // With count 0 the history is merely reset.
    for (int k = 1; k <= count; ++k)
        history.Push(std::to_string(k), StateNamed(std::to_string(k - 1)), StateNamed(std::to_string(k)));
    return history;
}

} // namespace

TEST(MenuHistoryTest, UndoAndRedoWalkTheStepsInOrder)
{
    MenuHistory history = HistoryOf(3);
    // The label belongs to the step Undo would take back, not to the state it leads to, which is
    // 2.
    EXPECT_EQ(history.UndoLabel(), "3");
    EXPECT_EQ(history.RedoLabel(), "");
    EXPECT_EQ(NameOf(history.Undo()), "2");
    EXPECT_EQ(NameOf(history.Undo()), "1");
    // In state 1, step 1 can be undone and step 2 redone.
    EXPECT_EQ(history.UndoLabel(), "1");
    EXPECT_EQ(history.RedoLabel(), "2");
    EXPECT_EQ(NameOf(history.Redo()), "2");
    EXPECT_EQ(NameOf(history.Undo()), "1");
    EXPECT_EQ(NameOf(history.Undo()), "0");
    EXPECT_FALSE(history.CanUndo());
    // At the start Undo returns nothing and leaves the state at 0, and the steps ahead can still
    // be redone.
    EXPECT_EQ(NameOf(history.Undo()), "(none)");
    EXPECT_EQ(history.Current().parentMenuText, "0");
    EXPECT_EQ(NameOf(history.Redo()), "1");
    EXPECT_EQ(NameOf(history.Redo()), "2");
    EXPECT_EQ(NameOf(history.Redo()), "3");
    EXPECT_EQ(NameOf(history.Redo()), "(none)");
}

TEST(MenuHistoryTest, ANewStepDropsTheStepsUndone)
{
    MenuHistory history = HistoryOf(3);
    (void)history.Undo();
    (void)history.Undo();
    // Pushed in state 1 with steps 2 and 3 undone: both are dropped, which leaves step 1 and x.
    history.Push("x", StateNamed("1"), StateNamed("x"));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.StepCount(), 2U);
    EXPECT_EQ(NameOf(history.Undo()), "1");
    EXPECT_EQ(NameOf(history.Redo()), "x");
}

TEST(MenuHistoryTest, TheCleanMarkFollowsTheSavedPoint)
{
    MenuHistory history = HistoryOf(0);
    // A state given to Reset counts as saved, without a call to MarkSaved.
    EXPECT_TRUE(history.AtCleanMark());
    history.Push("1", StateNamed("0"), StateNamed("1"));
    EXPECT_FALSE(history.AtCleanMark());
    (void)history.Undo();
    EXPECT_TRUE(history.AtCleanMark());
    (void)history.Redo();
    // The state passed in takes the place of state 1 in the history, and the step back to 0
    // remains.
    history.MarkSaved(StateNamed("1 as read back"));
    EXPECT_TRUE(history.AtCleanMark());
    EXPECT_EQ(NameOf(history.Undo()), "0");
    EXPECT_FALSE(history.AtCleanMark());
    // Redo shows the saved state as it was read back.
    EXPECT_EQ(NameOf(history.Redo()), "1 as read back");
    EXPECT_TRUE(history.AtCleanMark());
}

TEST(MenuHistoryTest, SavingInTheMiddleLeadsBothWaysFromTheSavedState)
{
    MenuHistory history = HistoryOf(2);
    (void)history.Undo();
    // Replaces state 1, which lies between two steps. Undoing step 2 must now lead to the saved
    // state and not to the old 1.
    history.MarkSaved(StateNamed("saved"));
    EXPECT_EQ(NameOf(history.Redo()), "2");
    EXPECT_EQ(NameOf(history.Undo()), "saved");
    EXPECT_TRUE(history.AtCleanMark());
}

TEST(MenuHistoryTest, ASavedPointAmongTheDroppedStepsCannotBeReachedAgain)
{
    MenuHistory history = HistoryOf(2);
    history.MarkSaved(StateNamed("2"));
    (void)history.Undo();
    (void)history.Undo();
    // Drops steps 1 and 2, and with them the saved state 2. A mark kept as a bare position would
    // match again one step after x, in a state that was never saved.
    history.Push("x", StateNamed("0"), StateNamed("x"));
    EXPECT_FALSE(history.AtCleanMark());
    (void)history.Undo();
    EXPECT_FALSE(history.AtCleanMark()) << "state 0 is not the one in the file";
}

TEST(MenuHistoryTest, TheOldestStepGoesAtTheLimitAndTheCleanMarkMovesWithIt)
{
    MenuHistory history = HistoryOf(0);
    const auto limit = static_cast<int>(MenuHistory::kMaxSteps);
    for (int k = 1; k <= limit; ++k)
        history.Push(std::to_string(k), StateNamed(std::to_string(k - 1)), StateNamed(std::to_string(k)));
    history.MarkSaved(StateNamed(std::to_string(limit)));
    // One step too many: step 1 goes, and the others move down by one place.
    history.Push("over", StateNamed(std::to_string(limit)), StateNamed("over"));
    EXPECT_EQ(history.StepCount(), MenuHistory::kMaxSteps);
    EXPECT_EQ(NameOf(history.Undo()), std::to_string(limit));
    // The mark must move down as well, or it would point at the state called over instead of the
    // saved one.
    EXPECT_TRUE(history.AtCleanMark());
    // Goes back as far as the history allows. State 0 can no longer be reached, because the step
    // that led back to it is gone.
    while (history.CanUndo())
        (void)history.Undo();
    EXPECT_EQ(history.Current().parentMenuText, "1") << "step 1 was the oldest and went";
    EXPECT_FALSE(history.AtCleanMark());
}

TEST(MenuHistoryTest, ResetForgetsEverything)
{
    MenuHistory history = HistoryOf(3);
    (void)history.Undo();
    // One of three steps is undone, so there is something to undo and something to redo, and both
    // must go.
    history.Reset(StateNamed("new"));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(history.AtCleanMark());
    EXPECT_EQ(history.Current().parentMenuText, "new");
}
