#include "FileChecks.h"
#include "FilePath.h"
#include "FileSystem.h"

#include "FileBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

#ifndef _WIN32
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

class FileSystemTest : public ::testing::Test {
protected:
    // A 10-byte file "0123456789" in a fresh folder.
    void SetUp() override { WriteBytes(path_, "0123456789"); }

    FileSystem& fs_ = FileSystem::Native();
    TempDir dir_;
    std::string path_ = dir_.Path("gta-vc.exe");
};

// --- Opening and locking ---------------------------------------------------

TEST_F(FileSystemTest, SecondWriterIsRefusedWhileTheFirstHoldsTheFile)
{
    auto first = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
    EXPECT_EQ(ErrorOf([&] { (void)fs_.Open(path_, OpenMode::ReadWriteDenyWrite); }),
              "Cannot open \"" + path_ + "\": the file is in use by another program.");
    EXPECT_EQ(ErrorOf([&] { (void)fs_.Open(path_, OpenMode::ReadShared); }),
              "Cannot open \"" + path_ + "\": the file is in use by another program.");

    first.reset();
    EXPECT_NO_THROW((void)fs_.Open(path_, OpenMode::ReadWriteDenyWrite));
}

TEST_F(FileSystemTest, ReadersShareTheFileButKeepWritersOut)
{
    auto reader1 = fs_.Open(path_, OpenMode::ReadShared);
    auto reader2 = fs_.Open(path_, OpenMode::ReadShared);
    EXPECT_NE(ErrorOf([&] { (void)fs_.Open(path_, OpenMode::ReadWriteDenyWrite); }).find("in use"), std::string::npos);
}

TEST_F(FileSystemTest, OpenForWritingNeitherCreatesNorTruncates)
{
    {
        auto file = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
        EXPECT_EQ(file->Size(), 10u);
        EXPECT_EQ(file->Path(), path_);
    }
    EXPECT_EQ(ReadBytes(path_), "0123456789");

    const std::string missing = dir_.Path("missing.exe");
    EXPECT_EQ(ErrorOf([&] { (void)fs_.Open(missing, OpenMode::ReadWriteDenyWrite); }),
              "Cannot open \"" + missing + "\": no such file or directory.");
    EXPECT_FALSE(std::filesystem::exists(missing));
}

class OpenRefusalTest : public FileSystemTest, public ::testing::WithParamInterface<OpenMode> {};

TEST_P(OpenRefusalTest, FolderAndEmptyNameAreRefused)
{
    EXPECT_EQ(ErrorOf([&] { (void)fs_.Open(dir_.Root(), GetParam()); }),
              "Cannot open \"" + dir_.Root() + "\": it is a folder, not a file.");
    EXPECT_EQ(ErrorOf([&] { (void)fs_.Open("", GetParam()); }), "No file name given.");
}

#ifndef _WIN32
TEST_P(OpenRefusalTest, FifoIsRefusedWithoutBlocking)
{
    const std::string fifo = dir_.Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ErrorOf([&] { (void)fs_.Open(fifo, GetParam()); }),
              "Cannot open \"" + fifo + "\": it is not a regular file.");
}
#endif

INSTANTIATE_TEST_SUITE_P(BothModes, OpenRefusalTest,
                         ::testing::Values(OpenMode::ReadShared, OpenMode::ReadWriteDenyWrite));

// --- Reading and writing at positions --------------------------------------

TEST_F(FileSystemTest, ReadAtIsShortAtTheEndAndEmptyBeyondIt)
{
    auto file = fs_.Open(path_, OpenMode::ReadShared);
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(file->ReadAt(6, buffer, sizeof buffer), 4u);
    EXPECT_EQ(std::string(buffer, 8), "6789xxxx"); // the rest of the buffer is left alone
    EXPECT_EQ(file->ReadAt(10, buffer, sizeof buffer), 0u);
    EXPECT_EQ(file->ReadAt(1'000'000, buffer, sizeof buffer), 0u);
}

TEST_F(FileSystemTest, ReadExactAtNamesTheShortfall)
{
    auto file = fs_.Open(path_, OpenMode::ReadShared);
    char buffer[226];
    EXPECT_EQ(ErrorOf([&] { qm::ReadExactAt(*file, 4, buffer, 226); }),
              "Cannot read 226 bytes at position 4 of \"" + path_ + "\": the file ends at 10.");
    EXPECT_NO_THROW(qm::ReadExactAt(*file, 2, buffer, 8));
    EXPECT_EQ(std::string(buffer, 8), "23456789");
}

TEST_F(FileSystemTest, WriteAtChangesOnlyItsBytes)
{
    {
        auto file = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
        file->WriteAt(3, "abc", 3);
        file->Sync();
        EXPECT_EQ(file->Size(), 10u);
    }
    EXPECT_EQ(ReadBytes(path_), "012abc6789");
}

TEST_F(FileSystemTest, WriteAtPastTheEndLengthensTheFile)
{
    auto file = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
    file->WriteAt(12, "ab", 2);
    EXPECT_EQ(file->Size(), 14u);
    EXPECT_EQ(ReadBytes(path_), std::string("0123456789\0\0ab", 14));
}

TEST_F(FileSystemTest, WriteToAReadOnlyOpenFails)
{
    auto file = fs_.Open(path_, OpenMode::ReadShared);
    const std::string text = ErrorOf([&] { file->WriteAt(0, "x", 1); });
    EXPECT_EQ(text, "Cannot write 1 byte at position 0 of \"" + path_ + "\": the file is open for reading only.");
    EXPECT_NO_THROW(file->Sync()); // nothing to push
    EXPECT_EQ(ReadBytes(path_), "0123456789");
}

TEST_F(FileSystemTest, NamesWithLettersBeyondAsciiAreKeptAsTheyAre)
{
    // UTF-8 names: a folder "Menüs Ελλάδα 日本" and a file "gta-vc ß.exe".
    const std::string folder = dir_.Path(
        "Men\xC3\xBCs \xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1 "
        "\xE6\x97\xA5\xE6\x9C\xAC");
    const std::string name = "gta-vc \xC3\x9F.exe";
    ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::u8path(folder)));
    const std::string path = qm::JoinPath(folder, name);

    fs_.ReplaceFile(path, "0123456789");
    EXPECT_TRUE(fs_.Exists(path));
    EXPECT_TRUE(fs_.IsFolderWritable(folder));
    {
        auto file = fs_.Open(path, OpenMode::ReadWriteDenyWrite);
        file->WriteAt(3, "abc", 3);
        file->Sync();
    }
    EXPECT_EQ(fs_.ReadAll(path), "012abc6789");
    fs_.RewriteFile(path, "rewritten");
    EXPECT_EQ(ReadBytes(path), "rewritten");
    EXPECT_EQ(qm::FileNamePart(path), name);
    // The folder lists the file by exactly that name (on Windows: the same letters in UTF-16).
    EXPECT_EQ(FolderEntries(folder), std::set<std::string>{name});
}

TEST_F(FileSystemTest, PositionsBeyondTheSystemsRangeAreErrors)
{
    auto file = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
    char buffer[4];
    const std::uint64_t huge = std::numeric_limits<std::uint64_t>::max() - 1;
    EXPECT_NE(ErrorOf([&] { (void)file->ReadAt(huge, buffer, 4); }).find("beyond what the system"), std::string::npos);
    EXPECT_NE(ErrorOf([&] { file->WriteAt(huge, "abcd", 4); }).find("beyond what the system"), std::string::npos);
    EXPECT_EQ(ReadBytes(path_), "0123456789");
}

#ifndef _WIN32
// Sets a file size limit for the life of the object: writes beyond it fail
// with EFBIG even for root, which makes "disk full" failures reproducible.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

TEST_F(FileSystemTest, FailedWriteNamesTheFileAndTheReason)
{
    auto file = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
    std::string text;
    {
        FileSizeLimit limit(100);
        text = ErrorOf([&] { file->WriteAt(200, "abc", 3); });
    }
    EXPECT_EQ(text, "Cannot write 3 bytes at position 200 of \"" + path_ + "\": file too large.");
    EXPECT_EQ(ReadBytes(path_), "0123456789");
}
#endif

// --- Whole files -----------------------------------------------------------

TEST_F(FileSystemTest, ExistsTestsAFreshEachTimeAndOnlyForFiles)
{
    EXPECT_TRUE(fs_.Exists(path_));
    std::filesystem::remove(path_);
    EXPECT_FALSE(fs_.Exists(path_));
    EXPECT_FALSE(fs_.Exists(dir_.Root()));
    EXPECT_FALSE(fs_.Exists(""));
}

TEST_F(FileSystemTest, ReadAllGivesEveryByteOrNothing)
{
    const std::string binary("a\0b\r\nc\xff", 7);
    WriteBytes(path_, binary);
    EXPECT_EQ(fs_.ReadAll(path_), binary);

    const std::string big(200'000, 'q'); // more than one read's worth
    WriteBytes(path_, big);
    EXPECT_EQ(fs_.ReadAll(path_), big);

    WriteBytes(path_, "");
    EXPECT_EQ(fs_.ReadAll(path_), std::string());
    EXPECT_EQ(fs_.ReadAll(dir_.Path("missing")), std::nullopt);
    EXPECT_EQ(fs_.ReadAll(dir_.Root()), std::nullopt);
}

TEST_F(FileSystemTest, ReadAllTakesFilesUpToTheLimitAndNoLarger)
{
    // Sparse files: only their size is written.
    std::filesystem::resize_file(path_, qm::kMaxReadAllSize);
    const std::optional<std::string> atLimit = fs_.ReadAll(path_);
    ASSERT_TRUE(atLimit.has_value());
    EXPECT_EQ(atLimit->size(), qm::kMaxReadAllSize);
    EXPECT_EQ(atLimit->substr(0, 10), "0123456789");
    EXPECT_EQ(atLimit->back(), '\0');

    std::filesystem::resize_file(path_, qm::kMaxReadAllSize + 1);
    EXPECT_EQ(fs_.ReadAll(path_), std::nullopt);
}

TEST_F(FileSystemTest, ReplaceFileCreatesAndReplacesWithoutLeftovers)
{
    const std::string fresh = dir_.Path("Quillmark.ini");
    fs_.ReplaceFile(fresh, "one");
    EXPECT_EQ(ReadBytes(fresh), "one");
    fs_.ReplaceFile(fresh, "two, longer");
    EXPECT_EQ(ReadBytes(fresh), "two, longer");
    fs_.ReplaceFile(fresh, "");
    EXPECT_EQ(ReadBytes(fresh), "");
    EXPECT_EQ(FolderEntries(dir_.Root()), (std::set<std::string>{"Quillmark.ini", "gta-vc.exe"}));
}

#ifndef _WIN32
TEST_F(FileSystemTest, ReplaceFileKeepsPermissionsAndGoesThroughLinks)
{
    ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
    const std::string link = dir_.Path("link.exe");
    std::filesystem::create_symlink(path_, link);

    fs_.ReplaceFile(link, "new");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(path_), "new");
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(FileSystemTest, ReplaceFileThatFailsWhileWritingLeavesTargetAndNoTemporaryFile)
{
    std::string text;
    {
        FileSizeLimit limit(100);
        text = ErrorOf([&] { fs_.ReplaceFile(path_, std::string(1000, 'z')); });
    }
    EXPECT_EQ(text, "Cannot write \"" + path_ + "\": file too large.");
    EXPECT_EQ(ReadBytes(path_), "0123456789");
    EXPECT_EQ(FolderEntries(dir_.Root()), std::set<std::string>{"gta-vc.exe"});
}
#endif

TEST_F(FileSystemTest, ReplaceFileOverAFolderFailsAndCleansUp)
{
    const std::string folder = dir_.Path("sub");
    std::filesystem::create_directory(folder);
    WriteBytes(dir_.Path("sub/inside"), "x");
    const std::string text = ErrorOf([&] { fs_.ReplaceFile(folder, "content"); });
    EXPECT_EQ(text.rfind("Cannot write \"" + folder + "\": ", 0), 0u) << text;
    EXPECT_EQ(FolderEntries(dir_.Root()), (std::set<std::string>{"gta-vc.exe", "sub"}));
    EXPECT_EQ(ReadBytes(dir_.Path("sub/inside")), "x");
}

// Targets whose folder cannot take a new file, even for root.
class ReplaceFileFolderTest : public FileSystemTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReplaceFileFolderTest, FailsNamingTheTargetAndCreatesNothing)
{
    const std::string target = dir_.Path(GetParam());
    const std::string text = ErrorOf([&] { fs_.ReplaceFile(target, "content"); });
    EXPECT_EQ(text.rfind("Cannot write \"" + target + "\": ", 0), 0u) << text;
    EXPECT_EQ(text.back(), '.');
    EXPECT_EQ(FolderEntries(dir_.Root()), std::set<std::string>{"gta-vc.exe"});
    EXPECT_EQ(ReadBytes(path_), "0123456789");
}

INSTANTIATE_TEST_SUITE_P(Unwritable, ReplaceFileFolderTest,
                         ::testing::Values("missing-folder/Quillmark.ini", // folder does not exist
                                           "gta-vc.exe/Quillmark.ini"));   // "folder" is a file

#ifndef _WIN32
TEST_F(FileSystemTest, ReplaceFileInAReadOnlyFolderLeavesTheTarget)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_EQ(::chmod(dir_.Root().c_str(), 0555), 0);
    const std::string text = ErrorOf([&] { fs_.ReplaceFile(path_, "content"); });
    ::chmod(dir_.Root().c_str(), 0755);
    EXPECT_EQ(text, "Cannot write \"" + path_ + "\": permission denied.");
    EXPECT_EQ(ReadBytes(path_), "0123456789");
    EXPECT_EQ(FolderEntries(dir_.Root()), std::set<std::string>{"gta-vc.exe"});
}
#endif

TEST_F(FileSystemTest, IsFolderWritableOnlyForExistingFolders)
{
    EXPECT_TRUE(fs_.IsFolderWritable(dir_.Root()));
    EXPECT_FALSE(fs_.IsFolderWritable(dir_.Path("missing")));
    EXPECT_FALSE(fs_.IsFolderWritable(path_));
}

#ifndef _WIN32
TEST_F(FileSystemTest, RewriteFileWritesInPlaceAndCutsToLength)
{
    struct stat before {};
    ASSERT_EQ(::stat(path_.c_str(), &before), 0);
    fs_.RewriteFile(path_, "a longer content than before");
    EXPECT_EQ(ReadBytes(path_), "a longer content than before");
    fs_.RewriteFile(path_, "short");
    EXPECT_EQ(ReadBytes(path_), "short");
    struct stat after {};
    ASSERT_EQ(::stat(path_.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino); // the same file, not a replacement
    EXPECT_EQ(FolderEntries(dir_.Root()), std::set<std::string>{"gta-vc.exe"});
}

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

TEST_F(FileSystemTest, RewriteFileNeverCreatesAndRespectsTheLock)
{
    const std::string missing = dir_.Path("missing.ini");
    EXPECT_EQ(ErrorOf([&] { fs_.RewriteFile(missing, "x"); }),
              "Cannot open \"" + missing + "\": no such file or directory.");
    EXPECT_FALSE(std::filesystem::exists(missing));

    auto holder = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
    EXPECT_NE(ErrorOf([&] { fs_.RewriteFile(path_, "x"); }).find("in use by another program"), std::string::npos);
    EXPECT_EQ(ReadBytes(path_), "0123456789");
}

// --- What is at a path, and which file it is --------------------------------

TEST_F(FileSystemTest, StatusTellsWhatIsThere)
{
    const qm::FileStatus file = fs_.Status(path_);
    EXPECT_EQ(file.kind, qm::FileKind::Regular);
    EXPECT_FALSE(file.link);
    EXPECT_EQ(file.size, 10u);
    EXPECT_TRUE(file.writable);
    EXPECT_NE(file.id, qm::FileId{});

    const qm::FileStatus folder = fs_.Status(dir_.Root());
    EXPECT_EQ(folder.kind, qm::FileKind::Folder);
    EXPECT_NE(folder.id, file.id);

    for (const std::string& missing : {dir_.Path("missing"), std::string()}) {
        const qm::FileStatus none = fs_.Status(missing);
        EXPECT_EQ(none.kind, qm::FileKind::Missing) << missing;
        EXPECT_FALSE(none.link);
    }
}

TEST_F(FileSystemTest, IdentityStaysWithTheOpenFileWhenItsNameMoves)
{
    auto file = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
    const qm::FileId id = file->Identity();
    EXPECT_EQ(fs_.Status(path_).id, id);
    EXPECT_TRUE(qm::SameFile(fs_, path_, dir_.Root() + "/./gta-vc.exe"));

#ifndef _WIN32
    // Renamed away and replaced by a new file of the same content: another file.
    std::filesystem::rename(path_, dir_.Path("old.exe"));
    WriteBytes(path_, "0123456789");
    EXPECT_EQ(file->Identity(), id);
    EXPECT_EQ(fs_.Status(dir_.Path("old.exe")).id, id);
    EXPECT_NE(fs_.Status(path_).id, id);
    EXPECT_FALSE(qm::SameFile(fs_, path_, dir_.Path("old.exe")));
#endif
}

#ifndef _WIN32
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
    const qm::FileStatus nowhere = fs_.Status(dangling);
    EXPECT_TRUE(nowhere.link);
    EXPECT_EQ(nowhere.kind, qm::FileKind::Missing);
    EXPECT_FALSE(qm::SameFile(fs_, dangling, dangling));

    const std::string fifo = dir_.Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(fs_.Status(fifo).kind, qm::FileKind::Other);

    // A file without write permission counts as read-only, for root too.
    ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
    EXPECT_FALSE(fs_.Status(path_).writable);
}
#endif

TEST_F(FileSystemTest, HardLinksAreTheSameFile)
{
    const std::string second = dir_.Path("second-name.exe");
    std::filesystem::create_hard_link(path_, second);
    EXPECT_TRUE(qm::SameFile(fs_, second, path_));
    WriteBytes(dir_.Path("copy.exe"), "0123456789");
    EXPECT_FALSE(qm::SameFile(fs_, dir_.Path("copy.exe"), path_));
    EXPECT_FALSE(qm::SameFile(fs_, dir_.Path("missing"), dir_.Path("missing")));
}

// --- A reader beside the editor ---------------------------------------------

TEST_F(FileSystemTest, ReaderBesideWritersOpensWhatTheEditorHoldsAndKeepsOtherWritersOut)
{
    auto editor = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
    auto reader = fs_.Open(path_, OpenMode::ReadBesideWriters);
    char buffer[10];
    ASSERT_EQ(reader->ReadAt(0, buffer, sizeof buffer), 10u);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    editor->WriteAt(0, "ab", 2);
    ASSERT_EQ(reader->ReadAt(0, buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ab");
    EXPECT_NE(ErrorOf([&] { (void)fs_.Open(path_, OpenMode::ReadWriteDenyWrite); }).find("in use"), std::string::npos);

    // The reader does not keep the editor out either.
    editor.reset();
    EXPECT_NO_THROW((void)fs_.Open(path_, OpenMode::ReadWriteDenyWrite));
    EXPECT_THROW(reader->WriteAt(0, "x", 1), FileError);
}

// --- Targets that are not replaced ------------------------------------------

#ifndef _WIN32
enum class Writer { Replace, Rewrite };

struct SpecialTargetCase {
    const char* name;
    std::function<void(const std::string& target, const std::string& folder)> make;
    const char* reason; // after "Cannot write "<target>": "
    bool needsRoot;
};

void PrintTo(const SpecialTargetCase& c, std::ostream* os)
{
    *os << c.name;
}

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
    ASSERT_EQ(::lstat(target.c_str(), &before), 0);
    const std::set<std::string> entries = FolderEntries(dir_.Root());

    const std::string text = ErrorOf([&, writer = writer] {
        if (writer == Writer::Replace)
            fs_.ReplaceFile(target, "exported text");
        else
            fs_.RewriteFile(target, "exported text");
    });
    EXPECT_EQ(text, "Cannot write \"" + target + "\": " + c.reason);

    struct stat after {};
    ASSERT_EQ(::lstat(target.c_str(), &after), 0);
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
    {"ReadOnlyFile",
     [](const std::string& target, const std::string&) {
         WriteBytes(target, "old content");
         ::chmod(target.c_str(), 0444);
     },
     "permission denied; the file is read-only.", false},
    {"LinkToAReadOnlyFile",
     [](const std::string& target, const std::string& folder) {
         WriteBytes(folder + "/real.txt", "old content");
         ::chmod((folder + "/real.txt").c_str(), 0444);
         std::filesystem::create_symlink(folder + "/real.txt", target);
     },
     "permission denied; the file is read-only.", false},
    {"DanglingLink",
     [](const std::string& target, const std::string& folder) {
         std::filesystem::create_symlink(folder + "/nowhere.txt", target);
     },
     "it is a symbolic link to a file that does not exist.", false},
    {"Folder", [](const std::string& target, const std::string&) { std::filesystem::create_directory(target); },
     "it is a folder, not a file.", false},
};

INSTANTIATE_TEST_SUITE_P(Targets, SpecialTargetTest,
                         ::testing::Combine(::testing::ValuesIn(kSpecialTargets),
                                            ::testing::Values(Writer::Replace, Writer::Rewrite)),
                         [](const auto& row) {
                             return std::string(std::get<0>(row.param).name) +
                                    (std::get<1>(row.param) == Writer::Replace ? "Replaced" : "Rewritten");
                         });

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

TEST_F(FileSystemTest, TemporaryFileGetsItsNameWithoutReplacingAnything)
{
    const std::string backup = dir_.Path("gta-vc.exe.bak");
    auto first = fs_.CreateTemporary(backup);
    auto second = fs_.CreateTemporary(backup);
    const std::string firstPath = first->Path();
    const std::string secondPath = second->Path();
    EXPECT_NE(firstPath, secondPath);
    EXPECT_EQ(qm::FolderPart(firstPath), dir_.Root());
    first->WriteAt(0, "first", 5);
    first->Sync();
    second->WriteAt(0, "second", 6);
    first.reset();
    second.reset();

    fs_.RenameNoReplace(firstPath, backup);
    EXPECT_EQ(ReadBytes(backup), "first");
    EXPECT_FALSE(std::filesystem::exists(firstPath));

    EXPECT_EQ(ErrorOf([&] { fs_.RenameNoReplace(secondPath, backup); }),
              "Cannot give \"" + secondPath + "\" the name \"" + backup +
                  "\": something of that name is already there.");
    EXPECT_EQ(ReadBytes(backup), "first");
    EXPECT_EQ(ReadBytes(secondPath), "second");

    fs_.RemoveFile(secondPath);
    fs_.RemoveFile(secondPath); // already gone: nothing happens
    EXPECT_EQ(FolderEntries(dir_.Root()), (std::set<std::string>{"gta-vc.exe", "gta-vc.exe.bak"}));
}

#ifndef _WIN32
TEST_F(FileSystemTest, RenameNoReplaceRefusesADanglingLink)
{
    const std::string backup = dir_.Path("gta-vc.exe.bak");
    std::filesystem::create_symlink(dir_.Path("nowhere"), backup);
    auto file = fs_.CreateTemporary(backup);
    const std::string temporary = file->Path();
    file.reset();
    EXPECT_NE(ErrorOf([&] { fs_.RenameNoReplace(temporary, backup); }).find("already there"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_symlink(backup));
    EXPECT_FALSE(std::filesystem::exists(dir_.Path("nowhere")));
}
#endif

TEST_F(FileSystemTest, TemporaryFileInAMissingFolderFails)
{
    const std::string beside = dir_.Path("missing/gta-vc.exe.bak");
    const std::string text = ErrorOf([&] { (void)fs_.CreateTemporary(beside); });
    EXPECT_EQ(text.rfind("Cannot create a new file beside \"" + beside + "\": ", 0), 0u) << text;
    EXPECT_FALSE(std::filesystem::exists(dir_.Path("missing")));
}

// --- Path parts ------------------------------------------------------------

struct PathCase {
    const char* path;
    const char* folder;
    const char* name;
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
    if (*c.name != '\0') {
        EXPECT_EQ(qm::JoinPath(qm::FolderPart(c.path), qm::FileNamePart(c.path)), c.joined ? c.joined : c.path);
    }
}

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
    EXPECT_EQ(qm::JoinPath("", "Quillmark.ini"), "Quillmark.ini");
}

TEST(FolderPart, DropsEveryTrailingSeparator)
{
    EXPECT_EQ(qm::FolderPart("Game//texts.gxt"), "Game");
    EXPECT_EQ(qm::FolderPart("//texts.gxt"), "/");
}

} // namespace
