// The backup copy of the executable that the first save makes: complete and
// verified before a byte of the executable changes, never made over anything
// that already has its name, and never the reason for a half-done save.

#include "EditorFixture.h"
#include "FileChecks.h"

#include "executable/ExecutableBackup.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <set>

using qm::Control;

class BackupTest : public EditorFixture {
public:
    // Opens the files and types parent into Parent Menu of menu 29, unsaved.
    void OpenAndEdit(const char* parent = "4")
    {
        // The order matters: the files must be open before there is a menu to edit, and the key
        // event after the typing makes the state take the new value as an unsaved change.
        Open();
        view.UserType(Control::ParentMenuField, parent);
        state.HeaderKeyPressed();
    }

    // Initialised after the base class, so exePath is already set when the name is derived from
    // it.
    std::string backupPath = qm::BackupPath(exePath);
};

TEST(BackupPath, IsTheFileNameWithBakAdded)
{
    // The ending is added after .exe, not put in its place, and the folder stays, so the copy lies
    // beside the executable.
    EXPECT_EQ(qm::BackupPath("/games/vc/gta-vc.exe"), "/games/vc/gta-vc.exe.bak");
    EXPECT_EQ(qm::BackupPath("gta-vc.exe"), "gta-vc.exe.bak");
}

TEST_F(BackupTest, FirstSaveCopiesTheFileAsItWasAndLaterSavesKeepThatCopy)
{
    OpenAndEdit();
    // Read after the edit but before the save; at this point the edit exists in the editor alone.
    const std::string original = ExeBytes();
    state.SaveSelectedMenu();
    EXPECT_FALSE(state.Changed());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole executables.
    EXPECT_TRUE(qm::fixtures::ReadBytes(backupPath) == original) << "the backup is not the file before the save";
    // The parent is byte 8 of the menu's record. The cast makes it a signed number, so it compares
    // with 4 and not as a character.
    EXPECT_EQ(static_cast<std::int8_t>(RecordInFile(29)[8]), 4);
    EXPECT_EQ(FolderEntries(dir.Root()), (std::set<std::string>{"american.gxt", "gta-vc.exe", "gta-vc.exe.bak"}));
    // The backup took one temporary file. The count is still 1 after the second save, which shows
    // that no second copy was even begun.
    EXPECT_EQ(fs.temporaryFiles, 1);

    view.UserType(Control::ParentMenuField, "5");
    state.HeaderKeyPressed();
    state.SaveSelectedMenu();
    EXPECT_EQ(static_cast<std::int8_t>(RecordInFile(29)[8]), 5);
    EXPECT_TRUE(qm::fixtures::ReadBytes(backupPath) == original) << "a later save changed the backup";
    EXPECT_EQ(fs.temporaryFiles, 1);
}

TEST_F(BackupTest, ExistingBackupIsLeftAsItIs)
{
    WriteFiles();
    // Plainly not a copy of the executable: the name being taken by a file is enough, whatever the
    // file holds.
    qm::fixtures::WriteBytes(backupPath, "the user's own copy");
    // The time catches a rewrite with the same bytes, which comparing the contents would miss.
    const auto written = std::filesystem::last_write_time(backupPath);
    OpenAndEdit();
    state.SaveSelectedMenu();
    EXPECT_EQ(static_cast<std::int8_t>(RecordInFile(29)[8]), 4);
    EXPECT_EQ(qm::fixtures::ReadBytes(backupPath), "the user's own copy");
    EXPECT_EQ(std::filesystem::last_write_time(backupPath), written);
    EXPECT_EQ(fs.temporaryFiles, 0);
}

TEST_F(BackupTest, LargeExecutableIsCopiedInBoundedBlocks)
{
    // More than three blocks, the last one partial.
    exe = qm::fixtures::ExeBuilder{3 * qm::kBackupBlockSize + 12345, kOffset};
    // The builder was just replaced, so the table has to be put into the new one before
    // OpenAndEdit works with the file.
    exe.UseSampleTable();
    OpenAndEdit();
    const std::string original = ExeBytes();
    state.SaveSelectedMenu();
    EXPECT_TRUE(qm::fixtures::ReadBytes(backupPath) == original);
    // Equality checks both sides: no transfer was larger than a block, and at least one full block
    // was moved. Copying the file in one piece would give more than three times this number.
    EXPECT_EQ(fs.largestTransfer, qm::kBackupBlockSize);
}

// --- a backup that cannot be made stops the save --------------------------------------------

struct BackupFailureCase {
    const char* name;
    // Runs once the files are open and the edit is made, so the fault meets the save and not the
    // opening. It gets the fixture for paths and the file system for its switches.
    std::function<void(BackupTest& test, FaultyFileSystem& fs)> arrange;
    const char* reason;      // part of the message after "Cannot make the backup copy "<bak>""
    const char* backupAfter; // what a regular file at the backup's place holds afterwards; nullptr: no copy there
};

void PrintTo(const BackupFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

// BackupTest already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring that base in a second time.
class BackupFailureTest : public BackupTest, public ::testing::WithParamInterface<BackupFailureCase> {};

TEST_P(BackupFailureTest, SaveIsRefusedAndNothingIsWritten)
{
    OpenAndEdit();
    GetParam().arrange(*this, fs);
    const std::string before = ExeBytes();
    // Listed after arrange, which may itself have put a folder or link there. The backup's name is
    // added to both listings, so whether it exists makes no difference to their comparison.
    std::set<std::string> entries = FolderEntries(dir.Root());
    entries.insert("gta-vc.exe.bak"); // judged on its own below

    try {
        state.SaveSelectedMenu();
        FAIL() << "the save went ahead without a backup";
    } catch (const qm::FileError& error) {
        const std::string text = error.what();
        const std::string head = "Menu 29 was not saved: nothing is written into \"" + exePath +
                                 "\" before a backup copy of it has been made. Cannot make the backup copy \"" +
                                 backupPath + "\"";
        // rfind with position 0 tests for a prefix: the message must begin with head, while the
        // reason may come anywhere in it.
        EXPECT_EQ(text.rfind(head, 0), 0u) << text;
        EXPECT_NE(text.find(GetParam().reason), std::string::npos) << text;
    }
    EXPECT_TRUE(ExeBytes() == before) << "the executable was written";
    EXPECT_EQ(fs.writeCalls, 0);
    // The edit is still pending and its text still in the field, so the user can save again
    // without retyping.
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(view.Text(Control::ParentMenuField), "4");
    std::set<std::string> after = FolderEntries(dir.Root());
    after.insert("gta-vc.exe.bak");
    EXPECT_EQ(after, entries) << "a temporary file was left behind";
    // Three outcomes pass here: nothing at the path, something that is no regular file (a folder,
    // or a link that leads nowhere), or a hard link that is still the executable itself.
    if (GetParam().backupAfter == nullptr) {
        // No copy was made there (a second name of the executable stays one).
        EXPECT_TRUE(!std::filesystem::is_regular_file(backupPath) ||
                    qm::SameFile(qm::FileSystem::Native(), backupPath, exePath));
    } else {
        EXPECT_EQ(qm::fixtures::ReadBytes(backupPath), GetParam().backupAfter);
    }
}

// A reason starting with a colon follows directly on the quoted backup path. The byte count in
// WritesLost is the size of the fixture's executable, so another size there means another number
// here.
const BackupFailureCase kBackupFailures[] = {
    {"FolderTakesNoNewFile", [](BackupTest&, FaultyFileSystem& fs) { fs.failCreateTemporary = true; },
     "Cannot create a new file beside", nullptr},
    {"DiskFull", [](BackupTest&, FaultyFileSystem& fs) { fs.failTemporaryWrites = true; }, "No space left on device",
     nullptr},
    {"SyncFails", [](BackupTest&, FaultyFileSystem& fs) { fs.failTemporarySync = true; }, "Input/output error",
     nullptr},
    {"WritesLost", [](BackupTest&, FaultyFileSystem& fs) { fs.dropTemporaryWrites = true; },
     "The copy holds 0 bytes instead of 8958.", nullptr},
    {"NameTakenWhileCopying",
     [](BackupTest& t, FaultyFileSystem& fs) {
         // Acts when the copy is finished but does not have its final name yet. A file that takes
         // the name in that gap must survive, so the last step may not replace what it finds.
         fs.beforeRename = [&t] { qm::fixtures::WriteBytes(t.backupPath, "made meanwhile"); };
     },
     "something of that name is already there.", "made meanwhile"},
    {"FolderOfThatName", [](BackupTest& t, FaultyFileSystem&) { std::filesystem::create_directory(t.backupPath); },
     ": something that is not a file has that name.", nullptr},
    {"SecondNameOfTheExecutable",
     [](BackupTest& t, FaultyFileSystem&) { std::filesystem::create_hard_link(t.exePath, t.backupPath); },
     ": that name leads to the executable itself, not to a copy of it.", nullptr},
#ifndef _WIN32
    {"LinkLeadingNowhere",
     [](BackupTest& t, FaultyFileSystem&) { std::filesystem::create_symlink(t.dir.Path("nowhere"), t.backupPath); },
     ": something that is not a file has that name.", nullptr},
#endif
};

INSTANTIATE_TEST_SUITE_P(Failures, BackupFailureTest, ::testing::ValuesIn(kBackupFailures),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(BackupTest, SaveGoesThroughOnceTheBackupCanBeMade)
{
    OpenAndEdit();
    const std::string original = ExeBytes();
    fs.failTemporaryWrites = true;
    EXPECT_THROW(state.SaveSelectedMenu(), qm::FileError);
    // With the fault gone, the same edit is saved without typing it again, and the backup made now
    // still holds the bytes from before the first attempt.
    fs.failTemporaryWrites = false;
    state.SaveSelectedMenu();
    EXPECT_FALSE(state.Changed());
    EXPECT_TRUE(qm::fixtures::ReadBytes(backupPath) == original);
    EXPECT_EQ(static_cast<std::int8_t>(RecordInFile(29)[8]), 4);
}
