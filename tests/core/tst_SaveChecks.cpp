// Save Menu looks at the executable before it writes: the file at the path
// must still be the one that was opened and hold the whole table, and the
// record must still hold what was shown. Another program acting on the file
// meanwhile ends in a message and nothing written, never in a write into an
// orphaned file, a file grown back, or another program's change lost unasked.
//
// Each case runs in two ways: on disk, where the test changes the real files
// as another program would, and through the file access seam, which shows
// the editor the same change while the real file stays as it is. On Windows
// no other program can replace, shorten or write the executable while the
// editor holds it, so there the cases run through the seam only.

#include "EditorFixture.h"

#include "executable/ExecutableBackup.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <tuple>

using qm::Control;
using namespace std::string_literals;

// How another program's change reaches the editor.
enum class Way { OnDisk, ThroughTheSeam };

void PrintTo(Way way, std::ostream* os)
{
    *os << (way == Way::OnDisk ? "OnDisk" : "ThroughTheSeam");
}

namespace {

#ifdef _WIN32
const auto kWays = ::testing::Values(Way::ThroughTheSeam);
#else
const auto kWays = ::testing::Values(Way::OnDisk, Way::ThroughTheSeam);
#endif

} // namespace

class SaveCheckTest : public EditorFixture {
public:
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
        EXPECT_TRUE(state.Changed());
        EXPECT_EQ(state.CurrentMenu(), 29);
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

    [[nodiscard]] static std::uint64_t RecordStart(int n)
    {
        return kOffset + static_cast<std::uint64_t>(n) * qm::kRecordSize;
    }

    // Writes bytes at position into the executable as another program would:
    // on disk through a handle of its own, or for the editor's eyes only.
    void WriteAsAnotherProgram(Way way, std::uint64_t position, const std::string& bytes)
    {
        if (way == Way::ThroughTheSeam) {
            fs.WriteAsAnotherProgram(position, bytes);
            return;
        }
        std::fstream file(std::filesystem::u8path(exePath), std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(file.is_open());
        file.seekp(static_cast<std::streamoff>(position));
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(file.good());
    }

    // The executable as every reader finds it now.
    [[nodiscard]] std::string FileNow(Way way) const
    {
        return way == Way::OnDisk ? ExeBytes() : fs.AsReadThroughTheSeam(ExeBytes());
    }

    [[nodiscard]] std::string RecordNow(Way way, int n) const
    {
        return FileNow(way).substr(static_cast<std::size_t>(RecordStart(n)), qm::kRecordSize);
    }

    std::string backupPath = qm::BackupPath(exePath);
};

// --- another writer of ours at work ----------------------------------------------------

TEST_F(SaveCheckTest, WhileAnotherWriterHoldsTheFileNothingIsWrittenAndTheEditsStay)
{
    OpenAndEdit();
    const std::string before = ExeBytes();
    fs.lockHeldElsewhere = true;
    EXPECT_EQ(ErrorOfSave(), "Menu 29 was not saved. Cannot write \"" + exePath +
                                 "\": another program is writing it right now, and has not finished within 10 "
                                 "seconds. Nothing was written.");
    ExpectEditsKept();
    EXPECT_EQ(fs.writeCalls, 0);
    EXPECT_TRUE(ExeBytes() == before);
    EXPECT_FALSE(std::filesystem::exists(backupPath));

    // Once the other is done, the same edits are saved.
    fs.lockHeldElsewhere = false;
    state.SaveSelectedMenu();
    EXPECT_FALSE(state.Changed());
    EXPECT_EQ(RecordNow(Way::OnDisk, 29)[8], 4);
}

// --- the file at the path is no longer the open one, or no longer whole -----------------

struct OutsideChangeCase {
    const char* name;
    // Changes the files on disk after the open, as another program would.
    std::function<void(SaveCheckTest& test)> onDisk;
    // Shows the editor the same change through the seam.
    std::function<void(FaultyFileSystem& fs)> throughTheSeam;
    const char* message; // after "Menu 29 was not saved: "; <exe> stands for the executable's path
    bool fileAtPath;     // on disk, a file is at exePath afterwards
};

void PrintTo(const OutsideChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class OutsideChangeTest : public SaveCheckTest,
                          public ::testing::WithParamInterface<std::tuple<OutsideChangeCase, Way>> {};

TEST_P(OutsideChangeTest, SaveWritesNothingAndSaysWhatHappened)
{
    const auto& [c, way] = GetParam();
    OpenAndEdit();
    if (way == Way::OnDisk)
        c.onDisk(*this);
    else
        c.throughTheSeam(fs);
    const bool fileAtPath = way == Way::ThroughTheSeam || c.fileAtPath;
    const std::string atPathBefore = fileAtPath ? ExeBytes() : std::string();
    const auto entries = std::distance(std::filesystem::directory_iterator(dir.Root()), {});

    // The table writes the executable's path as <exe>.
    std::string message = c.message;
    message.replace(message.find("<exe>"), 5, exePath);
    const std::string expected = "Menu 29 was not saved: " + message +
                                 " Nothing was written. To edit the file as it is now, open it again with File > Open.";
    EXPECT_EQ(ErrorOfSave(), expected);
    ExpectEditsKept();
    EXPECT_EQ(fs.writeCalls, 0);
    EXPECT_EQ(std::filesystem::is_regular_file(exePath), fileAtPath);
    if (fileAtPath) {
        EXPECT_TRUE(ExeBytes() == atPathBefore) << "the file at the path was written";
    }
    EXPECT_FALSE(std::filesystem::exists(backupPath)) << "a backup of a file that is not saved";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Root()), {}), entries);

    // Asking again changes nothing.
    EXPECT_EQ(ErrorOfSave(), expected);
    EXPECT_EQ(fs.writeCalls, 0);
}

using AtPath = FaultyFileSystem::AtPath;

INSTANTIATE_TEST_SUITE_P(
    Changes, OutsideChangeTest,
    ::testing::Combine(
        ::testing::Values(
            OutsideChangeCase{"ReplacedByACopy",
                              [](SaveCheckTest& test) {
                                  // What a patcher or installer does: a new file moved over the old name.
                                  test.exe.WriteTo(test.exePath + ".new");
                                  std::filesystem::rename(test.exePath + ".new", test.exePath);
                              },
                              [](FaultyFileSystem& fs) { fs.atPath = AtPath::AnotherFile; },
                              "\"<exe>\" is no longer the file that was opened: another program has replaced it.",
                              true},
            OutsideChangeCase{"Deleted", [](SaveCheckTest& test) { std::filesystem::remove(test.exePath); },
                              [](FaultyFileSystem& fs) { fs.atPath = AtPath::Nothing; },
                              "\"<exe>\" is gone: another program has deleted, moved or renamed it since it was "
                              "opened.",
                              false},
            OutsideChangeCase{
                "RenamedAway",
                [](SaveCheckTest& test) { std::filesystem::rename(test.exePath, test.dir.Path("gta-vc.old")); },
                [](FaultyFileSystem& fs) { fs.atPath = AtPath::Nothing; },
                "\"<exe>\" is gone: another program has deleted, moved or renamed it since it was "
                "opened.",
                false},
            OutsideChangeCase{"FolderPutInItsPlace",
                              [](SaveCheckTest& test) {
                                  std::filesystem::rename(test.exePath, test.dir.Path("gta-vc.old"));
                                  std::filesystem::create_directory(test.exePath);
                              },
                              [](FaultyFileSystem& fs) { fs.atPath = AtPath::AFolder; },
                              "\"<exe>\" is no longer the file that was opened: another program has replaced it.",
                              false},
            OutsideChangeCase{
                "CutBeforeTheRecord",
                [](SaveCheckTest& test) { std::filesystem::resize_file(test.exePath, SaveCheckTest::RecordStart(10)); },
                [](FaultyFileSystem& fs) { fs.cutTo = SaveCheckTest::RecordStart(10); },
                "another program has shortened \"<exe>\" to 3260 bytes since it was opened, and the "
                "menu table at offset 1000 needs 8458 bytes.",
                true},
            OutsideChangeCase{"MadeReadOnly",
                              [](SaveCheckTest& test) {
                                  std::filesystem::permissions(test.exePath, std::filesystem::perms::owner_read |
                                                                                 std::filesystem::perms::group_read |
                                                                                 std::filesystem::perms::others_read);
                              },
                              [](FaultyFileSystem& fs) { fs.atPath = AtPath::TheOpenFileReadOnly; },
                              "\"<exe>\" is read-only: it may not be written.", true},
            OutsideChangeCase{"CutInsideTheLastRecord",
                              [](SaveCheckTest& test) {
                                  std::filesystem::resize_file(test.exePath,
                                                               EditorFixture::kOffset + qm::kTableSize - 1);
                              },
                              [](FaultyFileSystem& fs) { fs.cutTo = EditorFixture::kOffset + qm::kTableSize - 1; },
                              "another program has shortened \"<exe>\" to 8457 bytes since it was opened, and the "
                              "menu table at offset 1000 needs 8458 bytes.",
                              true}),
        kWays),
    [](const ::testing::TestParamInfo<std::tuple<OutsideChangeCase, Way>>& param) {
        return std::string(std::get<0>(param.param).name) +
               (std::get<1>(param.param) == Way::OnDisk ? "OnDisk" : "ThroughTheSeam");
    });

// --- the record on screen was changed by another program -------------------------------

class ChangedRecordTest : public SaveCheckTest, public ::testing::WithParamInterface<Way> {};

TEST_P(ChangedRecordTest, IsKeptWhenTheUserSaysNo)
{
    const Way way = GetParam();
    OpenAndEdit();
    const std::string before = ExeBytes();
    const std::string theirs = "THEIRS\0\0\x11\x05"s;
    WriteAsAnotherProgram(way, RecordStart(29), theirs);
    const std::string changedFile = FileNow(way);

    view.overwriteAnswers = {false};
    EXPECT_EQ(state.SaveMenu(29), qm::SaveResult::Declined);
    EXPECT_EQ(view.overwriteQuestions, std::vector<int>{29});
    EXPECT_TRUE(FileNow(way) == changedFile) << "the other program's change was overwritten";
    if (way == Way::ThroughTheSeam) {
        EXPECT_TRUE(ExeBytes() == before) << "the file was written";
    }
    EXPECT_EQ(fs.writeCalls, 0);
    ExpectEditsKept();
    EXPECT_TRUE(view.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(backupPath));

    // Reset Menu shows the record as the other program left it.
    state.ResetMenu();
    EXPECT_FALSE(state.Changed());
    EXPECT_EQ(view.Entries(Control::MenuList)[29], "29. THEIRS");
    EXPECT_EQ(view.Text(Control::ParentMenuField), "17");
    EXPECT_EQ(view.Text(Control::UnknownField), "5");
    // and a save from there asks nothing.
    view.UserType(Control::UnknownField, "6");
    state.HeaderKeyPressed();
    view.UserSelect(Control::MenuKeyList, KeyLine("MENU29"));
    state.SaveSelectedMenu();
    EXPECT_EQ(view.overwriteQuestions.size(), 1u);
    EXPECT_EQ(RecordNow(way, 29).substr(8, 2), "\x11\x06");
}

TEST_P(ChangedRecordTest, IsOverwrittenWhenTheUserSaysYes)
{
    const Way way = GetParam();
    OpenAndEdit();
    const std::string before = ExeBytes();
    WriteAsAnotherProgram(way, RecordStart(29) + 100, "XYZ");
    const std::string changedFile = FileNow(way);

    view.overwriteAnswers = {true};
    EXPECT_EQ(state.SaveMenu(29), qm::SaveResult::Written);
    EXPECT_EQ(view.overwriteQuestions, std::vector<int>{29});
    EXPECT_FALSE(state.Changed());
    qm::MenuScreenRecord expected = exe.Menu(29);
    expected.header.parentMenu = 4;
    ExpectOnlyRecordChanged(before, 29, expected);
    EXPECT_TRUE(FileNow(way) == ExeBytes());
    // The backup holds the file as it was just before the write.
    EXPECT_TRUE(qm::fixtures::ReadBytes(backupPath) == changedFile);
}

TEST_P(ChangedRecordTest, ChangesOutsideTheRecordOnScreenAskNothing)
{
    const Way way = GetParam();
    OpenAndEdit();
    WriteAsAnotherProgram(way, RecordStart(28), std::string(qm::kRecordSize, '\0'));
    WriteAsAnotherProgram(way, RecordStart(30), "X");
    // A change undone before the save is no change.
    const std::string own = RecordNow(way, 29);
    WriteAsAnotherProgram(way, RecordStart(29), "OTHER");
    WriteAsAnotherProgram(way, RecordStart(29), own.substr(0, 5));

    EXPECT_EQ(state.SaveMenu(29), qm::SaveResult::Written);
    EXPECT_TRUE(view.overwriteQuestions.empty());
    EXPECT_EQ(static_cast<std::int8_t>(RecordNow(way, 29)[8]), 4);
    EXPECT_EQ(RecordNow(way, 28), std::string(qm::kRecordSize, '\0'));
}

TEST_P(ChangedRecordTest, MovingOnAfterNoToOverwritingStaysOnTheEditedMenu)
{
    const Way way = GetParam();
    OpenAndEdit();
    WriteAsAnotherProgram(way, RecordStart(29) + 9, "\x07");
    const std::string changedFile = FileNow(way);
    view.answers = {true};           // Save changes? Yes
    view.overwriteAnswers = {false}; // Overwrite the other program's change? No
    view.UserSelect(Control::MenuList, 5);
    state.MenuListClicked();

    EXPECT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.overwriteQuestions, std::vector<int>{29});
    ExpectEditsKept();
    EXPECT_EQ(view.Shown(Control::MenuGroup), " Menu 29 of 32 ");
    EXPECT_TRUE(FileNow(way) == changedFile);
    EXPECT_EQ(fs.writeCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ChangedRecordTest, kWays, [](const ::testing::TestParamInfo<Way>& param) {
    return std::string(param.param == Way::OnDisk ? "OnDisk" : "ThroughTheSeam");
});
