// The question before File > Open, File > Close and Change Offset drop the
// menu on screen: asked only with unsaved edits, and each answer does what
// it says.

#include "EditorFixture.h"

#include <functional>
#include <tuple>

using qm::Control;
using qm::SaveChangesAnswer;

namespace {

// One row drives two tests, so an action added to the table is checked with each answer and also
// without edits.
struct LeaveAction {
    const char* name;
    // Runs the action; the dialogs it shows before the question are scripted here.
    std::function<void(FakeView&, qm::EditorState&)> run;
    // The action went through.
    std::function<bool(const qm::EditorState&)> done;
};

const LeaveAction kActions[] = {
    {"Open",
     [](FakeView& v, qm::EditorState& s) {
         // The open dialog is answered with the file already open. FilesOpen would therefore be
         // true even if nothing happened, and the change from menu 5 to menu 29 is what proves the
         // reopening.
         v.executables = {s.ExePath()};
         s.OpenCommand();
     },
     // Opened afresh: menu 29 on screen.
     [](const qm::EditorState& s) { return s.FilesOpen() && s.CurrentMenu() == 29; }},
    {"Close", [](FakeView&, qm::EditorState& s) { s.CloseFiles(); },
     [](const qm::EditorState& s) { return !s.FilesOpen(); }},
    {"ChangeOffset",
     [](FakeView& v, qm::EditorState& s) {
         // Has to differ from kOffset, because entering the current offset ends the command before
         // the question. Going through also closes the files, as the check below expects.
         v.inputs = {std::string("2000")};
         s.ChangeOffset();
     },
     [](const qm::EditorState& s) { return !s.FilesOpen() && s.CurrentSettings().menuOffset == 2000; }},
};

// SaveFails is no separate answer in the dialog: the user picks Save and the write then fails.
enum class Reply { Save, SaveFails, Discard, Cancel };

const char* NameOf(Reply reply)
{
    switch (reply) {
    case Reply::Save:
        return "Save";
    case Reply::SaveFails:
        return "SaveFails";
    case Reply::Discard:
        return "Discard";
    case Reply::Cancel:
        return "Cancel";
    }
    // Reached only by a value outside the enumerators, and keeps a return on that path too.
    return "?";
}

} // namespace

class LeaveQuestionTest : public EditorFixture {
protected:
    // Menu 5 on screen with item 2 deleted and not saved.
    void OpenWithADeletedItem()
    {
        Open();
        state.ShowMenu(5, false);
        // Read before the edit, so it holds the bytes that must still be in the file after
        // Discard, Cancel or a failed save.
        original = RecordInFile(5);
        // List indexes count from 0, so 1 selects item 2, the one named later in the undo label.
        view.UserSelect(Control::ItemList, 1);
        state.ItemListClicked();
        state.DeleteItem();
        // A fatal assertion needs a function returning void, so this helper cannot be made to
        // return a value while it stays here.
        ASSERT_TRUE(state.Changed());
    }

    std::string original;
};

// The parameter comes through WithParamInterface because the fixture already brings the test base
// class; TestWithParam would bring a second one.
class LeaveAnswerTest : public LeaveQuestionTest,
                        public ::testing::WithParamInterface<std::tuple<LeaveAction, Reply>> {};

TEST_P(LeaveAnswerTest, EachAnswerDoesWhatItSays)
{
    const auto& [action, reply] = GetParam();
    OpenWithADeletedItem();
    view.saveAnswers = {reply == Reply::Save || reply == Reply::SaveFails ? SaveChangesAnswer::Save
                        : reply == Reply::Discard                         ? SaveChangesAnswer::Discard
                                                                          : SaveChangesAnswer::Cancel};
    // Set after the menu was opened and edited, so the failure can hit nothing but the save under
    // test.
    fs.failWrites = reply == Reply::SaveFails;

    // A failed write must leave the action as an exception. If it were swallowed, the action could
    // go on and drop the unsaved edit.
    if (reply == Reply::SaveFails)
        EXPECT_ANY_THROW(action.run(view, state));
    else
        action.run(view, state);

    // Compares the whole list, so asking twice, or about another menu, fails as well.
    EXPECT_EQ(view.saveQuestions, std::vector<int>{5});
    const bool goesOn = reply == Reply::Save || reply == Reply::Discard;
    EXPECT_EQ(action.done(state), goesOn);
    if (reply == Reply::Save)
        EXPECT_NE(RecordInFile(5), original) << "the deleted item was saved";
    else
        EXPECT_EQ(RecordInFile(5), original);
    // Cancel and SaveFails share these checks: a failed save must leave the editor just as if the
    // user had stayed.
    if (!goesOn) {
        // Everything as it was: the menu, its edit, its history and the offset.
        EXPECT_EQ(state.CurrentMenu(), 5);
        EXPECT_TRUE(state.Changed());
        EXPECT_EQ(view.Entries(Control::ItemList).size(), 4U);
        EXPECT_EQ(state.UndoLabel(), "Delete item 2");
        EXPECT_EQ(state.CurrentSettings().menuOffset, kOffset);
    }
}

// Three actions times four replies give twelve tests, with names such as OpenSaveFails. GoogleTest
// requires these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(ActionsAndAnswers, LeaveAnswerTest,
                         ::testing::Combine(::testing::ValuesIn(kActions),
                                            ::testing::Values(Reply::Save, Reply::SaveFails, Reply::Discard,
                                                              Reply::Cancel)),
                         [](const ::testing::TestParamInfo<std::tuple<LeaveAction, Reply>>& row) {
                             return std::string(std::get<0>(row.param).name) + NameOf(std::get<1>(row.param));
                         });

class LeaveWithoutEditsTest : public LeaveQuestionTest, public ::testing::WithParamInterface<LeaveAction> {};

TEST_P(LeaveWithoutEditsTest, NothingUnsavedAsksNothing)
{
    Open();
    state.ShowMenu(5, false);
    view.UserSelect(Control::ItemList, 1);
    state.ItemListClicked();
    state.MoveItemDown();
    // The edit history is not empty here, yet the record equals the file again. The question must
    // depend on that difference and not on whether something was ever edited.
    state.Undo(); // back at the state in the file
    GetParam().run(view, state);
    EXPECT_TRUE(view.saveQuestions.empty());
    EXPECT_TRUE(GetParam().done(state));
}

INSTANTIATE_TEST_SUITE_P(Actions, LeaveWithoutEditsTest, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<LeaveAction>& row) { return std::string(row.param.name); });

TEST_F(LeaveQuestionTest, ItemFieldsNotAppliedAskAndSaveAppliesThemFirst)
{
    Open();
    state.ShowMenu(5, false);
    view.UserSelect(Control::ItemList, 2);
    state.ItemListClicked();
    // The dollar sign marks a hexadecimal number, so the saved position below is 0x123, which is
    // 291.
    view.UserType(Control::XField, "$123");
    state.ItemFieldChanged();
    // Typed text is not yet an edit of the menu: Changed stays false while the pending flag is
    // set. A question based on Changed alone would lose this input.
    ASSERT_FALSE(state.Changed());
    ASSERT_TRUE(state.ItemEditsPending());
    view.saveAnswers = {SaveChangesAnswer::Save};
    state.CloseFiles();
    EXPECT_EQ(view.saveQuestions, std::vector<int>{5});
    EXPECT_FALSE(state.FilesOpen());
    const std::string record = RecordInFile(5);
    // Decode reads through a pointer into the string, so the record is kept in a named variable
    // first.
    const qm::MenuScreenRecord saved =
        qm::MenuScreenRecord::Decode(reinterpret_cast<const std::uint8_t*>(record.data()));
    EXPECT_EQ(saved.items[2].x, 0x123);
}

TEST_F(LeaveQuestionTest, ItemFieldsThatCannotBeAppliedStopTheSave)
{
    Open();
    state.ShowMenu(5, false);
    const std::string original5 = RecordInFile(5);
    // Not a number, so applying the field fails. Save then has to stop the closing, show the
    // message and keep the typed text for correction, with the file untouched.
    view.UserType(Control::XField, "far");
    state.ItemFieldChanged();
    view.saveAnswers = {SaveChangesAnswer::Save};
    state.CloseFiles();
    EXPECT_TRUE(state.FilesOpen());
    EXPECT_EQ(view.messages, std::vector<std::string>{qm::EditorState::kWrongValue});
    EXPECT_EQ(RecordInFile(5), original5);
    EXPECT_EQ(view.Shown(Control::XField), "far");
}

TEST_F(LeaveQuestionTest, CancelInTheOpenDialogAsksNothing)
{
    OpenWithADeletedItem();
    // An empty optional is the user cancelling the file dialog. The question comes after a file is
    // chosen, so none is asked here.
    view.executables = {std::nullopt};
    state.OpenCommand();
    EXPECT_TRUE(view.saveQuestions.empty());
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(state.CurrentMenu(), 5);
}

TEST_F(LeaveQuestionTest, TheSameOffsetAsksNothing)
{
    OpenWithADeletedItem();
    // Nothing would be dropped by an unchanged offset, so the command ends with the files still
    // open and the edit kept.
    view.inputs = {std::to_string(kOffset)};
    state.ChangeOffset();
    EXPECT_TRUE(view.saveQuestions.empty());
    EXPECT_TRUE(state.FilesOpen());
    EXPECT_TRUE(state.Changed());
}
