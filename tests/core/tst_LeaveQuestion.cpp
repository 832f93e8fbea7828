// The questions before the menu on screen is dropped: "Save changes to menu
// NN?" before File > Open, File > Close and Change Offset, and "Save
// changes?" before another menu is shown (the menu list, GO, the Changes
// window, File > Apply Patch). Asked only with unsaved edits, item fields not
// applied included; each answer does what it says, and a save that fails
// keeps the user on the menu with everything typed.

#include "EditorFixture.h"

#include "FileBytes.h"
#include "patches/MenuPatch.h"
#include "patches/MenuPatchWriter.h"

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

// --- "Save changes?" before another menu is shown ---------------------------------------------

namespace {

class MoveQuestionTest;

// A way to leave menu 5 for another menu, or to read it again.
struct MenuMove {
    const char* name;
    std::function<void(MoveQuestionTest&)> run;
    // The move happened: the other menu is on screen, or the patch is in the file.
    std::function<bool(MoveQuestionTest&)> happened;
};

// What the menu on screen holds that is not in the file.
enum class Edits {
    Changed,        // an item deleted (a step of the history) and Parent Menu retyped
    ItemFieldsOnly, // X-Position typed, not applied: Apply is enabled, `changed` is not set
};

enum class Answer {
    YesSaves, // Yes, and the save is written
    YesFails, // Yes, and a field holds no number: nothing can be saved
    No,
};

const char* NameOf(Edits edits)
{
    return edits == Edits::Changed ? "Changed" : "ItemFieldsOnly";
}

const char* NameOf(Answer answer)
{
    switch (answer) {
    case Answer::YesSaves:
        return "YesSaves";
    case Answer::YesFails:
        return "YesFails";
    case Answer::No:
        return "No";
    }
    return "?";
}

class MoveQuestionTest : public LeaveQuestionTest,
                         public ::testing::WithParamInterface<std::tuple<MenuMove, Edits, Answer>> {
public:
    // Menu 5 on screen with the edits of the row; good says whether they can be saved.
    void EditMenu5(Edits edits, bool good)
    {
        Open();
        state.ShowMenu(5, false);
        original = RecordInFile(5);
        view.UserSelect(Control::ItemList, 1);
        state.ItemListClicked();
        if (edits == Edits::Changed) {
            state.DeleteItem();
            view.UserType(Control::ParentMenuField, good ? "9" : "abc");
            state.HeaderKeyPressed();
            ASSERT_TRUE(state.Changed());
        } else {
            view.UserType(Control::XField, good ? "$123" : "far");
            state.ItemFieldChanged();
            ASSERT_FALSE(state.Changed());
            ASSERT_TRUE(state.ItemEditsPending());
        }
    }

    // A patch that sets Parent Menu of menu 3 to 9.
    std::string WritePatch()
    {
        qm::MenuTableBytes before{};
        for (int n = 0; n < qm::kMenuCount; ++n)
            before[static_cast<std::size_t>(n)] = exe.Menu(n).Encode();
        qm::MenuTableBytes after = before;
        qm::MenuScreenRecord menu3 = exe.Menu(3);
        menu3.header.parentMenu = 9;
        after[3] = menu3.Encode();
        std::string path = dir.Path("other.qmpatch");
        qm::fixtures::WriteBytes(path, qm::MenuPatchText(qm::MakeMenuPatch(kExeSize, kOffset, before, after)));
        return path;
    }

    [[nodiscard]] bool PatchInFile() const { return RecordInFile(3) != Bytes(exe.Menu(3)); }
};

bool OnMenu7(MoveQuestionTest& t)
{
    return t.state.CurrentMenu() == 7;
}

const MenuMove kMoves[] = {
    {"MenuList",
     [](MoveQuestionTest& t) {
         t.view.UserSelect(Control::MenuList, 7);
         t.state.MenuListClicked();
     },
     OnMenu7},
    {"SameMenuAgain",
     [](MoveQuestionTest& t) {
         t.view.UserSelect(Control::MenuList, 5);
         t.state.MenuListClicked();
     },
     [](MoveQuestionTest& t) { return t.state.CurrentMenu() == 5 && !t.state.HasUnsavedEdits(); }},
    {"TargetGo",
     [](MoveQuestionTest& t) {
         t.view.UserType(Control::TargetMenuField, "7");
         t.state.ItemFieldChanged();
         t.state.GoToMenu(Control::TargetMenuField);
     },
     OnMenu7},
    {"ChangesLine", [](MoveQuestionTest& t) { t.state.GoToChange(7, 0); }, OnMenu7},
    {"ApplyPatch",
     [](MoveQuestionTest& t) {
         t.view.patchFiles = {t.WritePatch()};
         t.view.applyAnswers = {true};
         t.state.ApplyPatchCommand();
     },
     [](MoveQuestionTest& t) { return t.PatchInFile(); }},
};

TEST_P(MoveQuestionTest, EachAnswerDoesWhatItSaysAndAFailedSaveKeepsEverything)
{
    const auto& [move, edits, answer] = GetParam();
    EditMenu5(edits, answer != Answer::YesFails);
    view.answers = {answer != Answer::No};

    move.run(*this);

    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0].caption, "Save changes?");
    EXPECT_EQ(view.questions[0].text, "Would you like to save the changes made to menu 5?");
    const std::string record5 = RecordInFile(5);
    const qm::MenuScreenRecord saved =
        qm::MenuScreenRecord::Decode(reinterpret_cast<const std::uint8_t*>(record5.data()));
    switch (answer) {
    case Answer::YesSaves:
        EXPECT_TRUE(move.happened(*this));
        if (edits == Edits::Changed)
            EXPECT_EQ(saved.header.parentMenu, 9);
        else
            EXPECT_EQ(saved.items[1].x, 0x123);
        break;
    case Answer::No:
        EXPECT_TRUE(move.happened(*this));
        EXPECT_EQ(record5, original);
        break;
    case Answer::YesFails:
        // The user said Yes to keep the edits: they stay on screen, with
        // their history, and the move does not happen.
        EXPECT_FALSE(move.happened(*this));
        EXPECT_EQ(record5, original);
        EXPECT_EQ(state.CurrentMenu(), 5);
        EXPECT_EQ(view.Selection(Control::MenuList), 5);
        EXPECT_TRUE(view.patchWindows.empty());
        ASSERT_EQ(view.messages.size(), 1u);
        if (edits == Edits::Changed) {
            EXPECT_EQ(view.messages[0], "Can't save menu 5!\r\nMaybe you entered a wrong value.");
            EXPECT_TRUE(state.Changed());
            EXPECT_EQ(view.Text(Control::ParentMenuField), "abc");
            EXPECT_EQ(view.Entries(Control::ItemList).size(), 4U);
            EXPECT_TRUE(state.CanUndo());
        } else {
            EXPECT_EQ(view.messages[0], qm::EditorState::kWrongValue);
            EXPECT_TRUE(state.ItemEditsPending());
            EXPECT_EQ(view.Text(Control::XField), "far");
        }
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(MovesEditsAndAnswers, MoveQuestionTest,
                         ::testing::Combine(::testing::ValuesIn(kMoves),
                                            ::testing::Values(Edits::Changed, Edits::ItemFieldsOnly),
                                            ::testing::Values(Answer::YesSaves, Answer::YesFails, Answer::No)),
                         [](const ::testing::TestParamInfo<std::tuple<MenuMove, Edits, Answer>>& row) {
                             return std::string(std::get<0>(row.param).name) + NameOf(std::get<1>(row.param)) +
                                    NameOf(std::get<2>(row.param));
                         });

TEST_F(LeaveQuestionTest, AnotherMenuWithoutEditsAsksNothing)
{
    Open();
    state.ShowMenu(5, false);
    view.UserType(Control::XField, "12");
    state.ItemFieldChanged();
    view.UserSelect(Control::ItemList, 1);
    state.ItemListClicked(); // drops the typed field, as a click in the item list does
    view.UserSelect(Control::MenuList, 7);
    state.MenuListClicked();
    EXPECT_TRUE(view.questions.empty());
    EXPECT_EQ(state.CurrentMenu(), 7);
}

} // namespace
