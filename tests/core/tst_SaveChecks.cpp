// Save Menu looks at the executable before it writes: the file at the path
// must still be the one that was opened and hold the whole table, and the
// record must still hold what was shown. Another program acting on the file
// meanwhile ends in a message and nothing written, never in a write into an
// orphaned file, a file grown back, or another program's change lost unasked.
//
// On Windows no other program can replace, shorten or write the executable
// while the editor holds it, so these cases arise on the other systems only.

#include "EditorFixture.h"

#include "ExecutableBackup.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

#ifndef _WIN32

using qm::Control;
using namespace std::string_literals;

namespace {

// Writes bytes at position into the file at path through a handle of its
// own, as another program would.
void WriteAsAnotherProgram(const std::string& path, std::uint64_t position, const std::string& bytes)
{
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(file.is_open());
    file.seekp(static_cast<std::streamoff>(position));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good());
}

} // namespace

class SaveCheckTest : public EditorFixture {
protected:
    // Opens the files and types 4 into Parent Menu of menu 29, unsaved.
    void OpenAndEdit()
    {
        Open();
        view.UserType(Control::ParentMenuField, "4");
        state.HeaderKeyPressed();
    }

    // The edits of menu 29 are still on screen and still unsaved.
    void ExpectEditsKept()
    {
        EXPECT_TRUE(state.changed());
        EXPECT_EQ(state.currentMenu(), 29);
        EXPECT_EQ(view.Text(Control::ParentMenuField), "4");
        EXPECT_EQ(view.Selection(Control::MenuList), 29);
    }

    [[nodiscard]] std::string ErrorOfSave()
    {
        try {
            state.SaveSelectedMenu();
        } catch (const qm::FileError& error) {
            return error.what();
        }
        ADD_FAILURE() << "the save was not refused";
        return {};
    }

    [[nodiscard]] std::uint64_t RecordStart(int n) const
    {
        return kOffset + static_cast<std::uint64_t>(n) * qm::kRecordSize;
    }

    std::string backupPath = qm::BackupPath(exePath);
};

// --- the file at the path is no longer the open one, or no longer whole -----------------

struct OutsideChangeCase {
    const char* name;
    // Changes the files in folder after the open.
    std::function<void(SaveCheckTest& test)> change;
    const char* message; // after "Menu 29 was not saved: "; <exe> stands for the executable's path
    bool fileAtPath;     // a file is at exePath afterwards
};

void PrintTo(const OutsideChangeCase& c, std::ostream* os) { *os << c.name; }

class OutsideChangeTest : public SaveCheckTest, public ::testing::WithParamInterface<OutsideChangeCase> {};

TEST_P(OutsideChangeTest, SaveWritesNothingAndSaysWhatHappened)
{
    const OutsideChangeCase& c = GetParam();
    OpenAndEdit();
    c.change(*this);
    const std::string atPathBefore = c.fileAtPath ? ExeBytes() : std::string();
    const auto entries = std::distance(std::filesystem::directory_iterator(dir.Root()), {});

    // The table writes the executable's path as <exe>.
    std::string message = c.message;
    message.replace(message.find("<exe>"), 5, exePath);
    const std::string expected = "Menu 29 was not saved: " + message
                               + " Nothing was written. To edit the file as it is now, open it again with File > Open.";
    EXPECT_EQ(ErrorOfSave(), expected);
    ExpectEditsKept();
    EXPECT_EQ(fs.writeCalls, 0);
    EXPECT_EQ(std::filesystem::is_regular_file(exePath), c.fileAtPath);
    if (c.fileAtPath) {
        EXPECT_TRUE(ExeBytes() == atPathBefore) << "the file at the path was written";
    }
    EXPECT_FALSE(std::filesystem::exists(backupPath)) << "a backup of a file that is not saved";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Root()), {}), entries);

    // Asking again changes nothing.
    EXPECT_EQ(ErrorOfSave(), expected);
    EXPECT_EQ(fs.writeCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OutsideChangeTest,
    ::testing::Values(
        OutsideChangeCase{"ReplacedByACopy",
                          [](SaveCheckTest& t) {
                              // What a patcher or installer does: a new file moved over the old name.
                              t.exe.WriteTo(t.exePath + ".new");
                              std::filesystem::rename(t.exePath + ".new", t.exePath);
                          },
                          "\"<exe>\" is no longer the file that was opened: another program has replaced it.", true},
        OutsideChangeCase{"Deleted", [](SaveCheckTest& t) { std::filesystem::remove(t.exePath); },
                          "\"<exe>\" is gone: another program has deleted, moved or renamed it since it was opened.",
                          false},
        OutsideChangeCase{"RenamedAway",
                          [](SaveCheckTest& t) { std::filesystem::rename(t.exePath, t.dir.Path("gta-vc.old")); },
                          "\"<exe>\" is gone: another program has deleted, moved or renamed it since it was opened.",
                          false},
        OutsideChangeCase{"FolderPutInItsPlace",
                          [](SaveCheckTest& t) {
                              std::filesystem::rename(t.exePath, t.dir.Path("gta-vc.old"));
                              std::filesystem::create_directory(t.exePath);
                          },
                          "\"<exe>\" is no longer the file that was opened: another program has replaced it.", false},
        OutsideChangeCase{"CutBeforeTheRecord",
                          [](SaveCheckTest& t) {
                              std::filesystem::resize_file(t.exePath, EditorFixture::kOffset + 10 * qm::kRecordSize);
                          },
                          "another program has shortened \"<exe>\" to 3260 bytes since it was opened, and the menu "
                          "table at offset 1000 needs 8458 bytes.",
                          true},
        OutsideChangeCase{"CutInsideTheLastRecord",
                          [](SaveCheckTest& t) {
                              std::filesystem::resize_file(t.exePath, EditorFixture::kOffset + qm::kTableSize - 1);
                          },
                          "another program has shortened \"<exe>\" to 8457 bytes since it was opened, and the menu "
                          "table at offset 1000 needs 8458 bytes.",
                          true}),
    [](const auto& row) { return std::string(row.param.name); });

// --- the record on screen was changed by another program -------------------------------

TEST_F(SaveCheckTest, ChangedRecordIsKeptWhenTheUserSaysNo)
{
    OpenAndEdit();
    const std::string theirs = "THEIRS\0\0\x11\x05"s;
    WriteAsAnotherProgram(exePath, RecordStart(29), theirs);
    const std::string changedFile = ExeBytes();

    view.overwriteAnswers = {false};
    EXPECT_EQ(state.SaveMenu(29), qm::SaveResult::Declined);
    EXPECT_EQ(view.overwriteQuestions, std::vector<int>{29});
    EXPECT_TRUE(ExeBytes() == changedFile) << "the other program's change was overwritten";
    EXPECT_EQ(fs.writeCalls, 0);
    ExpectEditsKept();
    EXPECT_TRUE(view.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(backupPath));

    // Reset Menu shows the record as the other program left it.
    state.ResetMenu();
    EXPECT_FALSE(state.changed());
    EXPECT_EQ(view.Entries(Control::MenuList)[29], "29. THEIRS");
    EXPECT_EQ(view.Text(Control::ParentMenuField), "17");
    EXPECT_EQ(view.Text(Control::UnknownField), "5");
    // and a save from there asks nothing.
    view.UserType(Control::UnknownField, "6");
    state.HeaderKeyPressed();
    view.UserSelect(Control::MenuKeyList, KeyLine("MENU29"));
    state.SaveSelectedMenu();
    EXPECT_EQ(view.overwriteQuestions.size(), 1u);
    EXPECT_EQ(RecordInFile(29).substr(8, 2), "\x11\x06");
}

TEST_F(SaveCheckTest, ChangedRecordIsOverwrittenWhenTheUserSaysYes)
{
    OpenAndEdit();
    const std::string before = ExeBytes();
    WriteAsAnotherProgram(exePath, RecordStart(29) + 100, "XYZ");
    const std::string changedFile = ExeBytes();

    view.overwriteAnswers = {true};
    EXPECT_EQ(state.SaveMenu(29), qm::SaveResult::Written);
    EXPECT_EQ(view.overwriteQuestions, std::vector<int>{29});
    EXPECT_FALSE(state.changed());
    qm::MenuScreenRecord expected = exe.Menu(29);
    expected.header.parentMenu = 4;
    ExpectOnlyRecordChanged(before, 29, expected);
    // The backup holds the file as it was just before the write.
    EXPECT_TRUE(qm::fixtures::ReadBytes(backupPath) == changedFile);
}

TEST_F(SaveCheckTest, ChangesOutsideTheRecordOnScreenAskNothing)
{
    OpenAndEdit();
    WriteAsAnotherProgram(exePath, RecordStart(28), std::string(qm::kRecordSize, '\0'));
    WriteAsAnotherProgram(exePath, RecordStart(30), "X");
    // A change undone before the save is no change.
    const std::string own = RecordInFile(29);
    WriteAsAnotherProgram(exePath, RecordStart(29), "OTHER");
    WriteAsAnotherProgram(exePath, RecordStart(29), own.substr(0, 5));

    EXPECT_EQ(state.SaveMenu(29), qm::SaveResult::Written);
    EXPECT_TRUE(view.overwriteQuestions.empty());
    EXPECT_EQ(static_cast<std::int8_t>(RecordInFile(29)[8]), 4);
    EXPECT_EQ(RecordInFile(28), std::string(qm::kRecordSize, '\0'));
}

TEST_F(SaveCheckTest, MovingOnAfterNoToOverwritingStaysOnTheEditedMenu)
{
    OpenAndEdit();
    WriteAsAnotherProgram(exePath, RecordStart(29) + 9, "\x07");
    const std::string changedFile = ExeBytes();
    view.answers = {true};           // Save changes? Yes
    view.overwriteAnswers = {false}; // Overwrite the other program's change? No
    view.UserSelect(Control::MenuList, 5);
    state.MenuListClicked();

    EXPECT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.overwriteQuestions, std::vector<int>{29});
    ExpectEditsKept();
    EXPECT_EQ(view.Text(Control::MenuGroup), " Menu 29 of 32 ");
    EXPECT_TRUE(ExeBytes() == changedFile);
}

#endif // _WIN32
