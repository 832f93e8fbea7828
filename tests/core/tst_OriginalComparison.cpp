// Comparing the open executable with its original: which file is the
// original and which are refused, the change list with the menu on screen,
// going to a change (F6), and Revert.

#include "EditorFixture.h"
#include "GameLikeTable.h"
#include "executable/ExecutableBackup.h"
#include "files/FilePath.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

using qm::ChangeReport;
using qm::ChangeState;
using qm::Control;
using qm::FieldChange;
using qm::FieldKind;
using qm::MenuScreenRecord;
using qm::RecordField;

namespace {

// The field of kind in slot (-1: header).
RecordField Field(int slot, FieldKind kind)
{
    // A linear search over the editor's own list of fields, so the tests name a field by slot and
    // kind and get the whole RecordField that Revert expects.
    for (const RecordField& field : qm::RecordFields()) {
        if (field.slot == slot && field.kind == kind)
            return field;
    }
    // ADD_FAILURE lets the function go on to its return; a fatal ASSERT would not compile here,
    // because the function returns a value. The empty field that follows only ends the call, as
    // the test has already failed.
    ADD_FAILURE() << "no such field";
    return {};
}

} // namespace

// Base of the tests that need an edited executable and a separate original. The tests drive state
// as the editor's windows would, through the fake view, and read the result from the report, the
// view or the file.
class OriginalComparisonTest : public EditorFixture {
protected:
    // A clean copy of the sample files as the original, then menu 5's second
    // item moved (X 320 -> 400) and menu 9's parent changed (8 -> 2) in the
    // executable, which is then opened.
    void OpenChanged(const std::function<void(MenuScreenRecord&)>& moreOn5 = {})
    {
        // The clean copy has to be written before the first SetMenu below. Written later, it would
        // hold the same edits and the comparison would find nothing.
        exe.WriteTo(cleanPath);
        MenuScreenRecord m5 = exe.Menu(5);
        m5.items[1].x = 400;
        // An empty std::function throws when called, so the default argument is tested first. The
        // extra edit runs after X is set to 400 and before SetMenu stores the record, so it lands
        // in the same menu 5.
        if (moreOn5)
            moreOn5(m5);
        exe.SetMenu(5, m5);
        MenuScreenRecord m9 = exe.Menu(9);
        m9.header.parentMenu = 2;
        exe.SetMenu(9, m9);
        Open();
        // Chosen after Open, because a freshly opened executable has its backup path as the
        // original. The choice of cleanPath replaces that.
        state.UseOriginal(cleanPath);
    }

    // Every line of the report as (menu, slot, kind, state).
    struct Line {
        // Menu and slot count from 0, with -1 for the header, whereas the report's text counts
        // items from 1: slot 0 reads as "item 1".
        int menu;
        int slot;
        FieldKind kind;
        ChangeState state;
        // EXPECT_EQ on two vectors of lines needs this operator. Comparing vectors also checks the
        // order, so the tests fix the sequence of the lines as well as their content.
        bool operator==(const Line& o) const
        {
            return menu == o.menu && slot == o.slot && kind == o.kind && state == o.state;
        }
    };
    std::vector<Line> Lines()
    {
        const ChangeReport report = state.CompareWithOriginal();
        // EXPECT and not ASSERT, since the function returns a value. When the comparison did not
        // take place the test fails with the reason the report gives, and the lines are still
        // gathered.
        EXPECT_TRUE(report.Compared()) << report.problem;
        std::vector<Line> lines;
        for (const auto& menu : report.menus) {
            for (const auto& line : menu.lines)
                lines.push_back({menu.menu, line.change.field.slot, line.change.field.kind, line.state});
        }
        return lines;
    }

    // Edits the X of one item of the menu on screen as a user would. The edit stays unsaved until
    // SaveSelectedMenu, and the tests rely on that to get a menu with pending changes.
    void ApplyX(int slot, const std::string& x)
    {
        // The item is selected and the click handled before anything is typed, so that X is typed
        // into the fields of this slot and ApplyItem applies it to this slot.
        view.UserSelect(Control::ItemList, slot);
        state.ItemListClicked();
        view.UserType(Control::XField, x);
        state.ApplyItem();
    }

    // Only a path at first: no file exists here until a test writes one. It is built from the
    // fixture's temporary folder, so it lies beside the other files of the test.
    std::string cleanPath = dir.Path("clean.exe");
};

// OriginalPath names the backup even before that file exists. Until then the comparison returns a
// report with a problem instead of throwing, and F6 shows that same text as a message.
TEST_F(OriginalComparisonTest, TheBackupIsTheOriginalOnceTheFirstSaveHasMadeIt)
{
    Open();
    EXPECT_EQ(state.OriginalPath(), qm::BackupPath(exePath));
    ChangeReport report = state.CompareWithOriginal();
    EXPECT_FALSE(report.Compared());
    EXPECT_NE(report.problem.find("no original"), std::string::npos) << report.problem;
    EXPECT_NE(report.problem.find("gta-vc.exe.bak"), std::string::npos) << report.problem;
    state.GoToNextChange(true);
    // ASSERT, because the next line reads messages[0], which must not happen on an empty vector.
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0], report.problem);

    // The first save copies the executable to the backup before writing, so the backup keeps X 320
    // while the file gets 1. That gives exactly one line, and slot 0 appears in it as item 1.
    ApplyX(0, "1");
    state.SaveSelectedMenu();
    report = state.CompareWithOriginal();
    ASSERT_TRUE(report.Compared()) << report.problem;
    ASSERT_EQ(report.menus.size(), 1u);
    ASSERT_EQ(report.menus[0].lines.size(), 1u);
    EXPECT_EQ(report.menus[0].lines[0].text, "Menu 29 MENU29, item 1 (M29I00): X-Position 320 -> 1");
}

// Parent Menu 33 and rows at X 0, Y 0, as the game stores its table: the
// backup of the first save and a clean copy picked with Compare With are
// originals, and the open warns of nothing.
TEST_F(OriginalComparisonTest, TheGamesOwnWayOfTableIsAnOriginal)
{
    const qm::MenuTableRecords game = qm::fixtures::GameLikeTable();
    // The whole sample table is replaced, so the rules for an original are tried against all menus
    // of the game-like table at once.
    for (int n = 0; n < qm::kMenuCount; ++n)
        exe.SetMenu(n, game[static_cast<std::size_t>(n)]);
    gxt = qm::fixtures::GameLikeGxt();
    exe.WriteTo(cleanPath);
    Open();
    // The streamed text is evaluated only when the check fails, and then messages holds at least
    // one entry, so messages[0] is valid there.
    EXPECT_TRUE(view.messages.empty()) << view.messages[0];
    ApplyX(1, "300"); // menu 29, item 2, stored at 0, 0
    state.SaveSelectedMenu();
    EXPECT_TRUE(view.messages.empty());
    // No original has been picked yet, so this compares with the backup that the save has just
    // made. Being compared at all shows that the table passed the check for an original.
    ChangeReport report = state.CompareWithOriginal();
    ASSERT_TRUE(report.Compared()) << report.problem;
    ASSERT_EQ(report.menus.size(), 1u);
    EXPECT_EQ(report.menus[0].lines[0].text, "Menu 29 GSTART, item 2 (GLOAD): X-Position 0 -> 300");

    // The same table again, this time from a file the user picks. UseOriginal would throw a
    // FileError if it refused the copy, and that would fail the test.
    state.UseOriginal(cleanPath);
    EXPECT_EQ(state.OriginalPath(), cleanPath);
    EXPECT_TRUE(state.CompareWithOriginal().Compared());
}

TEST_F(OriginalComparisonTest, ListsSavedChangesAndTheUnsavedEditsOfTheMenuOnScreen)
{
    OpenChanged();
    // Both edits were in the file when it was opened, so they count as saved although menu 29 is
    // the one on screen. The header's line carries slot -1.
    EXPECT_EQ(Lines(), (std::vector<Line>{{5, 1, FieldKind::X, ChangeState::Saved},
                                          {9, -1, FieldKind::ParentMenu, ChangeState::Saved}}));

    // Menu 9 must be on screen for the rest, since the typed edits belong to the menu shown.
    state.ShowMenu(9, false);
    // The file holds 2 and the original 8. Typing 8 makes the screen equal to the original while
    // the file still differs, which is the state UnsavedBack: the line stays in the list until the
    // menu is saved.
    view.UserType(Control::ParentMenuField, "8"); // typed back, not saved
    view.UserType(Control::UnknownField, "$7F");
    ApplyX(3, "5");
    // Menu 5 is not on screen and keeps its saved line. In menu 9 the header lines come before the
    // item's line, and the two fields that differ from the original only on screen are Unsaved.
    EXPECT_EQ(Lines(), (std::vector<Line>{{5, 1, FieldKind::X, ChangeState::Saved},
                                          {9, -1, FieldKind::ParentMenu, ChangeState::UnsavedBack},
                                          {9, -1, FieldKind::Unknown, ChangeState::Unsaved},
                                          {9, 3, FieldKind::X, ChangeState::Unsaved}}));

    // A header field that holds no number shows the header's copy.
    view.UserType(Control::UnknownField, "x?");
    // The header's copy of this field still equals the original, so its line disappears and four
    // lines become three.
    EXPECT_EQ(Lines().size(), 3u);
}

// Closing empties the path and makes the comparison report a problem. Opening the same executable
// again starts from its backup, not from the file chosen earlier.
TEST_F(OriginalComparisonTest, TheChoiceLastsUntilTheFileIsClosed)
{
    OpenChanged();
    EXPECT_EQ(state.OriginalPath(), cleanPath);
    state.CloseFiles();
    EXPECT_EQ(state.OriginalPath(), "");
    EXPECT_FALSE(state.CompareWithOriginal().Compared());
    state.SetExePath(exePath);
    state.OpenFiles();
    EXPECT_EQ(state.OriginalPath(), qm::BackupPath(exePath));
}

// One file that must not become the original. The file is built with size bytes and the sample
// table, then spoil alters it, and why is a part of the message that must come back.
struct RefusalCase {
    const char* name;
    std::function<void(qm::fixtures::ExeBuilder&)> spoil; // applied to a copy of the clean sample
    std::uint64_t size;
    const char* why;
};

// GoogleTest finds this overload through the type of its argument and prints the case by name;
// without it a failure would show the bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class OriginalRefusal : public OriginalComparisonTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(OriginalRefusal, IsRefusedAndThePreviousChoiceStays)
{
    // Establishes a valid choice first, so that the test can tell a refusal that keeps it from one
    // that clears it.
    OpenChanged();
    const RefusalCase& c = GetParam();
    qm::fixtures::ExeBuilder other{c.size, kOffset};
    // The table goes in before spoil runs, because the cases change one menu of it or leave it out
    // altogether.
    other.UseSampleTable();
    c.spoil(other);
    const std::string otherPath = dir.Path("other.exe");
    other.WriteTo(otherPath);

    try {
        state.UseOriginal(otherPath);
        // FAIL returns from the test at once, so an accepted file is reported here and the checks
        // after the catch are not reached.
        FAIL() << "accepted";
    } catch (const qm::FileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(otherPath), std::string::npos) << message;
        EXPECT_NE(message.find(c.why), std::string::npos) << message;
    }
    // The path alone would not show that the comparison still works, so the two lines made by
    // OpenChanged are counted as well.
    EXPECT_EQ(state.OriginalPath(), cleanPath);
    EXPECT_EQ(Lines().size(), 2u);
}

// The size case leaves the table intact and is one byte too long, so the size by itself must be
// enough to refuse it. The other cases have the right size and fail on what the table contains.
INSTANTIATE_TEST_SUITE_P(
    Cases, OriginalRefusal,
    ::testing::Values(RefusalCase{"other_size", [](auto&) {}, EditorFixture::kExeSize + 1, "has 8959 bytes"},
                      RefusalCase{"parent_out_of_range",
                                  [](qm::fixtures::ExeBuilder& e) {
                                      MenuScreenRecord m = e.Menu(4);
                                      m.header.parentMenu = 117;
                                      e.SetMenu(4, m);
                                  },
                                  EditorFixture::kExeSize, "menu 4: its parent menu is 117"},
                      RefusalCase{"parent_past_no_page",
                                  [](qm::fixtures::ExeBuilder& e) {
                                      // This pins the upper limit: a table with Parent Menu 33 is
                                      // accepted as an original in
                                      // TheGamesOwnWayOfTableIsAnOriginal, and 34 is the first
                                      // value above it.
                                      MenuScreenRecord m = e.Menu(6);
                                      m.header.parentMenu = 34;
                                      e.SetMenu(6, m);
                                  },
                                  EditorFixture::kExeSize, "menu 6: its parent menu is 34"},
                      RefusalCase{"no_table_there", [](qm::fixtures::ExeBuilder& e) { e.OmitTable(); },
                                  EditorFixture::kExeSize, "does not look like a menu table"}),
    [](const ::testing::TestParamInfo<RefusalCase>& row) { return std::string(row.param.name); });

TEST_F(OriginalComparisonTest, AMissingFileIsRefused)
{
    OpenChanged();
    // A file that cannot be opened gives the same kind of error as an unsuitable one, and it too
    // leaves the earlier choice in place.
    EXPECT_THROW(state.UseOriginal(dir.Path("none.exe")), qm::FileError);
    EXPECT_EQ(state.OriginalPath(), cleanPath);
}

// --- going to a change ----------------------------------------------------------------

TEST_F(OriginalComparisonTest, GoToChangeAsksAboutUnsavedEditsAsAMenuClickDoes)
{
    // The edit is made in menu 29, the menu on screen after opening, and the change lies in menu
    // 5, so going there has to leave a menu with unsaved work.
    OpenChanged();
    view.UserType(Control::ParentMenuField, "3");
    state.HeaderKeyPressed();
    // The answer is queued before the call that asks. False declines to save, and the move to menu
    // 5 goes ahead all the same.
    view.answers.push_back(false);
    state.GoToChange(5, 1);
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0].caption, "Save changes?");
    EXPECT_EQ(state.CurrentMenu(), 5);
    EXPECT_EQ(view.Selection(Control::ItemList), 1);
    // The field shows 400, the value in the executable, and not the original's 320: going to a
    // change only displays it.
    EXPECT_EQ(view.Shown(Control::XField), "400");

    // On the menu on screen only the item changes: its unsaved edits stay.
    ApplyX(2, "7");
    state.GoToChange(5, 1);
    // Still the one question from before. Menu 5 is already on screen, so nothing would be lost
    // and the X of 7 in slot 2 survives.
    EXPECT_EQ(view.questions.size(), 1u);
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(state.ItemSlots()[2].x, 7);
}

TEST_F(OriginalComparisonTest, F6VisitsEachChangedItemInOrderAndWrapsAround)
{
    // A second changed item in menu 5 gives F6 two stops within one menu before it moves on to
    // menu 9.
    OpenChanged([](MenuScreenRecord& m5) { m5.items[3].y = 1; });
    state.ShowMenu(0, false);

    // The stops as menu and slot, with -1 for a change in the header. The first stop is repeated
    // at the end to prove the wrap from menu 9 back to menu 5.
    const std::vector<std::pair<int, int>> forward{{5, 1}, {5, 3}, {9, -1}, {5, 1}};
    for (const auto& [menu, slot] : forward) {
        state.GoToNextChange(true);
        EXPECT_EQ(state.CurrentMenu(), menu);
        // For a header change there is no item to compare, so only the menu is checked.
        if (slot >= 0) {
            EXPECT_EQ(state.SelectedItem(), slot);
        }
    }
    // The walk starts where the forward one ended, on menu 5 slot 1. The first step back therefore
    // wraps to menu 9, and the others return through slot 3 to slot 1.
    const std::vector<std::pair<int, int>> backward{{9, -1}, {5, 3}, {5, 1}};
    for (const auto& [menu, slot] : backward) {
        state.GoToNextChange(false);
        EXPECT_EQ(state.CurrentMenu(), menu);
        if (slot >= 0) {
            EXPECT_EQ(state.SelectedItem(), slot);
        }
    }
    EXPECT_TRUE(view.messages.empty());
}

// Here the comparison succeeds and finds nothing, unlike the case without an original, so F6 has
// to say so in a message of its own.
TEST_F(OriginalComparisonTest, F6WithoutChangesSaysSo)
{
    exe.WriteTo(cleanPath);
    Open();
    state.UseOriginal(cleanPath);
    state.GoToNextChange(true);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("no changes"), std::string::npos);
}

// --- Revert -----------------------------------------------------------------------------

struct RevertCase {
    // The selected fields go back to the original's values and the others must keep their edits,
    // which is why expected is applied to the changed record and not to the clean one.
    const char* name;
    std::vector<RecordField> fields;                 // of menu 5
    std::function<void(MenuScreenRecord&)> expected; // from the changed record
};

void PrintTo(const RevertCase& c, std::ostream* os)
{
    *os << c.name;
}

class RevertTest : public OriginalComparisonTest, public ::testing::WithParamInterface<RevertCase> {};

TEST_P(RevertTest, PutsTheOriginalValuesOnScreenAndSaveWritesThem)
{
    // Menu 5 differs from the original in two fields of slot 1, one of slot 2, and its title.
    exe.WriteTo(cleanPath);
    const MenuScreenRecord clean = exe.Menu(5);
    // The executable gets four edits in three places, so that a selection can cover one field, one
    // item or the whole menu, and anything reverted beyond the selection shows up.
    MenuScreenRecord changed = clean;
    changed.items[1].x = 400;
    changed.items[1].function = 9;
    changed.items[2].y = 4;
    changed.header.parentMenu = 11;
    exe.SetMenu(5, changed);
    Open();
    state.UseOriginal(cleanPath);
    // Taken after Open and before the revert, so it holds the edited file. The last check compares
    // against it to see that the save touched menu 5 and nothing else.
    const std::string before = ExeBytes();

    std::vector<FieldChange> lines;
    for (const RecordField& field : GetParam().fields)
        lines.push_back(FieldChange{5, field});
    // Menu 29 is on screen without unsaved edits, so the revert can bring up menu 5 by itself. The
    // values are put on screen as an ordinary unsaved edit.
    state.RevertChanges(lines);
    EXPECT_EQ(state.CurrentMenu(), 5);
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(RecordInFile(5), Bytes(changed)) << "Revert itself wrote";

    state.SaveSelectedMenu();
    // For one_field, X goes from 400 back to 320 while function stays 9, Y of slot 2 stays 4 and
    // the parent stays 11.
    MenuScreenRecord expected = changed;
    GetParam().expected(expected);
    ExpectOnlyRecordChanged(before, 5, expected);
}

// Function and X are all that differs in slot 1, so reverting both must give the sample item
// exactly. In the same way the four fields together must give the sample menu.
INSTANTIATE_TEST_SUITE_P(Selections, RevertTest,
                         ::testing::Values(RevertCase{"one_field",
                                                      {Field(1, FieldKind::X)},
                                                      [](MenuScreenRecord& r) { r.items[1].x = 320; }},
                                           RevertCase{"an_item",
                                                      {Field(1, FieldKind::Function), Field(1, FieldKind::X)},
                                                      [](MenuScreenRecord& r) {
                                                          r.items[1] = qm::fixtures::SampleMenu(5).items[1];
                                                      }},
                                           RevertCase{"the_whole_menu",
                                                      {Field(-1, FieldKind::ParentMenu), Field(1, FieldKind::Function),
                                                       Field(1, FieldKind::X), Field(2, FieldKind::Y)},
                                                      [](MenuScreenRecord& r) { r = qm::fixtures::SampleMenu(5); }}),
                         [](const ::testing::TestParamInfo<RevertCase>& row) { return std::string(row.param.name); });

TEST_F(OriginalComparisonTest, RevertOfAnotherMenuShowsItThroughTheQuestion)
{
    OpenChanged();
    ApplyX(0, "3"); // menu 29, unsaved
    // Declines to save the edit of menu 29. The revert then has to carry on with menu 9 and not
    // stop at the question.
    view.answers.push_back(false);
    state.RevertChanges({FieldChange{9, Field(-1, FieldKind::ParentMenu)}});
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(state.CurrentMenu(), 9);
    // The file holds 2 and the original 8. Both the control and the record behind it are checked,
    // since either could be updated without the other.
    EXPECT_EQ(view.Shown(Control::ParentMenuField), "8");
    EXPECT_EQ(state.RecordOnScreen().header.parentMenu, 8);
}

TEST_F(OriginalComparisonTest, RevertRefusesLinesOfSeveralMenus)
{
    // The refusal is a message and not an exception, and it comes before anything is shown or
    // altered: menu 29 stays on screen, unchanged.
    OpenChanged();
    state.RevertChanges({FieldChange{9, Field(-1, FieldKind::ParentMenu)}, FieldChange{5, Field(1, FieldKind::X)}});
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("one menu"), std::string::npos);
    EXPECT_EQ(state.CurrentMenu(), 29);
    EXPECT_FALSE(state.Changed());
}

TEST_F(OriginalComparisonTest, RevertWithoutAnOriginalSaysSoAndChangesNothing)
{
    // Nothing has been saved yet, so there is no backup to take values from. RevertChanges reports
    // this by throwing, where the comparison returns a report with a problem.
    Open();
    EXPECT_THROW(state.RevertChanges({FieldChange{29, Field(0, FieldKind::X)}}), qm::FileError);
    EXPECT_FALSE(state.Changed());
}

TEST_F(OriginalComparisonTest, RevertIsOneStepThatUndoTakesBackAndRedoRepeats)
{
    OpenChanged([](MenuScreenRecord& m5) { m5.items[2].y = 1; });
    // Menu 5 is shown first so that the record kept in changed is the state just before the
    // revert, the one Undo must restore.
    state.ShowMenu(5, false);
    const MenuScreenRecord changed = state.RecordOnScreen();
    state.RevertChanges({FieldChange{5, Field(1, FieldKind::X)}, FieldChange{5, Field(2, FieldKind::Y)}});
    const MenuScreenRecord reverted = state.RecordOnScreen();
    EXPECT_EQ(reverted.items[1].x, 320);
    EXPECT_EQ(reverted.items[2].y, 140);
    EXPECT_EQ(state.UndoLabel(), "Revert 2 fields of Menu 05 MENU05");

    state.Undo();
    // Whole records are compared as bytes, so a field that the revert should not have touched
    // would show up too.
    EXPECT_EQ(EditorFixture::Bytes(state.RecordOnScreen()), EditorFixture::Bytes(changed));
    // After a single Undo nothing is left to take back, which proves that the two fields went in
    // as one step.
    EXPECT_FALSE(state.CanUndo());
    state.Redo();
    EXPECT_EQ(EditorFixture::Bytes(state.RecordOnScreen()), EditorFixture::Bytes(reverted));
}

TEST_F(OriginalComparisonTest, FileDialogsOfTheExecutableOpenInItsFolder)
{
    OpenChanged();
    // The dialogs are answered with no path, as when the user cancels. What counts is the folder
    // that each of the three commands asked to start in.
    view.originals = {std::nullopt};
    state.CompareWithCommand();
    view.exportPatches = {std::nullopt};
    state.ExportChangesCommand();
    view.patchFiles = {std::nullopt};
    state.ApplyPatchCommand();
    EXPECT_EQ(view.fileDialogFolders, std::vector<std::string>(3, qm::FolderPart(exePath)));
}

// --- the original's table, kept ---------------------------------------------------------

class KeptOriginalTest : public OriginalComparisonTest {
protected:
    // The bytes of an original whose menu 3 has Parent Menu 12.
    [[nodiscard]] std::string AnotherOriginal() const
    {
        // Menu 3 is the same in the clean copy and in the executable, so it can appear in a report
        // only when this other original was read. The changes go into copies, and exe itself stays
        // as it was opened.
        MenuScreenRecord m3 = exe.Menu(3);
        m3.header.parentMenu = 12;
        qm::fixtures::ExeBuilder other = exe;
        other.SetMenu(3, m3);
        return other.Build();
    }

    // The comparison sees the original of AnotherOriginal.
    void ExpectTheOtherOriginalCompared()
    {
        const ChangeReport report = state.CompareWithOriginal();
        ASSERT_TRUE(report.Compared()) << report.problem;
        EXPECT_TRUE(std::any_of(report.menus.begin(), report.menus.end(), [](const auto& m) { return m.menu == 3; }))
            << "the original was not read again";
    }
};

TEST_F(KeptOriginalTest, TheOriginalIsReadOnceUntilItsFileIsReplaced)
{
    OpenChanged();
    // UseOriginal has already opened the file, so the count is taken here and only compared with
    // itself afterwards.
    const int before = fs.opens[cleanPath];
    for (int keystroke = 0; keystroke < 5; ++keystroke) {
        // The typed number changes what is compared, from 0 to 4, so the report has to be made
        // anew for each one, but from the table already in memory.
        view.UserType(Control::ParentMenuField, std::to_string(keystroke));
        EXPECT_TRUE(state.CompareWithOriginal().Compared());
    }
    EXPECT_EQ(fs.opens[cleanPath], before) << "read again for every keystroke";

    const std::string replacement = dir.Path("replacement.exe");
    qm::fixtures::WriteBytes(replacement, AnotherOriginal());
    // The rename puts a different file of the same length at the path, so the length alone could
    // not reveal the change.
    std::filesystem::rename(replacement, cleanPath);
    ExpectTheOtherOriginalCompared();
}

TEST_F(KeptOriginalTest, TheOriginalWrittenInPlaceToTheSameLengthIsReadAgain)
{
    OpenChanged();
    // The original must have been read and kept before it is overwritten; otherwise the last check
    // would pass on a first reading.
    ASSERT_TRUE(state.CompareWithOriginal().Compared());
    const std::string bytes = AnotherOriginal();
    const auto before = std::filesystem::last_write_time(cleanPath);
    {
        // Opening for both input and output keeps the existing file and its length; output alone
        // would truncate it. The inner block closes the stream, so its last write comes before the
        // time is set.
        std::fstream file(cleanPath, std::ios::in | std::ios::out | std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Two writes close together can carry the same time on a file system with coarse timestamps.
    // Moving the time two seconds on makes the difference certain.
    std::filesystem::last_write_time(cleanPath, before + std::chrono::seconds(2));
    ExpectTheOtherOriginalCompared();
}
