// The system's file access where it differs from one system to another, and
// what the FileSystem interface cannot show through the file system in
// memory: POSIX links, permissions, devices and failures of the system, hard
// links and other spellings of a name. What every implementation promises is
// tested in tst_FileSystemContract.cpp; the Windows side in
// tst_FileSystemWindows.cpp. The parts of a path come last.

#include "FileChecks.h"
#include "FileSizeLimit.h"
#include "files/FilePath.h"
#include "files/FileSystem.h"

#include "FileBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <tuple>

#ifndef _WIN32
#include <grp.h> // setgroups
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/sysmacros.h> // makedev
#endif
#endif

using qm::BinaryFile;
using qm::FileError;
using qm::FileSystem;
using qm::OpenMode;
using qm::fixtures::ReadBytes;
using qm::fixtures::TempDir;
using qm::fixtures::WriteBytes;

namespace {

// Fixture for the tests that need real files. GoogleTest builds a new object for each test, so a
// test may rename, chmod or replace the file without leaving traces for the next one.
class FileSystemTest : public ::testing::Test {
protected:
    // A 10-byte file "0123456789" in a fresh folder.
    void SetUp() override { WriteBytes(path_, "0123456789"); }

    // A reference to the file system that Native() hands out, not an object of the fixture: what a
    // test holds open or locked through it has to be let go by the test itself, through its
    // handles.
    FileSystem& fs_ = FileSystem::Native();
    TempDir dir_;
    // Must stay declared below dir_. Members are initialised in the order of their declaration,
    // and this one already calls dir_.Path().
    std::string path_ = dir_.Path("gta-vc.exe");
};

// --- Opening -----------------------------------------------------------------

#ifndef _WIN32
TEST_F(FileSystemTest, FifoIsRefusedWithoutBlocking)
{
    // A plain open of a pipe for reading waits until somebody opens the other end for writing.
    // Nobody does here, so an implementation that opens first and looks at the kind of file
    // afterwards would hang this test instead of failing it.
    const std::string fifo = dir_.Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The refusal must not depend on the way of opening, so the modes for sharing, for writing and
    // for reading beside writers have to give the same text.
    for (const OpenMode mode : {OpenMode::ReadShared, OpenMode::ReadWriteDenyWrite, OpenMode::ReadBesideWriters}) {
        EXPECT_EQ(ErrorOf([&] { (void)fs_.Open(fifo, mode); }),
                  "Cannot open \"" + fifo + "\": it is not a regular file.");
    }
}
#endif

// --- Failures of the system ------------------------------------------------------

#ifndef _WIN32
TEST_F(FileSystemTest, FailedWriteNamesTheFileAndTheReason)
{
    // Opened before the limit is set, so that the write alone can fail and not the opening.
    auto file = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
    std::string text;
    {
        // The write begins at 200, wholly past the 100 bytes allowed, so the system refuses it
        // outright. A write that began below the limit could be carried out in part. The block
        // ends the limit before the file is read back.
        FileSizeLimit limit(100);
        text = ErrorOf([&] { file->WriteAt(200, "abc", 3); });
    }
    EXPECT_EQ(text, "Cannot write 3 bytes at position 200 of \"" + path_ + "\": file too large.");
    // Still ten bytes: the refused write has not lengthened the file towards position 200 either.
    EXPECT_EQ(ReadBytes(path_), "0123456789");
}
#endif

// --- Whole files ---------------------------------------------------------------

#ifndef _WIN32
// The replaced file's permission bits carry over, whether it is named
// directly or through a symbolic link (which stays a link).
struct KeptModeCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    mode_t mode;
    bool throughLink;
};

// GoogleTest finds this function through the namespace of its argument and calls it when it prints
// a parameter. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const KeptModeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReplaceFileModeTest : public FileSystemTest, public ::testing::WithParamInterface<KeptModeCase> {};

TEST_P(ReplaceFileModeTest, KeepsTheModeOfTheReplacedFile)
{
    // Set by chmod, which ignores the umask, so the starting mode is exactly that of the row
    // wherever the tests run.
    ASSERT_EQ(::chmod(path_.c_str(), GetParam().mode), 0);
    std::string target = path_;
    if (GetParam().throughLink) {
        target = dir_.Path("link.exe");
        std::filesystem::create_symlink(path_, target);
    }
    fs_.ReplaceFile(target, "new");
    EXPECT_EQ(ReadBytes(path_), "new");
    EXPECT_EQ(std::filesystem::is_symlink(target), GetParam().throughLink);
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    // st_mode holds the kind of file as well as the permissions. The mask drops the kind: a
    // regular file with 0100640 gives 0640, which can be compared with the row.
    EXPECT_EQ(info.st_mode & 07777, GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplaceFileModeTest,
                         ::testing::Values(KeptModeCase{"OwnerOnly", 0600, false},
                                           KeptModeCase{"GroupReadsThroughALink", 0640, true},
                                           KeptModeCase{"EveryoneWrites", 0666, false},
                                           KeptModeCase{"Executable", 0755, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// The disk "fills up" in the middle of the work: 1000 bytes are to be written and 100 are allowed.
// The message must name the target the caller asked for, not the temporary file where the write
// really failed.
TEST_F(FileSystemTest, ReplaceFileThatFailsWhileWritingLeavesTargetAndNoTemporaryFile)
{
    std::string text;
    {
        FileSizeLimit limit(100);
        text = ErrorOf([&] { fs_.ReplaceFile(path_, std::string(1000, 'z')); });
    }
    EXPECT_EQ(text, "Cannot write \"" + path_ + "\": file too large.");
    EXPECT_EQ(ReadBytes(path_), "0123456789");
    // The target's own content would not betray a forgotten temporary file, so the whole folder is
    // listed.
    EXPECT_EQ(FolderEntries(dir_.Root()), std::set<std::string>{"gta-vc.exe"});
}
#endif

#ifndef _WIN32
TEST_F(FileSystemTest, ReplaceFileInAReadOnlyFolderLeavesTheTarget)
{
    // The system does not apply permission bits to root, so the replacement would succeed and the
    // test would fail for no fault of the code.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    // 0555 lets the process list and enter the folder but not add, rename or remove names in it.
    // The file itself stays writable, so the refusal comes from the folder.
    ASSERT_EQ(::chmod(dir_.Root().c_str(), 0555), 0);
    // The text is kept and checked later so that the folder gets its write permission back first.
    // Otherwise the files in it could not be removed at the end of the test.
    const std::string text = ErrorOf([&] { fs_.ReplaceFile(path_, "content"); });
    ::chmod(dir_.Root().c_str(), 0755);
    EXPECT_EQ(text, "Cannot write \"" + path_ + "\": permission denied.");
    EXPECT_EQ(ReadBytes(path_), "0123456789");
    EXPECT_EQ(FolderEntries(dir_.Root()), std::set<std::string>{"gta-vc.exe"});
}
#endif

#ifndef _WIN32
// Rewriting works on the file itself, so there is no untouched original under another name as
// there is with ReplaceFile. The ten old bytes must nevertheless be back, at the old length, after
// a write of 1000 bytes stopped by a limit of 100.
TEST_F(FileSystemTest, RewriteFileThatFailsKeepsTheOldContent)
{
    std::string text;
    {
        FileSizeLimit limit(100);
        text = ErrorOf([&] { fs_.RewriteFile(path_, std::string(1000, 'z')); });
    }
    EXPECT_EQ(text, "Cannot write \"" + path_ + "\": file too large.");
    EXPECT_EQ(ReadBytes(path_), "0123456789");
}
#endif

// --- What is at a path, and which file it is --------------------------------

TEST_F(FileSystemTest, IdentityStaysWithTheOpenFileWhenItsNameMoves)
{
    // The handle stays open through the whole test. That lets the identity taken from the handle
    // be compared with the identities found by path, before and after the names move.
    auto file = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
    const qm::FileId id = file->Identity();
    EXPECT_EQ(fs_.Status(path_).id, id);
    // The two paths differ as strings and lead to one file, so a comparison of names would give
    // the wrong answer here.
    EXPECT_TRUE(qm::SameFile(fs_, path_, dir_.Root() + "/./gta-vc.exe"));

#ifndef _WIN32
    // Renamed away and replaced by a new file of the same content: another file.
    std::filesystem::rename(path_, dir_.Path("old.exe"));
    // The first file lives on as old.exe, so the system cannot hand its identity to the new one.
    // Equal content and an equal name must not make the two files the same.
    WriteBytes(path_, "0123456789");
    EXPECT_EQ(file->Identity(), id);
    EXPECT_EQ(fs_.Status(dir_.Path("old.exe")).id, id);
    EXPECT_NE(fs_.Status(path_).id, id);
    EXPECT_FALSE(qm::SameFile(fs_, path_, dir_.Path("old.exe")));
#endif
}

#ifndef _WIN32
// A status mixes two looks at a path: link tells about the name itself, while kind, id and
// writable tell about what the name leads to.
TEST_F(FileSystemTest, StatusFollowsLinksAndNamesSpecialFiles)
{
    const std::string link = dir_.Path("link.exe");
    std::filesystem::create_symlink(path_, link);
    const qm::FileStatus through = fs_.Status(link);
    EXPECT_TRUE(through.link);
    EXPECT_EQ(through.kind, qm::FileKind::Regular);
    EXPECT_EQ(through.id, fs_.Status(path_).id);
    EXPECT_TRUE(qm::SameFile(fs_, link, path_));

    const std::string dangling = dir_.Path("dangling");
    std::filesystem::create_symlink(dir_.Path("nowhere"), dangling);
    // A dangling link shows both sides at once: link is true although kind is Missing. Code that
    // asks only for the kind would believe that the name is free.
    const qm::FileStatus nowhere = fs_.Status(dangling);
    EXPECT_TRUE(nowhere.link);
    EXPECT_EQ(nowhere.kind, qm::FileKind::Missing);
    // False even for a path compared with itself: where there is no file there is no identity, so
    // SameFile cannot be used as a test for equal names.
    EXPECT_FALSE(qm::SameFile(fs_, dangling, dangling));

    const std::string fifo = dir_.Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(fs_.Status(fifo).kind, qm::FileKind::Other);

    // A file without write permission counts as read-only, for root too.
    ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
    EXPECT_FALSE(fs_.Status(path_).writable);
}
#endif

// Two hard links are equal names of one file, and neither is a link in the sense of FileStatus.
// The copy has the same ten bytes and is still another file, and two missing files are not the
// same one.
TEST_F(FileSystemTest, HardLinksAreTheSameFile)
{
    const std::string second = dir_.Path("second-name.exe");
    std::filesystem::create_hard_link(path_, second);
    EXPECT_TRUE(qm::SameFile(fs_, second, path_));
    WriteBytes(dir_.Path("copy.exe"), "0123456789");
    EXPECT_FALSE(qm::SameFile(fs_, dir_.Path("copy.exe"), path_));
    EXPECT_FALSE(qm::SameFile(fs_, dir_.Path("missing"), dir_.Path("missing")));
}

// --- Targets that are not replaced ------------------------------------------

#ifndef _WIN32
enum class Writer { Replace, Rewrite };

struct SpecialTargetCase {
    const char* name;
    // Builds the thing at target. The folder is passed too, so that a row can put the file its
    // link leads to beside it, or leave that file out.
    std::function<void(const std::string& target, const std::string& folder)> make;
    const char* reason; // after "Cannot write "<target>": "
    // Making a device node takes root's rights, so such a row is skipped for other users.
    bool needsRoot;
};

void PrintTo(const SpecialTargetCase& c, std::ostream* os)
{
    *os << c.name;
}

// Pairs each row of the table with both ways of writing, so ReplaceFile and RewriteFile are held
// to the same refusals with the same words.
class SpecialTargetTest : public FileSystemTest,
                          public ::testing::WithParamInterface<std::tuple<SpecialTargetCase, Writer>> {};

TEST_P(SpecialTargetTest, IsRefusedAndLeftAsItWas)
{
    const auto& [c, writer] = GetParam();
    if (c.needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "only root can make a device node";
    const std::string target = dir_.Path("menu.txt");
    c.make(target, dir_.Root());
    struct stat before {};
    // lstat looks at the name itself. stat would follow a link, and would fail on the dangling
    // one. The assertion also catches a row whose target could not be made.
    ASSERT_EQ(::lstat(target.c_str(), &before), 0);
    const std::set<std::string> entries = FolderEntries(dir_.Root());

    // C++17 does not let a lambda capture a structured binding, so writer is copied into a
    // variable of the lambda's own under the same name.
    const std::string text = ErrorOf([&, writer = writer] {
        if (writer == Writer::Replace)
            fs_.ReplaceFile(target, "exported text");
        else
            fs_.RewriteFile(target, "exported text");
    });
    EXPECT_EQ(text, "Cannot write \"" + target + "\": " + c.reason);

    struct stat after {};
    ASSERT_EQ(::lstat(target.c_str(), &after), 0);
    // The same inode number and mode mean that the pipe, device or link is still the very same
    // object and was not swapped for a new file of that name.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(FolderEntries(dir_.Root()), entries);
    if (S_ISREG(after.st_mode)) {
        EXPECT_EQ(ReadBytes(target), "old content");
    }
}

const SpecialTargetCase kSpecialTargets[] = {
    {"Fifo", [](const std::string& target, const std::string&) { ::mkfifo(target.c_str(), 0600); },
     "it is not a regular file but a device, a pipe or a socket.", false},
    {"DeviceNode",
     [](const std::string& target, const std::string&) {
         // The system's null device, under another name.
         ASSERT_EQ(::mknod(target.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
     },
     "it is not a regular file but a device, a pipe or a socket.", true},
    {"LinkToAReadOnlyFile",
     [](const std::string& target, const std::string& folder) {
         // The refusal has to come from the file behind the link: the permissions of a link itself
         // do not tell whether its target may be written.
         WriteBytes(folder + "/real.txt", "old content");
         ::chmod((folder + "/real.txt").c_str(), 0444);
         std::filesystem::create_symlink(folder + "/real.txt", target);
     },
     "permission denied; the file is read-only.", false},
    {"DanglingLink",
     [](const std::string& target, const std::string& folder) {
         // The file is left out on purpose. Writing through the link would create nowhere.txt,
         // which the comparison of the folder's entries would show.
         std::filesystem::create_symlink(folder + "/nowhere.txt", target);
     },
     "it is a symbolic link to a file that does not exist.", false},
};

INSTANTIATE_TEST_SUITE_P(Targets, SpecialTargetTest,
                         ::testing::Combine(::testing::ValuesIn(kSpecialTargets),
                                            ::testing::Values(Writer::Replace, Writer::Rewrite)),
                         [](const auto& row) {
                             // The writer is added to the row's name because each row occurs twice
                             // and test names must differ: Fifo gives FifoReplaced and
                             // FifoRewritten.
                             return std::string(std::get<0>(row.param).name) +
                                    (std::get<1>(row.param) == Writer::Replace ? "Replaced" : "Rewritten");
                         });

// The counterpart of the refused links above: when a link leads to a writable file, the new text
// goes into that file and the link stays a link.
TEST_F(FileSystemTest, RewriteFileGoesThroughALinkAndKeepsIt)
{
    const std::string link = dir_.Path("Quillmark.ini");
    std::filesystem::create_symlink(path_, link);
    fs_.RewriteFile(link, "through the link");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(path_), "through the link");
}
#endif

// --- New files beside others -------------------------------------------------

#ifndef _WIN32
// A new file beside another has the marks of its model from the start, as
// `cp -p` gives them to a copy: the permission bits exactly (whatever the
// process's umask), and, as root, the model's owner and group, with which
// alone the set-user-ID and set-group-ID bits stay.
struct ModelCase {
    const char* name;
    mode_t mode;
    bool otherOwner; // the model belongs to nobody (as root only)
};

void PrintTo(const ModelCase& c, std::ostream* os)
{
    *os << c.name;
}

class TemporaryMarksTest : public FileSystemTest, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(TemporaryMarksTest, AreThoseOfTheModelBeforeAByteIsWritten)
{
    const bool root = ::geteuid() == 0;
    if (GetParam().otherOwner && !root)
        GTEST_SKIP() << "only root gives a file to another user";
    ASSERT_EQ(::chmod(path_.c_str(), GetParam().mode), 0);
    // Without root the model is given the user and group this process already has, so the chown
    // below is allowed and the later comparisons hold for both kinds of row.
    const uid_t owner = GetParam().otherOwner ? 65534 : ::geteuid();
    const gid_t group = GetParam().otherOwner ? 65534 : ::getegid();
    ASSERT_EQ(::chown(path_.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(path_.c_str(), GetParam().mode), 0); // a change of owner clears set-user-ID
    // A strict umask during the making shows whether the mode is set explicitly. A mode merely
    // passed to open would lose bits: 0644 under 0077 becomes 0600.
    const mode_t before = ::umask(0077);
    auto copy = fs_.CreateTemporary(dir_.Path("gta-vc.exe.bak"), path_);
    ::umask(before);

    struct stat info {};
    ASSERT_EQ(::stat(copy->Path().c_str(), &info), 0);
    // Still empty when the marks are checked, so there is no moment at which the content could be
    // read under looser permissions than the model's.
    EXPECT_EQ(info.st_size, 0);
    EXPECT_EQ(info.st_uid, owner);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(info.st_mode & 07777, GetParam().mode) << std::oct << (info.st_mode & 07777);
    copy->WriteAt(0, "copy", 4); // written all the same, also when the model is read-only
    copy->Sync();
}

INSTANTIATE_TEST_SUITE_P(Models, TemporaryMarksTest,
                         ::testing::Values(ModelCase{"OwnerOnly", 0600, false}, ModelCase{"GroupReads", 0640, false},
                                           ModelCase{"EveryoneReads", 0644, false}, ModelCase{"ReadOnly", 0444, false},
                                           ModelCase{"SetUserIdOfAnother", 04755, true},
                                           ModelCase{"OwnerOnlyOfAnother", 0600, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(FileSystemTest, TemporaryFileIsNotMadeWhenItsModelIsGone)
{
    // Without the model nothing tells who may read the copy.
    const std::string text = ErrorOf([&] { (void)fs_.CreateTemporary(dir_.Path("x.bak"), dir_.Path("gone.exe")); });
    // Only a part of the text is compared, since the reason is what matters here. The folder must
    // also hold no half-made file.
    EXPECT_NE(text.find("no such file or directory"), std::string::npos) << text;
    EXPECT_EQ(FolderEntries(dir_.Root()), std::set<std::string>{"gta-vc.exe"});
}

// An ordinary user who replaces a file of another user (root's, in a folder
// where everyone may write) cannot give the new file root's owner: the new
// file is this user's, and root's set-user-ID and set-group-ID bits do not
// pass to it, from its making to its taking the old one's place. The user
// is nobody, in a child process.
TEST_F(FileSystemTest, ReplacedByAnOrdinaryUserTheFileKeepsNoSetUserIdOfAnotherOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can hand the replacement to another user";
    ASSERT_EQ(::chmod(dir_.Root().c_str(), 0777), 0);
    // Owner first, mode second: a change of owner may clear the set-user-ID and set-group-ID bits,
    // which the chmod below then sets.
    ASSERT_EQ(::chown(path_.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(path_.c_str(), 06777), 0);
    // The block runs in a child process, so giving up root's rights does not touch the other
    // tests. Groups go first and the user last, because after setuid the process may no longer
    // change its groups. Leaving by _Exit runs no destructors, so the child does not clear away
    // the folder the parent still checks. The exit codes tell the step that failed: 2 the change
    // of user, 3 the replacement, 4 the owner, 5 the mode. From 06777 exactly 0777 must remain.
    EXPECT_EXIT(
        {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                std::_Exit(2);
            try {
                fs_.ReplaceFile(path_, "new");
            } catch (const FileError& error) {
                std::fprintf(stderr, "replace: %s\n", error.what());
                std::_Exit(3);
            }
            struct stat info {};
            if (::stat(path_.c_str(), &info) != 0 || info.st_uid != 65534)
                std::_Exit(4);
            std::fprintf(stderr, "mode %o\n", static_cast<unsigned>(info.st_mode & 07777));
            std::_Exit((info.st_mode & 07777) == 0777 ? 0 : 5);
        },
        ::testing::ExitedWithCode(0), "mode 777");
    EXPECT_EQ(ReadBytes(path_), "new");
    EXPECT_EQ(FolderEntries(dir_.Root()), std::set<std::string>{"gta-vc.exe"});
}

TEST_F(FileSystemTest, WritersLockIsTheFoldersAndTakenInAFolderThatTakesNoNewFile)
{
    // Two files of one folder share it; a file in another folder does not.
    const std::string sub = dir_.Path("sub");
    std::filesystem::create_directory(sub);
    // A wait of zero makes a taken lock fail at once, so the refusals below cost no time.
    auto lock = fs_.LockWriters(path_, std::chrono::milliseconds(0));
    EXPECT_NE(ErrorOf([&] {
                  (void)fs_.LockWriters(dir_.Path("other.exe"), std::chrono::milliseconds(0));
              }).find("another program is writing it"),
              std::string::npos);
    // The lock returned here is a temporary object and is let go at the end of the statement. It
    // must not be refused although the first lock is still held.
    EXPECT_NE(fs_.LockWriters(qm::JoinPath(sub, "gta-vc.exe"), std::chrono::milliseconds(0)), nullptr);
    // Through a link, the folder of the file it leads to.
    const std::string link = qm::JoinPath(sub, "link.exe");
    std::filesystem::create_symlink(path_, link);
    EXPECT_NE(ErrorOf([&] { (void)fs_.LockWriters(link, std::chrono::milliseconds(0)); }).find("is writing it"),
              std::string::npos);
    // Let go before the second half, which has to take the lock of the same folder anew.
    lock.reset();

    // In a folder that takes no new names a lock made by creating a file would fail. The listing
    // at the end shows that no lock file was left in the ordinary case either.
    ASSERT_EQ(::chmod(dir_.Root().c_str(), 0555), 0);
    EXPECT_NE(fs_.LockWriters(path_, std::chrono::milliseconds(0)), nullptr);
    ::chmod(dir_.Root().c_str(), 0755);
    EXPECT_EQ(FolderEntries(dir_.Root()), (std::set<std::string>{"gta-vc.exe", "sub"}));
}
#endif

TEST_F(FileSystemTest, WritersLockWaitsForTheHolderToLetGo)
{
    auto holder = fs_.LockWriters(path_, std::chrono::milliseconds(0));
    // The thread resets the holder through a reference, so this function must not touch it again
    // before the join.
    std::thread letGo([&holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        holder.reset();
    });
    std::unique_ptr<qm::WriterLock> second;
    // Twenty seconds is an upper bound for slow machines; the lock should come after about 100
    // milliseconds. The macro also catches an exception, which would otherwise destroy the thread
    // before its join and end the whole program.
    EXPECT_NO_THROW(second = fs_.LockWriters(path_, std::chrono::seconds(20)));
    letGo.join();
    EXPECT_NE(second, nullptr);

    // A holder that does not let go within the wait keeps the second one out, with a message.
    const auto start = std::chrono::steady_clock::now();
    // The lock in second is still held, so this attempt has to run out of time. The message then
    // tells the length of the wait, here one second.
    EXPECT_EQ(ErrorOf([&] { (void)fs_.LockWriters(path_, std::chrono::milliseconds(1000)); }),
              "Cannot write \"" + path_ +
                  "\": another program is writing it right now, and has not finished within "
                  "a second.");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

#ifndef _WIN32
// A check that follows links would find nothing at the backup's name and go on. The name itself is
// taken, so the rename must be refused, with the link kept and nothing made at the place it points
// to.
TEST_F(FileSystemTest, RenameNoReplaceRefusesADanglingLink)
{
    const std::string backup = dir_.Path("gta-vc.exe.bak");
    std::filesystem::create_symlink(dir_.Path("nowhere"), backup);
    auto file = fs_.CreateTemporary(backup, path_);
    // The path is copied because the handle it comes from is closed before the rename.
    const std::string temporary = file->Path();
    file.reset();
    EXPECT_NE(ErrorOf([&] { fs_.RenameNoReplace(temporary, backup); }).find("already there"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_symlink(backup));
    EXPECT_FALSE(std::filesystem::exists(dir_.Path("nowhere")));
}
#endif

// --- Path parts ------------------------------------------------------------

struct PathCase {
    const char* path;
    const char* folder;
    const char* name;
    // May be left out of a row, which then expects the original path. It is needed where joining
    // changes the separator: D:/Game and gta-vc.exe give D:/Game\gta-vc.exe.
    const char* joined = nullptr; // folder and name joined again, when that is not path
};

void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << '"' << c.path << '"';
}

class PathPartsTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathPartsTest, SplitsAndJoinsBack)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(qm::FolderPart(c.path), c.folder);
    EXPECT_EQ(qm::FileNamePart(c.path), c.name);
    // A path that ends in a separator has no name to join: "/home/user/" splits into "/home/user"
    // and an empty name, and the lost separator is not expected back.
    if (*c.name != '\0') {
        EXPECT_EQ(qm::JoinPath(qm::FolderPart(c.path), qm::FileNamePart(c.path)), c.joined ? c.joined : c.path);
    }
}

// The root keeps its separator, since "/gta-vc.exe" with an empty folder would turn into a
// relative path. A backslash is an ordinary character in a POSIX name, so the path with D: is one
// long name there. On Windows "D:" gets no separator, because D:texts.gxt and D:\texts.gxt are
// different places.
const PathCase kNativePaths[] = {
#ifdef _WIN32
    {"D:\\Game\\Text\\texts.gxt", "D:\\Game\\Text", "texts.gxt"},
    {"D:\\Game/Text\\texts.gxt", "D:\\Game/Text", "texts.gxt"},
    {"D:/Game/gta-vc.exe", "D:/Game", "gta-vc.exe", "D:/Game\\gta-vc.exe"},
    {"D:\\gta-vc.exe", "D:\\", "gta-vc.exe"},
    {"D:texts.gxt", "D:", "texts.gxt"},
    {"\\\\server\\share\\a.gxt", "\\\\server\\share", "a.gxt"},
#else
    {"/home/user/Game/gta-vc.exe", "/home/user/Game", "gta-vc.exe"},
    {"/gta-vc.exe", "/", "gta-vc.exe"},
    {"D:\\Game\\texts.gxt", "", "D:\\Game\\texts.gxt"},
    {"/home/user/", "/home/user", ""},
#endif
    {"texts.gxt", "", "texts.gxt"},
    {"", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Native, PathPartsTest, ::testing::ValuesIn(kNativePaths));

TEST(JoinPath, AddsOneSeparatorOnlyWhereNeeded)
{
#ifdef _WIN32
    EXPECT_EQ(qm::JoinPath("C:\\Games", "Quillmark.ini"), "C:\\Games\\Quillmark.ini");
    EXPECT_EQ(qm::JoinPath("C:\\", "Quillmark.ini"), "C:\\Quillmark.ini");
#else
    EXPECT_EQ(qm::JoinPath("/opt/quillmark", "Quillmark.ini"), "/opt/quillmark/Quillmark.ini");
    EXPECT_EQ(qm::JoinPath("/opt/quillmark/", "Quillmark.ini"), "/opt/quillmark/Quillmark.ini");
#endif
    // An empty folder means a relative name. A separator put before it would move the file to the
    // root.
    EXPECT_EQ(qm::JoinPath("", "Quillmark.ini"), "Quillmark.ini");
}

TEST(FolderPart, DropsEveryTrailingSeparator)
{
    EXPECT_EQ(qm::FolderPart("Game//texts.gxt"), "Game");
    // One separator has to survive when nothing else is left, or a file at the root would appear
    // to have no folder.
    EXPECT_EQ(qm::FolderPart("//texts.gxt"), "/");
}

} // namespace
