// A menu patch checked against an executable on disk and applied to it:
// all or nothing, through a complete copy renamed over the file, with the
// backup copy first, the permissions kept, and nothing written at all when
// the file is not the one the patch was made for, conflicts with it, or
// changes under the apply.

#include "FaultyFileSystem.h"
#include "FileChecks.h"

#include "ExeBuilder.h"
#include "FileBytes.h"
#include "TempDir.h"
#include "executable/ExecutableBackup.h"
#include "executable/ExecutableLock.h"
#include "patches/MenuPatch.h"
#include "patches/PatchApply.h"
#include "patches/PatchCreate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using qm::ApplyOutcome;
using qm::MenuPatch;
using qm::MenuScreenRecord;
using qm::PatchCheck;

namespace {

// The table lies between 1000 bytes before it and 500 after it, so the whole-file comparisons also
// notice a write that strays outside the table.
constexpr std::uint32_t kOffset = 1000;
constexpr std::uint64_t kExeSize = kOffset + qm::kTableSize + 500;
const char* const kExeName = "gta-vc.exe";

// The edit behind most patches here: one field of one item, so a check of such a patch finds
// exactly one change.
void TargetTo15(MenuScreenRecord& r)
{
    r.items[2].targetMenu = 15;
}

// Used by the second writer on another menu, so that its patch does not conflict with the first
// one and only the lock can stop it.
void XTo400(MenuScreenRecord& r)
{
    r.items[1].x = 400;
}

} // namespace

// Keeps a model of the executable in memory and the real file in a temporary folder. A test
// arranges the model, writes it out, applies a patch to the file and compares the file with the
// bytes the model predicts.
class PatchApplyTest : public ::testing::Test {
public:
    // Fills the model only. Nothing is on disk until WriteExe, so a test can still change the
    // table, or replace the builder entirely, before the file exists.
    PatchApplyTest() { exe.UseSampleTable(); }

protected:
    // The patch that edit makes of menu n of exe.
    [[nodiscard]] MenuPatch PatchOf(int n, const std::function<void(MenuScreenRecord&)>& edit) const
    {
        // The edit is made in a copy, so exe stays the original side of the patch. The patch
        // describes exe as it is at the time of the call; tests that need a patch for an earlier
        // state call this before they change exe.
        qm::fixtures::ExeBuilder edited = exe;
        MenuScreenRecord record = exe.Menu(n);
        edit(record);
        edited.SetMenu(n, record);
        return qm::MakeMenuPatch(exe.FileSize(), exe.MenuOffset(), Table(exe), Table(edited));
    }

    [[nodiscard]] static qm::MenuTableBytes Table(const qm::fixtures::ExeBuilder& builder)
    {
        qm::MenuTableBytes table{};
        // Encodes the menus one by one in number order, which gives both sides of a patch in the
        // form MakeMenuPatch compares.
        for (int n = 0; n < qm::kMenuCount; ++n)
            table[static_cast<std::size_t>(n)] = builder.Menu(n).Encode();
        return table;
    }

    void WriteExe() { exe.WriteTo(exePath); }
    [[nodiscard]] std::string ExeBytes() const { return qm::fixtures::ReadBytes(exePath); }
    // A rename over the path brings in a different file, so an unchanged identity shows that the
    // file was not replaced, even by one with equal bytes.
    [[nodiscard]] qm::FileId ExeIdentity() { return fs.Status(exePath).id; }

    // The apply of check, under the writers' lock as every writer takes it.
    qm::ApplyResult Apply(const PatchCheck& check)
    {
        // The lock is a temporary object that lives until the end of this full expression, so it
        // is held during the whole apply and released before the function returns.
        return qm::ApplyCheckedPatch(fs, *qm::LockExecutable(fs, exePath), check);
    }

    // The check and apply of patch to the executable on disk.
    qm::ApplyResult CheckAndApply(const MenuPatch& patch, std::optional<std::uint32_t> offset = std::nullopt)
    {
        // The check and the apply are separate calls, and the file may change between them. Tests
        // that need to act in that gap call CheckPatch and Apply themselves.
        return Apply(qm::CheckPatch(fs, exePath, patch, offset));
    }

    // The file as exe with menu n edited: what a patch of that edit must make of it.
    [[nodiscard]] std::string ExpectedBytes(int n, const std::function<void(MenuScreenRecord&)>& edit) const
    {
        // Starts from exe as it is now, so exe must still describe the file that was on disk
        // before the apply.
        qm::fixtures::ExeBuilder edited = exe;
        MenuScreenRecord record = exe.Menu(n);
        edit(record);
        edited.SetMenu(n, record);
        return edited.Build();
    }

    // Members are initialised in the order of their declaration: the folder comes first because
    // exePath is built from it, and backupPath from exePath in turn. Being first also means that
    // the folder is destroyed last.
    qm::fixtures::TempDir dir;
    FaultyFileSystem fs;
    qm::fixtures::ExeBuilder exe{kExeSize, kOffset};
    std::string exePath = dir.Path(kExeName);
    std::string backupPath = qm::BackupPath(exePath);
};

// --- a clean apply -----------------------------------------------------------------------------

TEST_F(PatchApplyTest, WritesThePatchedFileAfterABackupAndLeavesNothingElse)
{
    WriteExe();
    // Kept before the apply because two checks need it: the check must leave the file alone, and
    // the backup must hold precisely these bytes.
    const std::string original = ExeBytes();
    const MenuPatch patch = PatchOf(7, TargetTo15);

    const PatchCheck check = qm::CheckPatch(fs, exePath, patch);
    ASSERT_EQ(check.merge.changes.size(), 1u);
    EXPECT_EQ(check.warning, "");
    // Whole files are compared with == inside EXPECT_TRUE; EXPECT_EQ would print both files in
    // full on a failure.
    EXPECT_TRUE(ExeBytes() == original) << "the check wrote";

    const qm::ApplyResult result = Apply(check);
    EXPECT_EQ(result.outcome, ApplyOutcome::Written);
    EXPECT_EQ(result.backup, qm::BackupOutcome::Made);
    EXPECT_TRUE(ExeBytes() == ExpectedBytes(7, TargetTo15));
    EXPECT_TRUE(qm::fixtures::ReadBytes(backupPath) == original);
    // The full list of the folder is compared, so a temporary copy left behind fails the test as
    // surely as a missing backup.
    EXPECT_EQ(FolderEntries(dir.Root()), (std::set<std::string>{"gta-vc.exe", "gta-vc.exe.bak"}));
}

TEST_F(PatchApplyTest, ReversedAfterwardsGivesBackTheFileByteForByte)
{
    WriteExe();
    const std::string original = ExeBytes();
    // The patch covers both a changed field and an entire item, number 12 in slot 11, so the
    // reversal has to restore a complete item and not just one number.
    const MenuPatch patch = PatchOf(7, [](MenuScreenRecord& r) {
        TargetTo15(r);
        r.items[12 - 1] = qm::fixtures::MakeItem("NEW", 4, 0, 3, 320, 400, 3);
    });
    ASSERT_EQ(CheckAndApply(patch).outcome, ApplyOutcome::Written);
    // The reversed patch is checked against the patched file, whose values are now its starting
    // point. The backup from the first apply is already there by then.
    ASSERT_EQ(CheckAndApply(qm::ReversedPatch(patch)).outcome, ApplyOutcome::Written);
    EXPECT_TRUE(ExeBytes() == original);
}

TEST_F(PatchApplyTest, TwoPatchesOnOneMenuGiveTheSameFileInEitherOrder)
{
    // Both patches are made from the same unpatched exe. Whichever comes second meets a menu 7
    // that is no longer the one it was made from, and it must change only its own field: the
    // target in slot 2 or Y in slot 4.
    const MenuPatch target = PatchOf(7, TargetTo15);
    const MenuPatch position = PatchOf(7, [](MenuScreenRecord& r) { r.items[4].y = 333; });
    WriteExe();
    ASSERT_EQ(CheckAndApply(target).outcome, ApplyOutcome::Written);
    ASSERT_EQ(CheckAndApply(position).outcome, ApplyOutcome::Written);
    const std::string targetFirst = ExeBytes();

    // The second round has to begin as the first did, without a backup and with the unpatched
    // file.
    std::filesystem::remove(backupPath);
    WriteExe();
    ASSERT_EQ(CheckAndApply(position).outcome, ApplyOutcome::Written);
    ASSERT_EQ(CheckAndApply(target).outcome, ApplyOutcome::Written);
    EXPECT_TRUE(ExeBytes() == targetFirst);
}

TEST_F(PatchApplyTest, AnExistingBackupIsNeverReplaced)
{
    WriteExe();
    qm::fixtures::WriteBytes(backupPath, "the user's own copy");
    // The time is compared along with the content, since rewriting the backup with the same bytes
    // would leave the content equal.
    const auto written = std::filesystem::last_write_time(backupPath);
    const qm::ApplyResult result = CheckAndApply(PatchOf(7, TargetTo15));
    EXPECT_EQ(result.outcome, ApplyOutcome::Written);
    EXPECT_EQ(result.backup, qm::BackupOutcome::AlreadyThere);
    EXPECT_EQ(qm::fixtures::ReadBytes(backupPath), "the user's own copy");
    EXPECT_EQ(std::filesystem::last_write_time(backupPath), written);
}

TEST_F(PatchApplyTest, LargeExecutableIsCopiedInBoundedBlocks)
{
    // Three full blocks and a remainder of 12345 bytes make the copy loop run several times and
    // end on a short block.
    exe = qm::fixtures::ExeBuilder{3 * qm::kCopyBlockSize + 12345, kOffset + qm::kCopyBlockSize - 100};
    exe.UseSampleTable(); // the table across the end of the first block
    WriteExe();
    qm::fixtures::WriteBytes(backupPath, "kept");
    ASSERT_EQ(CheckAndApply(PatchOf(0, TargetTo15)).outcome, ApplyOutcome::Written);
    EXPECT_TRUE(ExeBytes() == ExpectedBytes(0, TargetTo15));
    // Exactly one block is the largest transfer the file system saw, so the file was never read or
    // written in one piece, however large it is.
    EXPECT_EQ(fs.largestTransfer, qm::kCopyBlockSize);
}

// --- nothing written ---------------------------------------------------------------------------

TEST_F(PatchApplyTest, AConflictWritesNothingAtAll)
{
    // The file gets a value that is neither the patch's old one nor its new one, 15, so this field
    // cannot be merged.
    exe.SetMenu(7, [&] {
        MenuScreenRecord r = exe.Menu(7);
        r.items[2].targetMenu = 14;
        return r;
    }());
    // The patch also changes a field that would merge cleanly.
    qm::fixtures::ExeBuilder original{kExeSize, kOffset};
    original.UseSampleTable();
    // The patch is built by hand from an untouched sample table, because PatchOf would start from
    // exe, which already holds the 14.
    qm::fixtures::ExeBuilder edited = original;
    MenuScreenRecord record = original.Menu(7);
    TargetTo15(record);
    record.header.parentMenu = 3;
    edited.SetMenu(7, record);
    const MenuPatch patch = qm::MakeMenuPatch(kExeSize, kOffset, Table(original), Table(edited));
    WriteExe();
    const std::string before = ExeBytes();
    const qm::FileId identity = ExeIdentity();

    const PatchCheck check = qm::CheckPatch(fs, exePath, patch);
    // The check sorts the two fields apart: the target is a conflict and the parent menu a change
    // that could be made. One conflict is enough to hold back both.
    EXPECT_EQ(check.merge.conflicts.size(), 1u);
    EXPECT_EQ(check.merge.changes.size(), 1u);
    EXPECT_EQ(Apply(check).outcome, ApplyOutcome::Conflicts);
    EXPECT_TRUE(ExeBytes() == before);
    EXPECT_EQ(ExeIdentity(), identity) << "the file was replaced";
    EXPECT_EQ(FolderEntries(dir.Root()), std::set<std::string>{kExeName});
    // The folder list would not show a temporary file that was made and removed again, so the
    // count of those created is checked too.
    EXPECT_EQ(fs.temporaryFiles, 0);
}

TEST_F(PatchApplyTest, AnAppliedPatchIsReportedAndNotWrittenAgain)
{
    // Made before exe is edited, so the patch still leads from the sample value to 15, while the
    // file written below already holds 15.
    const MenuPatch patch = PatchOf(7, TargetTo15);
    exe.SetMenu(7, [&] {
        MenuScreenRecord r = exe.Menu(7);
        TargetTo15(r);
        return r;
    }());
    WriteExe();
    const qm::FileId identity = ExeIdentity();
    // There is nothing to change, so the apply ends before the backup as well: the folder holds
    // only the executable, and it is the same file as before.
    EXPECT_EQ(CheckAndApply(patch).outcome, ApplyOutcome::AlreadyApplied);
    EXPECT_EQ(ExeIdentity(), identity);
    EXPECT_EQ(FolderEntries(dir.Root()), std::set<std::string>{kExeName});
}

// The size the patch claims and the size the file really has, with the explanation that must
// follow the common start of the message.
struct SizeCase {
    const char* name;
    std::uint64_t patchMadeFor;
    std::uint64_t fileSize;
    const char* message;
};

void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class WrongSizeTest : public PatchApplyTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(WrongSizeTest, IsRefusedWithTheSizesAndTheKnownVersionsNamed)
{
    exe = qm::fixtures::ExeBuilder{GetParam().fileSize, kOffset};
    exe.UseSampleTable();
    WriteExe();
    MenuPatch patch = PatchOf(7, TargetTo15);
    // Only the claimed size is altered. The table itself still matches the patch, so the refusal
    // rests on the size alone.
    patch.executableSize = GetParam().patchMadeFor;
    try {
        (void)qm::CheckPatch(fs, exePath, patch);
        FAIL() << "accepted";
    } catch (const qm::WrongExecutableError& error) {
        // The whole text is compared, with the path, since this message is what tells the user
        // which file the patch belongs to.
        EXPECT_EQ(std::string(error.what()),
                  "\"" + exePath + "\" is the wrong file for this patch: " + GetParam().message);
    }
}

// A size the editor knows is given with its version name, on both sides of the message. Sizes it
// does not know appear as plain numbers, and there a difference of one byte is enough for a
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WrongSizeTest,
    ::testing::Values(SizeCase{"KnownVersions", 4103635, 4517331,
                               "the patch was made for Ver. 1.0 Orig, 4103635 bytes; this file has 4517331 bytes, "
                               "the size of Ver. 1.1 Orig."},
                      SizeCase{"UnknownSizes", 9000, 9001,
                               "the patch was made for an executable of 9000 bytes; this file has 9001 bytes."}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PatchApplyTest, AnOffsetGivenTakesTheTableThereInAFileOfAnySize)
{
    const MenuPatch patch = PatchOf(7, TargetTo15); // made for kExeSize, table at kOffset
    // The file grows by 40 bytes and its table moves by the same 40, from 1000 to 1040. The patch
    // made above keeps its own size and offset.
    exe = qm::fixtures::ExeBuilder{kExeSize + 40, kOffset + 40};
    exe.UseSampleTable();
    WriteExe();
    // Without an offset the size decides and the file is refused. The same patch and file then
    // pass once the offset is given, which shows that it takes the place of the size check.
    EXPECT_THROW((void)qm::CheckPatch(fs, exePath, patch), qm::WrongExecutableError);
    ASSERT_EQ(CheckAndApply(patch, kOffset + 40).outcome, ApplyOutcome::Written);
    // exe was replaced above, so the expected bytes have the new size and the shifted table.
    EXPECT_TRUE(ExeBytes() == ExpectedBytes(7, TargetTo15));
}

TEST_F(PatchApplyTest, AnOffsetGivenMustHoldTheWholeTable)
{
    WriteExe();
    try {
        (void)qm::CheckPatch(fs, exePath, PatchOf(7, TargetTo15), static_cast<std::uint32_t>(kExeSize - 100));
        FAIL() << "accepted";
    } catch (const qm::WrongExecutableError& error) {
        EXPECT_NE(std::string(error.what()).find("beyond the end of"), std::string::npos) << error.what();
    }
}

TEST_F(PatchApplyTest, AFileChangedSinceTheCheckIsNotWritten)
{
    WriteExe();
    // The check is kept while the file changes beneath it, so the apply has to compare the file
    // anew and cannot rely on what the check once read.
    const PatchCheck check = qm::CheckPatch(fs, exePath, PatchOf(7, TargetTo15));
    // Another program changes an unrelated menu in between: the check no longer holds.
    std::string changed = ExeBytes();
    // This is byte 8 of the record of menu 20. The patch concerns menu 7 and would still merge,
    // but the apply refuses any file that differs from the one checked.
    changed[kOffset + 20 * qm::kRecordSize + 8] = 9;
    qm::fixtures::WriteBytes(exePath, changed);
    const std::string message = ErrorOf([&] { (void)Apply(check); });
    EXPECT_NE(message.find("has changed since the patch was checked against it; nothing was written"),
              std::string::npos)
        << message;
    EXPECT_TRUE(ExeBytes() == changed);
    // No backup either: the comparison comes before the first write, so a refused apply does not
    // even add a file to the folder.
    EXPECT_FALSE(std::filesystem::exists(backupPath));
}

TEST_F(PatchApplyTest, AFileHeldByTheEditorIsNotWritten)
{
    WriteExe();
    const std::string before = ExeBytes();
    const PatchCheck check = qm::CheckPatch(fs, exePath, PatchOf(7, TargetTo15));
    // Held open until the end of the test, as the editor does with its executable. The check runs
    // before this, so it is the apply alone that meets the denied access.
    const auto editor = qm::FileSystem::Native().Open(exePath, qm::OpenMode::ReadWriteDenyWrite);
    EXPECT_THROW((void)Apply(check), qm::FileError);
    EXPECT_TRUE(ExeBytes() == before);
    EXPECT_FALSE(std::filesystem::exists(backupPath));
}

// Another writer in the moment between the last check and the rename, where
// only the writers' lock keeps it out: without it both would be "applied",
// and the rename of the one would throw away the other.
TEST_F(PatchApplyTest, ASecondApplyJustBeforeTheRenameIsKeptOutAndNothingIsLost)
{
    WriteExe();
    const PatchCheck first = qm::CheckPatch(fs, exePath, PatchOf(7, TargetTo15));
    std::string second;
    // Runs at the latest moment of the first apply, when the patched copy is finished and the
    // executable is about to be replaced, while the lock taken in Apply is still held.
    fs.beforeRenameReplacing = [&] {
        fs.beforeRenameReplacing = nullptr;
        qm::FileSystem& other = qm::FileSystem::Native();
        second = ErrorOf([&] {
            // No waiting, because the holder of the lock is the apply that called this hook and
            // cannot go on until the hook returns.
            const auto lock = qm::LockExecutable(other, exePath, std::chrono::milliseconds(0));
            (void)qm::ApplyCheckedPatch(other, *lock, qm::CheckPatch(other, exePath, PatchOf(3, XTo400)));
        });
    };
    EXPECT_EQ(Apply(first).outcome, ApplyOutcome::Written);
    // The text is the lock's refusal, so the second writer was stopped before it could check or
    // write anything.
    EXPECT_EQ(second, "Cannot write \"" + exePath + "\": another program is writing it right now.");
    EXPECT_TRUE(ExeBytes() == ExpectedBytes(7, TargetTo15));
    EXPECT_EQ(FolderEntries(dir.Root()), (std::set<std::string>{"gta-vc.exe", "gta-vc.exe.bak"}));
}

// --- a failure on the way leaves the file as it was ---------------------------------------------

struct FaultCase {
    // A fault is arranged between the check and the apply, and message is a part of the error it
    // must lead to.
    const char* name;
    std::function<void(FaultyFileSystem&, const std::string& exePath)> arrange;
    const char* message;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class PatchFaultTest : public PatchApplyTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PatchFaultTest, LeavesTheExecutableAsItWasAndNoFileBehind)
{
    WriteExe();
    // With a backup in place the apply makes a single temporary copy, so the fault strikes the
    // patched copy and not the copying of the backup.
    qm::fixtures::WriteBytes(backupPath, "kept"); // only the patched copy is made
    const std::string before = ExeBytes();
    const qm::FileId identity = ExeIdentity();
    const PatchCheck check = qm::CheckPatch(fs, exePath, PatchOf(7, TargetTo15));
    // Comes after the check, which must succeed. The exception then stems from the apply and the
    // arranged fault.
    GetParam().arrange(fs, exePath);

    const std::string message = ErrorOf([&] { (void)Apply(check); });
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    EXPECT_TRUE(ExeBytes() == before);
    // Asked of the native file system, because some cases tell the faulty one to report another
    // file, or none, at this path.
    EXPECT_EQ(qm::FileSystem::Native().Status(exePath).id, identity);
    EXPECT_EQ(FolderEntries(dir.Root()), (std::set<std::string>{"gta-vc.exe", "gta-vc.exe.bak"}));
    // Writable again, so that the folder can be removed (on Windows too).
    std::filesystem::permissions(exePath, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

// The cases follow the apply from creating the copy through writing, verifying and syncing it to
// the rename. Lost writes raise no error of their own and come to light only when the copy's
// length is verified.
INSTANTIATE_TEST_SUITE_P(
    Faults, PatchFaultTest,
    ::testing::Values(
        FaultCase{"NoNewFile", [](FaultyFileSystem& fs, const std::string&) { fs.failCreateTemporary = true; },
                  "Cannot create a new file beside"},
        FaultCase{"DiskFull", [](FaultyFileSystem& fs, const std::string&) { fs.failTemporaryWrites = true; },
                  "No space left on device"},
        FaultCase{"WritesLost", [](FaultyFileSystem& fs, const std::string&) { fs.dropTemporaryWrites = true; },
                  "The copy holds 0 bytes"},
        FaultCase{"SyncFails", [](FaultyFileSystem& fs, const std::string&) { fs.failTemporarySync = true; },
                  "Input/output error"},
        FaultCase{"RenameFails", [](FaultyFileSystem& fs, const std::string&) { fs.failRenameReplacing = true; },
                  "permission denied"},
        FaultCase{"PathLeadsToAnotherFileNow",
                  [](FaultyFileSystem& fs, const std::string& exePath) {
                      fs.Watch(exePath);
                      // The switch happens after the copy is synced and before the rename, so only
                      // a last look at the path, just ahead of replacing the file, can notice it.
                      fs.afterTemporarySync = [&fs] { fs.atPath = FaultyFileSystem::AtPath::AnotherFile; };
                  },
                  "Another program replaced or changed the file meanwhile"},
        FaultCase{"PathLeadsNowhereNow",
                  [](FaultyFileSystem& fs, const std::string& exePath) {
                      fs.Watch(exePath);
                      fs.afterTemporarySync = [&fs] { fs.atPath = FaultyFileSystem::AtPath::Nothing; };
                  },
                  "Another program replaced or changed the file meanwhile"},
        FaultCase{"ReadOnly",
                  [](FaultyFileSystem&, const std::string& exePath) {
                      // On POSIX systems a rename needs write permission on the folder and not on
                      // the file, so replacing a read-only file would succeed. The apply has to
                      // refuse it of its own accord.
                      std::filesystem::permissions(exePath,
                                                   std::filesystem::perms::owner_write |
                                                       std::filesystem::perms::group_write |
                                                       std::filesystem::perms::others_write,
                                                   std::filesystem::perm_options::remove);
                  },
                  "permission denied; the file is read-only"}),
    [](const auto& row) { return std::string(row.param.name); });

#ifndef _WIN32

TEST_F(PatchApplyTest, AFileThatGrowsWhileTheCopyIsWrittenIsNotReplaced)
{
    WriteExe();
    // Without this the backup would be copied and synced as well, and the hook below would append
    // to the file a second time.
    qm::fixtures::WriteBytes(backupPath, "kept");
    const PatchCheck check = qm::CheckPatch(fs, exePath, PatchOf(7, TargetTo15));
    std::string grown;
    // Another program appends to the file, which only the editor's lock would keep out.
    fs.afterTemporarySync = [&] {
        // The file keeps its identity and only gets longer, so the length or time must be compared
        // too. The finished copy lacks the added bytes, and a rename would throw them away.
        grown = ExeBytes() + "more";
        std::FILE* file = std::fopen(exePath.c_str(), "ab");
        ASSERT_NE(file, nullptr);
        std::fputs("more", file);
        std::fclose(file);
    };
    const std::string message = ErrorOf([&] { (void)Apply(check); });
    EXPECT_NE(message.find("Another program replaced or changed the file meanwhile"), std::string::npos) << message;
    // The other program's four bytes are still there, and the patch is not in the file.
    EXPECT_TRUE(ExeBytes() == grown);
}

TEST_F(PatchApplyTest, KeepsThePermissionsOfTheFile)
{
    WriteExe();
    ::chmod(exePath.c_str(), 0640);
    ASSERT_EQ(CheckAndApply(PatchOf(7, TargetTo15)).outcome, ApplyOutcome::Written);
    struct stat info {};
    ASSERT_EQ(::stat(exePath.c_str(), &info), 0);
    // The mask drops the file type that st_mode also carries and leaves the permission bits for
    // the comparison.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// The backup and both temporary copies are never open to more readers than
// the executable itself, from the moment they exist; as root they also
// belong to the executable's owner and group, as `cp -p` would make them.
struct CopyMarksCase {
    // Mode and owner given to the executable before the apply; the copies must have the same.
    const char* name;
    mode_t mode;
    bool ownedByNobody; // as root only
};

void PrintTo(const CopyMarksCase& c, std::ostream* os)
{
    *os << c.name;
}

class CopyMarksTest : public PatchApplyTest, public ::testing::WithParamInterface<CopyMarksCase> {};

TEST_P(CopyMarksTest, AreTheExecutablesFromTheStart)
{
    // Changing the owner to another user needs root, so this case is skipped for ordinary users
    // and does not fail there.
    if (GetParam().ownedByNobody && ::geteuid() != 0)
        GTEST_SKIP() << "only root gives a file to another user";
    WriteExe();
    const uid_t owner = GetParam().ownedByNobody ? 65534 : ::geteuid();
    const gid_t group = GetParam().ownedByNobody ? 65534 : ::getegid();
    // Without the foreign owner this sets the user and group the process already has, which an
    // ordinary user may do, so the same call serves both kinds of case.
    ASSERT_EQ(::chown(exePath.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(exePath.c_str(), GetParam().mode), 0);
    const auto marksOf = [](const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return std::make_tuple(info.st_mode & 07777, info.st_uid, info.st_gid);
    };
    const auto expected = std::make_tuple(static_cast<mode_t>(GetParam().mode), owner, group);
    std::set<std::string> seen;
    // Called after a temporary copy is synced, while it still has its temporary name. There is no
    // backup beforehand in this test, so both the backup's copy and the patched copy pass through
    // here.
    fs.afterTemporarySync = [&] {
        for (const std::string& name : FolderEntries(dir.Root())) {
            if (name.size() > 4 && name.substr(name.size() - 4) == ".tmp") {
                // The ending is 11 characters long, so ".gta-vc.exe.AbCdEf.tmp" becomes
                // ".gta-vc.exe". Without the random part the names can be compared with a fixed
                // list.
                seen.insert(name.substr(0, name.size() - 11)); // without ".XXXXXX.tmp"
                EXPECT_EQ(marksOf(dir.Path(name)), expected) << name;
            }
        }
    };
    ASSERT_EQ(CheckAndApply(PatchOf(7, TargetTo15)).outcome, ApplyOutcome::Written);
    // Proves that the hook really saw both copies; if it had found no temporary file, the
    // comparisons inside it would have passed without checking anything.
    EXPECT_EQ(seen, (std::set<std::string>{".gta-vc.exe", ".gta-vc.exe.bak"}));
    EXPECT_EQ(marksOf(backupPath), expected);
    EXPECT_EQ(marksOf(exePath), expected);
}

// The modes are narrow on purpose: a copy created with more common, wider permissions would differ
// from them at once.
INSTANTIATE_TEST_SUITE_P(Marks, CopyMarksTest,
                         ::testing::Values(CopyMarksCase{"OwnerOnly", 0600, false},
                                           CopyMarksCase{"GroupReads", 0640, false},
                                           CopyMarksCase{"OwnerOnlyOfAnother", 0600, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PatchApplyTest, ThroughASymbolicLinkPatchesTheFileItLeadsTo)
{
    const std::string realFolder = dir.Path("game");
    std::filesystem::create_directory(realFolder);
    const std::string realExe = realFolder + "/gta-vc.exe";
    exe.WriteTo(realExe);
    // exePath is now only a link in the test folder, and the executable proper lies in the
    // subfolder.
    std::filesystem::create_symlink(realExe, exePath);

    ASSERT_EQ(CheckAndApply(PatchOf(7, TargetTo15)).outcome, ApplyOutcome::Written);
    // A rename over the link itself would put a regular file in its place and leave the real
    // executable unpatched, so the apply must follow the link first.
    EXPECT_TRUE(std::filesystem::is_symlink(exePath));
    EXPECT_TRUE(qm::fixtures::ReadBytes(realExe) == ExpectedBytes(7, TargetTo15));
    EXPECT_EQ(FolderEntries(realFolder), std::set<std::string>{"gta-vc.exe"});
    // The backup lies beside the name the user gave, as Save Menu puts it.
    EXPECT_TRUE(std::filesystem::is_regular_file(backupPath));
}

#endif

// --- made from two files ------------------------------------------------------------------------

TEST_F(PatchApplyTest, CreatedFromTwoFilesHoldsTheRecordsThatDiffer)
{
    WriteExe();
    const std::string modifiedPath = dir.Path("modified.exe");
    // The modified file is made with the same edit that PatchOf would use, so the patch read from
    // two files must hold the single block for menu 7.
    qm::fixtures::WriteBytes(modifiedPath, ExpectedBytes(7, TargetTo15));
    const qm::CreatedPatch created = qm::CreatePatchFromFiles(fs, exePath, modifiedPath, kOffset);
    EXPECT_EQ(created.originalWarning, "");
    EXPECT_EQ(created.modifiedWarning, "");
    ASSERT_EQ(created.patch.blocks.size(), 1u);
    EXPECT_EQ(created.patch.blocks[0].menu, 7);
    // The size and offset of the original are stored in the patch, and CheckPatch later uses the
    // size to recognise the right executable.
    EXPECT_EQ(created.patch.executableSize, kExeSize);
    EXPECT_EQ(created.patch.tableOffset, kOffset);

    // The tables are now identical and the file is one byte longer. Two files of different sizes
    // are refused even though the offset is given.
    qm::fixtures::WriteBytes(modifiedPath, ExeBytes() + "x");
    EXPECT_THROW((void)qm::CreatePatchFromFiles(fs, exePath, modifiedPath, kOffset), qm::WrongExecutableError);
}
