// The language files beside a GXT file, as Options > Language lists them and
// the preview checks them: the .gxt files of its folder in any case, sorted
// by name, nothing else; and which of them is the one in use.

#include "format/LanguageFiles.h"

#include "FileBytes.h"
#include "TempDir.h"
#include "files/FilePath.h"
#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fx = qm::fixtures;

// Checks the listing against real files in a temporary folder, since the result depends on what
// the disk holds. Each FolderCase describes a folder; the test builds it, lists it through
// LanguageFilesBeside and passes that list on to CurrentLanguage, whose answer is an index into
// it. The later tests cover missing folders, symbolic links and the file name rule by itself.
struct FolderCase {
    const char* name;
    std::vector<std::string> files;   // made in the folder, empty
    std::vector<std::string> folders; // made in the folder
    // Need not be among the files: the folder is still listed, and currentIndex is then -1.
    std::string current;              // the GXT path's file name
    std::vector<std::string> listed;  // expected, in order
    int currentIndex;
};

void PrintTo(const FolderCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each case gets its own temporary folder inside the test body, so no case sees another's files.
class LanguageFilesTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(LanguageFilesTest, ListsTheGxtFilesOfTheFolderByName)
{
    const FolderCase& c = GetParam();
    const fx::TempDir dir;
    // The files stay empty, so a listing that depended on their content would fail here.
    for (const std::string& file : c.files)
        fx::WriteBytes(dir.Path(file), "");
    for (const std::string& folder : c.folders)
        std::filesystem::create_directory(dir.Path(folder));

    qm::FileSystem& fs = qm::FileSystem::Native();
    const std::string gxtPath = dir.Path(c.current);
    const std::vector<qm::LanguageFile> files = qm::LanguageFilesBeside(fs, gxtPath);
    std::vector<std::string> names;
    for (const qm::LanguageFile& file : files) {
        names.push_back(file.name);
        // The path must be the folder joined with the name in the case it has on disk.
        EXPECT_EQ(file.path, qm::JoinPath(dir.Root(), file.name));
    }
    EXPECT_EQ(names, c.listed);
    EXPECT_EQ(qm::CurrentLanguage(fs, files, gxtPath), c.currentIndex);
}

// MixedCase would fail under plain byte order, which puts capitals first and so French.Gxt before
// american.gxt. OtherFilesAndFolders has a folder called old.gxt, which the name rule alone would
// let through, and a file called .gxt, which has nothing before the ending.
INSTANTIATE_TEST_SUITE_P(
    Folders, LanguageFilesTest,
    ::testing::Values(
        FolderCase{"TheGamesFive",
                   {"spanish.gxt", "american.gxt", "german.gxt", "italian.gxt", "french.gxt"},
                   {},
                   "german.gxt",
                   {"american.gxt", "french.gxt", "german.gxt", "italian.gxt", "spanish.gxt"},
                   2},
        FolderCase{"MixedCaseSortedWithoutRegardToCase",
                   {"GERMAN.GXT", "american.gxt", "French.Gxt", "spanish.gXt"},
                   {},
                   "american.gxt",
                   {"american.gxt", "French.Gxt", "GERMAN.GXT", "spanish.gXt"},
                   0},
        FolderCase{"OtherFilesAndFoldersLeftOut",
                   {"american.gxt", "american.gxt.bak", "readme.txt", "gxt", ".gxt", "german.gxt~", "notes.gxt.txt"},
                   {"old.gxt", "Text"},
                   "american.gxt",
                   {"american.gxt"},
                   0},
        FolderCase{"AFolderWithOneFile", {"american.gxt"}, {}, "american.gxt", {"american.gxt"}, 0},
        FolderCase{
            "TheCurrentFileIsGone", {"french.gxt", "german.gxt"}, {}, "american.gxt", {"french.gxt", "german.gxt"}, -1},
        FolderCase{"NoGxtFileAtAll", {"gta-vc.exe"}, {}, "american.gxt", {}, -1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LanguageFilesBesideTest, NothingWithoutAPathOrAFolder)
{
    qm::FileSystem& fs = qm::FileSystem::Native();
    EXPECT_TRUE(qm::LanguageFilesBeside(fs, "").empty());
    const fx::TempDir dir;
    // A folder that does not exist gives an empty list, the same as an empty path.
    EXPECT_TRUE(qm::LanguageFilesBeside(fs, dir.Path("missing/american.gxt")).empty());
}

TEST(LanguageFilesBesideTest, FilesReachedThroughLinksAreListedAndTheLinkedCurrentFileFound)
{
    const fx::TempDir dir;
    std::filesystem::create_directory(dir.Path("Text"));
    fx::WriteBytes(dir.Path("Text/american.gxt"), "");
    // This file lies outside Text, so it can only be listed through the link german.gxt.
    fx::WriteBytes(dir.Path("elsewhere.gxt"), "");
    std::error_code error;
    std::filesystem::create_symlink(dir.Path("elsewhere.gxt"), dir.Path("Text/german.gxt"), error);
    // Making links can need special rights, on Windows for one, so a refusal skips the test
    // instead of failing it.
    if (error)
        GTEST_SKIP() << "this system cannot make symbolic links";
    // The target does not exist; the count of two below shows that such a link is left out.
    std::filesystem::create_symlink(dir.Path("Text/missing.gxt"), dir.Path("Text/dangling.gxt"), error);

    qm::FileSystem& fs = qm::FileSystem::Native();
    const std::vector<qm::LanguageFile> files = qm::LanguageFilesBeside(fs, dir.Path("Text/american.gxt"));
    // Stops the test on a wrong count, before files[1] is read.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].name, "german.gxt");
    // The GXT path names the file the link leads to: that entry is the current one.
    EXPECT_EQ(qm::CurrentLanguage(fs, files, dir.Path("elsewhere.gxt")), 1);
}

TEST(IsLanguageFileNameTest, EndsInGxtInAnyCase)
{
    for (const char* yes : {"american.gxt", "A.GXT", "x.GxT"})
        EXPECT_TRUE(qm::IsLanguageFileName(yes)) << yes;
    // The ending needs its dot, at least one character before it and nothing after it: .gxt,
    // americangxt and american.gxta each break one of these.
    for (const char* no : {"", ".gxt", "gxt", "american.gxta", "american.gx", "americangxt"})
        EXPECT_FALSE(qm::IsLanguageFileName(no)) << no;
}

} // namespace
