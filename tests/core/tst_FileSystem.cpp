#include "FilePath.h"
#include "FileSystem.h"

#include "FileBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits>
#include <ostream>
#include <set>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using qm::BinaryFile;
using qm::FileError;
using qm::FileSystem;
using qm::OpenMode;
using qm::fixtures::ReadBytes;
using qm::fixtures::TempDir;
using qm::fixtures::WriteBytes;

namespace {

// Runs body and returns the FileError's text; fails the test when nothing is thrown.
template <typename Body>
std::string ErrorOf(Body&& body)
{
    try {
        body();
    } catch (const FileError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no FileError thrown";
    return {};
}

std::set<std::string> FolderEntries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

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
    EXPECT_NE(ErrorOf([&] { (void)fs_.Open(path_, OpenMode::ReadWriteDenyWrite); }).find("in use"),
              std::string::npos);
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
    EXPECT_EQ(ReadBytes(path_), "0123456789");
}

TEST_F(FileSystemTest, PositionsBeyondTheSystemsRangeAreErrors)
{
    auto file = fs_.Open(path_, OpenMode::ReadWriteDenyWrite);
    char buffer[4];
    const std::uint64_t huge = std::numeric_limits<std::uint64_t>::max() - 1;
    EXPECT_NE(ErrorOf([&] { (void)file->ReadAt(huge, buffer, 4); }).find("beyond what the system"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] { file->WriteAt(huge, "abcd", 4); }).find("beyond what the system"),
              std::string::npos);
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
#endif

// --- Path parts ------------------------------------------------------------

struct PathCase {
    const char* path;
    const char* folder;
    const char* name;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class PathPartsTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathPartsTest, SplitsAndJoinsBack)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(qm::FolderPart(c.path), c.folder);
    EXPECT_EQ(qm::FileNamePart(c.path), c.name);
    if (*c.name != '\0') {
        EXPECT_EQ(qm::JoinPath(qm::FolderPart(c.path), qm::FileNamePart(c.path)), c.path);
    }
}

const PathCase kNativePaths[] = {
#ifdef _WIN32
    {"D:\\Game\\Text\\texts.gxt", "D:\\Game\\Text", "texts.gxt"},
    {"D:/Game/gta-vc.exe", "D:/Game", "gta-vc.exe"},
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
