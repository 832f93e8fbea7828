/*
 * Checks how the text file path and the menu offset travel between a Settings value and an INI
 * file on disk. The tests put exact bytes into a file in a temporary folder, call LoadSettings or
 * SaveSettings, and compare the resulting value or bytes. The file system of the fixture passes
 * calls on to the real one but can be told to fail, and it logs which kind of write was used.
 * Loading keeps the values already held where the file gives none, while a save that cannot be
 * done throws FileError.
 */
#include "editor/Settings.h"

#include "FileBytes.h"
#include "ForwardingFileSystem.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using qm::FileError;
using qm::FileSystem;
using qm::LoadSettings;
using qm::SaveSettings;
using qm::Settings;
using qm::fixtures::ReadBytes;
using qm::fixtures::TempDir;
using qm::fixtures::WriteBytes;

namespace {

#ifdef _WIN32
// Line end of a settings file written from nothing; a file that exists keeps the line ends it has.
constexpr const char* kEol = "\r\n";
#else
constexpr const char* kEol = "\n";
#endif

// The real file system, with a folder that can be declared read-only, a
// settings file that can be made unreadable, and a log of the writes.
class ScriptedFileSystem : public qm::fixtures::ForwardingFileSystem {
public:
    bool folderWritable = true;
    bool unreadable = false;
    // Takes precedence over unreadable: this one throws, the other answers with no content.
    bool throwOnRead = false;
    std::vector<std::string> writes; // "replace" or "rewrite", in order

    std::optional<std::string> ReadAll(const std::string& path) override
    {
        if (throwOnRead)
            throw FileError("Cannot read \"" + path + "\": I/O error.");
        return unreadable ? std::nullopt : Target().ReadAll(path);
    }
    void ReplaceFile(const std::string& path, std::string_view content) override
    {
        writes.emplace_back("replace");
        Target().ReplaceFile(path, content);
    }
    bool IsFolderWritable(const std::string& folder) override
    {
        return folderWritable && Target().IsFolderWritable(folder);
    }
    void RewriteFile(const std::string& path, std::string_view content) override
    {
        writes.emplace_back("rewrite");
        Target().RewriteFile(path, content);
    }
};

class SettingsTest : public ::testing::Test {
protected:
    // Starts from a default Settings, so a value the file does not give shows up as its default.
    [[nodiscard]] Settings Loaded()
    {
        Settings settings;
        LoadSettings(fs_, ini_, settings);
        return settings;
    }

    ScriptedFileSystem fs_;
    TempDir dir_;
    // Built from dir_, so it must be declared after it: members are initialised in the order of
    // declaration.
    std::string ini_ = dir_.Path(qm::kSettingsFileName);
};

// --- Reading ---------------------------------------------------------------

struct OffsetCase {
    const char* value;
    std::uint32_t offset;
};

void PrintTo(const OffsetCase& c, std::ostream* os)
{
    *os << "offset=" << c.value;
}

// WithParamInterface instead of TestWithParam, as SettingsTest already brings the ::testing::Test
// base and a second one would be ambiguous.
class SettingsOffsetReadTest : public SettingsTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(SettingsOffsetReadTest, OffsetValueIsConvertedOrIgnored)
{
    WriteBytes(ini_, std::string("[SETTINGS]\r\ngxtfile=a.gxt\r\noffset=") + GetParam().value + "\r\n");
    EXPECT_EQ(Loaded().menuOffset, GetParam().offset);
}

// Decimal text must fit a signed 32-bit number and is stored modulo 2^32, so -1 gives 4294967295,
// while 4294967295 itself is refused. Hex after $, 0x or x may use all 32 bits; $100000000 needs
// 33. Text with letters after the digits is refused whole, so 2975088abc does not give 2975088,
// and a refused value leaves the default.
INSTANTIATE_TEST_SUITE_P(
    Forms, SettingsOffsetReadTest,
    ::testing::Values(OffsetCase{"0x2D6770", 2975600}, OffsetCase{"$2D6770", 2975600}, OffsetCase{"x2d6770", 2975600},
                      OffsetCase{"2975088", 2975088}, OffsetCase{"+2975560", 2975560}, OffsetCase{"0", 0},
                      OffsetCase{"-1", 4294967295u}, OffsetCase{"$FFFFFFFF", 4294967295u},
                      OffsetCase{"-2147483648", 2147483648u}, OffsetCase{"abc", qm::kDefaultMenuOffset},
                      OffsetCase{"", qm::kDefaultMenuOffset}, OffsetCase{"2975088abc", qm::kDefaultMenuOffset},
                      OffsetCase{"4294967295", qm::kDefaultMenuOffset}, // out of range
                      OffsetCase{"$100000000", qm::kDefaultMenuOffset}));

TEST_F(SettingsTest, ReadsBothValuesWhateverTheCaseOfTheNames)
{
    WriteBytes(ini_, "[Settings]\nGXTFILE=D:\\My Game\\Text\\texts.gxt\nOffset=2975088\n");
    const Settings settings = Loaded();
    EXPECT_EQ(settings.gxtPath, "D:\\My Game\\Text\\texts.gxt");
    EXPECT_EQ(settings.menuOffset, 2975088u);
}

TEST_F(SettingsTest, MissingPiecesLeaveTheValuesAsTheyAre)
{
    // Values unlike the defaults, so that a reset to the defaults would be noticed.
    const Settings start{1234, "start.gxt"};
    for (const char* text : {"", "[OTHER]\ngxtfile=x\noffset=5\n", "[SETTINGS]\nlang=en\n"}) {
        WriteBytes(ini_, text);
        Settings settings = start;
        LoadSettings(fs_, ini_, settings);
        EXPECT_EQ(settings.menuOffset, 1234u) << text;
        EXPECT_EQ(settings.gxtPath, "start.gxt") << text;
    }
    std::filesystem::remove(ini_);
    EXPECT_EQ(Loaded().menuOffset, qm::kDefaultMenuOffset);
    EXPECT_EQ(Loaded().gxtPath, "");
}

TEST_F(SettingsTest, UnreadableSettingsNeverThrow)
{
    WriteBytes(ini_, "[SETTINGS]\noffset=5\n");
    fs_.throwOnRead = true;
    Settings settings;
    EXPECT_NO_THROW(LoadSettings(fs_, ini_, settings));
    EXPECT_EQ(settings.menuOffset, qm::kDefaultMenuOffset);

    // A folder given as the file: it cannot be read as one, and loading still must not throw.
    Settings fromFolder;
    EXPECT_NO_THROW(LoadSettings(FileSystem::Native(), dir_.Root(), fromFolder));
    EXPECT_EQ(fromFolder.menuOffset, qm::kDefaultMenuOffset);
}

// --- Writing ---------------------------------------------------------------

TEST_F(SettingsTest, FirstSaveCreatesTheFileWithPathThenOffset)
{
    SaveSettings(fs_, ini_, Settings{2975600, "D:\\Game\\Text\\texts.gxt"});
    EXPECT_EQ(ReadBytes(ini_),
              std::string("[SETTINGS]") + kEol + "gxtfile=D:\\Game\\Text\\texts.gxt" + kEol + "offset=2975600" + kEol);
}

TEST_F(SettingsTest, SaveKeepsTheRestOfAnExistingFile)
{
    WriteBytes(ini_, "; mine\r\n[Window]\r\nleft=1\r\n\r\n[SETTINGS]\r\nOFFSET=$2D6770\r\n\r\n[Z]\r\nq=1\r\n");
    // The offset changes on its own line, with OFFSET spelled as before, and the absent gxtfile
    // goes after the last entry of the section, ahead of the blank line. 4294967295 is written as
    // -1.
    SaveSettings(fs_, ini_, Settings{4294967295u, "C:\\Program Files\\Game\\a.gxt"});
    EXPECT_EQ(ReadBytes(ini_),
              "; mine\r\n[Window]\r\nleft=1\r\n\r\n[SETTINGS]\r\nOFFSET=-1\r\n"
              "gxtfile=C:\\Program Files\\Game\\a.gxt\r\n\r\n[Z]\r\nq=1\r\n");
}

struct RoundTripCase {
    std::uint32_t offset;
    const char* written;
};

void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.offset;
}

class SettingsOffsetRoundTripTest : public SettingsTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(SettingsOffsetRoundTripTest, OffsetIsWrittenSignedAndReadsBack)
{
    // The blanks around the path are part of the value and must survive the round trip.
    const Settings saved{GetParam().offset, " spaced path\\a.gxt "};
    SaveSettings(fs_, ini_, saved);
    // The line end belongs to the search, so a longer number that merely starts with the expected
    // digits does not match.
    EXPECT_NE(ReadBytes(ini_).find(std::string("offset=") + GetParam().written + kEol), std::string::npos);
    const Settings loaded = Loaded();
    EXPECT_EQ(loaded.menuOffset, saved.menuOffset);
    EXPECT_EQ(loaded.gxtPath, saved.gxtPath);
}

// The sign changes at 2^31: 2147483647 is written as it is, 2147483648 as 2147483648 - 2^32 =
// -2147483648. Written without the sign, it would be refused on the way back.
INSTANTIATE_TEST_SUITE_P(Offsets, SettingsOffsetRoundTripTest,
                         ::testing::Values(RoundTripCase{0, "0"}, RoundTripCase{2975600, "2975600"},
                                           RoundTripCase{2147483647u, "2147483647"},
                                           RoundTripCase{2147483648u, "-2147483648"},
                                           RoundTripCase{4294967295u, "-1"}));

// The second save finds the file already holding these values, so the log has one entry and not
// two.
TEST_F(SettingsTest, UnchangedSettingsAreNotWrittenAgain)
{
    const Settings settings{2975600, "a.gxt"};
    SaveSettings(fs_, ini_, settings);
    SaveSettings(fs_, ini_, settings);
    EXPECT_EQ(fs_.writes, std::vector<std::string>{"replace"});
}

TEST_F(SettingsTest, FileInAFolderThatTakesNoNewFileIsRewrittenInPlace)
{
    WriteBytes(ini_, "[SETTINGS]\ngxtfile=old.gxt\noffset=1\n");
    // With no new file possible in the folder, the save has to write over the old one; the longer
    // path makes the content grow in place.
    fs_.folderWritable = false;
    SaveSettings(fs_, ini_, Settings{2975088, "a much longer path than before.gxt"});
    EXPECT_EQ(fs_.writes, std::vector<std::string>{"rewrite"});
    EXPECT_EQ(ReadBytes(ini_), "[SETTINGS]\ngxtfile=a much longer path than before.gxt\noffset=2975088\n");
}

#ifndef _WIN32
TEST_F(SettingsTest, WritableFileInAReadOnlyFolderIsStillSaved)
{
    // Permission bits do not bind root, so the folder would still take new files.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    WriteBytes(ini_, "[SETTINGS]\ngxtfile=old.gxt\noffset=1\n");
    ASSERT_EQ(::chmod(dir_.Root().c_str(), 0555), 0);
    // An EXPECT and not an ASSERT, so the test goes on to the chmod that makes the folder writable
    // again; until then its files cannot be removed.
    EXPECT_NO_THROW(SaveSettings(FileSystem::Native(), ini_, Settings{7, "new.gxt"}));
    ::chmod(dir_.Root().c_str(), 0755);
    EXPECT_EQ(ReadBytes(ini_), "[SETTINGS]\ngxtfile=new.gxt\noffset=7\n");
}
#endif

TEST_F(SettingsTest, UnreadableExistingFileIsNotOverwritten)
{
    WriteBytes(ini_, "[SETTINGS]\noffset=1\n[OTHER]\nkeep=1\n");
    fs_.unreadable = true;
    try {
        SaveSettings(fs_, ini_, Settings{5, "a.gxt"});
        ADD_FAILURE() << "no FileError thrown";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot write \"" + ini_ +
                                                 "\": the file cannot be read, or it is "
                                                 "larger than 64 MiB; it was left as it is.");
    }
    // The save must give up before it tries a write, because replacing a file whose content is
    // unknown would lose [OTHER].
    EXPECT_TRUE(fs_.writes.empty());
    EXPECT_EQ(ReadBytes(ini_), "[SETTINGS]\noffset=1\n[OTHER]\nkeep=1\n");
}

TEST_F(SettingsTest, FileLargerThanTheLimitIsNeitherReadNorOverwritten)
{
    // A sparse file: the settings, then zero bytes up to one byte over the limit.
    WriteBytes(ini_, "[SETTINGS]\ngxtfile=a.gxt\noffset=7\n");
    // The settings at the front are valid, so the defaults below show that the file is refused
    // whole and not read in part.
    std::filesystem::resize_file(ini_, qm::kMaxReadAllSize + 1);
    EXPECT_EQ(Loaded().menuOffset, qm::kDefaultMenuOffset);
    EXPECT_EQ(Loaded().gxtPath, "");
    EXPECT_THROW(SaveSettings(fs_, ini_, Settings{5, "b.gxt"}), FileError);
    EXPECT_TRUE(fs_.writes.empty());
    EXPECT_EQ(std::filesystem::file_size(ini_), qm::kMaxReadAllSize + 1);
}

// A settings file that begins with a UTF-8 byte-order mark, as some editors save it.
TEST_F(SettingsTest, ByteOrderMarkIsSkippedWhenReadingAndKeptWhenWriting)
{
    const std::string bom = "\xEF\xBB\xBF";
    WriteBytes(ini_, bom + "[SETTINGS]\r\ngxtfile=C:\\Game\\a.gxt\r\noffset=2975088\r\n[Other]\r\nx=1\r\n");
    // Unless the mark is skipped, the first line does not begin with [ and the section is not
    // found.
    const Settings settings = Loaded();
    EXPECT_EQ(settings.gxtPath, "C:\\Game\\a.gxt");
    EXPECT_EQ(settings.menuOffset, 2975088u);

    SaveSettings(fs_, ini_, Settings{2975600, "D:\\b.gxt"});
    EXPECT_EQ(ReadBytes(ini_), bom + "[SETTINGS]\r\ngxtfile=D:\\b.gxt\r\noffset=2975600\r\n[Other]\r\nx=1\r\n");

    // A file of nothing but the mark gets its section after the mark.
    WriteBytes(ini_, bom);
    SaveSettings(fs_, ini_, Settings{7, "c.gxt"});
    EXPECT_EQ(ReadBytes(ini_), bom + "[SETTINGS]" + kEol + "gxtfile=c.gxt" + kEol + "offset=7" + kEol);
    EXPECT_EQ(Loaded().menuOffset, 7u);
}

class SettingsSaveFailureTest : public SettingsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SettingsSaveFailureTest, FailedSaveNamesTheSettingsFile)
{
    const std::string target = dir_.Path(GetParam());
    // A regular file where one of the paths wants a folder; the other path names a folder that was
    // never made. Both make the save fail.
    WriteBytes(dir_.Path("plain-file"), "x");
    try {
        SaveSettings(FileSystem::Native(), target, Settings{5, "a.gxt"});
        ADD_FAILURE() << "no FileError thrown";
    } catch (const FileError& error) {
        const std::string text = error.what();
        // rfind from position 0 tests just the beginning of the text; the reason after the colon
        // is left open.
        EXPECT_EQ(text.rfind("Cannot write \"" + target + "\": ", 0), 0u) << text;
    }
    EXPECT_FALSE(FileSystem::Native().Exists(target));
}

INSTANTIATE_TEST_SUITE_P(Unwritable, SettingsSaveFailureTest,
                         ::testing::Values("missing-folder/Quillmark.ini", "plain-file/Quillmark.ini"));

} // namespace
