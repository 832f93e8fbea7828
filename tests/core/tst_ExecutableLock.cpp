// The writers' lock of the executable, and what a writer that holds it
// clears away: the temporary copies that a writer of ours killed mid-way
// left beside the executable, and nothing else.

#include "FileChecks.h"

#include "FileBytes.h"
#include "MemoryFileSystem.h"
#include "TempDir.h"
#include "executable/ExecutableLock.h"
#include "files/FilePath.h"
#include "files/TemporaryName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

namespace {

namespace fx = qm::fixtures;

// --- the names of temporary copies ------------------------------------------------------------

TEST(TemporaryName, IsTheNameBetweenADotAndSixLettersOrDigits)
{
    const std::string name = qm::TemporaryName("gta-vc.exe");
    // A dot, the 10 characters of gta-vc.exe, a dot, six characters and .tmp: 1 + 10 + 1 + 6 + 4 =
    // 22.
    EXPECT_EQ(name.size(), std::string(".gta-vc.exe.XXXXXX.tmp").size());
    EXPECT_EQ(name.rfind(".gta-vc.exe.", 0), 0u) << name;
    EXPECT_TRUE(qm::IsTemporaryNameOf(name, "gta-vc.exe")) << name;
    // Near misses on both sides: a name one letter shorter, and the backup's name, whose temporary
    // copies have .bak before the six characters.
    EXPECT_FALSE(qm::IsTemporaryNameOf(name, "gta-vc.ex"));
    EXPECT_FALSE(qm::IsTemporaryNameOf(name, "gta-vc.exe.bak"));

    // A long name is cut, so its temporary names could be another file's: none is taken as its own.
    const std::string longName = std::string(70, 'g') + ".exe";
    // The name has 74 characters, more than the stem may hold. Names that differ only after the
    // cut would share their temporary names, so ownership can no longer be told.
    const std::string cut = qm::TemporaryName(longName);
    EXPECT_EQ(cut.size(), 1 + qm::kMaxTemporaryStem + 1 + 6 + 4);
    EXPECT_FALSE(qm::IsTemporaryNameOf(cut, longName));
}

struct NameCase {
    const char* name;
    const char* entry;
    // Whether taking the lock on gta-vc.exe clears this entry away.
    bool removed;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

// The first two entries are a copy of the executable and one of its backup. The others each miss
// the pattern in some way, such as capitals, a wrong count, another stem or text after .tmp, and
// must stay. The finished backup is among them.
const NameCase kNames[] = {
    {"PatchedCopy", ".gta-vc.exe.a1b2c3.tmp", true},
    {"BackupCopy", ".gta-vc.exe.bak.zz0099.tmp", true},
    {"CapitalLetters", ".gta-vc.exe.A1B2C3.tmp", false},
    {"FiveLetters", ".gta-vc.exe.a1b2c.tmp", false},
    {"SevenLetters", ".gta-vc.exe.a1b2c3d.tmp", false},
    {"SomethingAfter", ".gta-vc.exe.a1b2c3.tmp.txt", false},
    {"WithoutTheDot", "gta-vc.exe.a1b2c3.tmp", false},
    {"AnotherExecutable", ".gta-vc2.exe.a1b2c3.tmp", false},
    {"TheSettingsFile", ".Quillmark.ini.a1b2c3.tmp", false},
    {"AnExportOfTheUser", ".menu.txt.a1b2c3.tmp", false},
    {"TheOldBackup", "gta-vc.exe.bak", false},
};

class StaleCopyTest : public ::testing::TestWithParam<NameCase> {
protected:
    // Declared before exePath, whose initialiser uses it; members are initialised in the order of
    // declaration.
    fx::TempDir dir;
    qm::FileSystem& fs = qm::FileSystem::Native();
    std::string exePath = dir.Path("gta-vc.exe");
};

// The lock is taken with no waiting time and its result dropped at once, since the clearing is a
// side effect of taking it. The whole folder is then compared, so a file removed by mistake shows
// up as well as one left over.
TEST_P(StaleCopyTest, IsRemovedOnlyWhenItIsOurs)
{
    fx::WriteBytes(exePath, "executable");
    fx::WriteBytes(dir.Path(GetParam().entry), "left behind");
    std::set<std::string> expected = {"gta-vc.exe"};
    if (!GetParam().removed)
        expected.insert(GetParam().entry);
    (void)qm::LockExecutable(fs, exePath, std::chrono::milliseconds(0));
    EXPECT_EQ(FolderEntries(dir.Root()), expected);
    EXPECT_EQ(fx::ReadBytes(exePath), "executable");
}

INSTANTIATE_TEST_SUITE_P(Names, StaleCopyTest, ::testing::ValuesIn(kNames),
                         [](const auto& row) { return std::string(row.param.name); });

// --- while another writer works -----------------------------------------------------------------

TEST(ExecutableLock, HeldByAnotherWriterKeepsItsCopiesAndRefusesWithAMessage)
{
    fx::MemoryFileSystem fs;
    fs.MakeFolder("game");
    const std::string exePath = qm::JoinPath("game", "gta-vc.exe");
    fs.Put(exePath, "executable");
    // Kept in a variable so that the first writer holds the lock for the rest of the test.
    const auto other = qm::LockExecutable(fs, exePath);
    // The other writer's copies, half written.
    const std::string patched = qm::JoinPath("game", ".gta-vc.exe.000001.tmp");
    const std::string backup = qm::JoinPath("game", ".gta-vc.exe.bak.000002.tmp");
    // Put there after the first lock was taken; that call would otherwise have cleared them
    // itself.
    fs.Put(patched, "half");
    fs.Put(backup, "half");

    // With a waiting time of zero the second writer is refused at once instead of waiting for the
    // first to finish.
    EXPECT_EQ(ErrorOf([&] { (void)qm::LockExecutable(fs, exePath, std::chrono::milliseconds(0)); }),
              "Cannot write \"" + exePath + "\": another program is writing it right now.");
    // Both names fit the pattern exactly, yet they stay: a writer that did not get the lock clears
    // nothing, since the copies may still be in use.
    EXPECT_EQ(fs.Entries("game"),
              (std::set<std::string>{".gta-vc.exe.000001.tmp", ".gta-vc.exe.bak.000002.tmp", "gta-vc.exe"}));
}

#ifndef _WIN32
// Two folders and two names are in play. A patched copy is named after the real file and lies
// beside it; a backup copy is named after the link and lies beside that. Each folder therefore
// also gets copies with the other name, which must stay.
TEST(ExecutableLock, ThroughALinkClearsThePatchedCopiesBesideTheFileAndTheBackupCopiesBesideTheLink)
{
    fx::TempDir dir;
    const std::string game = dir.Path("game");
    std::filesystem::create_directory(game);
    const std::string realExe = qm::JoinPath(game, "real.exe");
    fx::WriteBytes(realExe, "executable");
    const std::string link = dir.Path("gta-vc.exe");
    std::filesystem::create_symlink(realExe, link);
    // Beside the file: its own patched copy, and copies named after the link, which are not its.
    for (const char* name : {".real.exe.aaaaaa.tmp", ".gta-vc.exe.bbbbbb.tmp", ".gta-vc.exe.bak.cccccc.tmp"})
        fx::WriteBytes(qm::JoinPath(game, name), "left behind");
    // Beside the link: the backup's copy, and copies named after the file, which are not its.
    for (const char* name : {".gta-vc.exe.bak.dddddd.tmp", ".real.exe.eeeeee.tmp", ".real.exe.bak.ffffff.tmp"})
        fx::WriteBytes(dir.Path(name), "left behind");
    // A link of that form is nobody's copy.
    std::filesystem::create_symlink(realExe, dir.Path(".gta-vc.exe.bak.gggggg.tmp"));

    (void)qm::LockExecutable(qm::FileSystem::Native(), link, std::chrono::milliseconds(0));
    // Only .real.exe.aaaaaa.tmp is gone from here.
    EXPECT_EQ(FolderEntries(game),
              (std::set<std::string>{".gta-vc.exe.bak.cccccc.tmp", ".gta-vc.exe.bbbbbb.tmp", "real.exe"}));
    // Only .gta-vc.exe.bak.dddddd.tmp is gone. The entry ending in gggggg.tmp has a fitting name
    // but is a symbolic link, so it stays.
    EXPECT_EQ(FolderEntries(dir.Root()),
              (std::set<std::string>{".gta-vc.exe.bak.gggggg.tmp", ".real.exe.bak.ffffff.tmp", ".real.exe.eeeeee.tmp",
                                     "game", "gta-vc.exe"}));
    // That link leads to the executable, which must not have been touched through it.
    EXPECT_EQ(fx::ReadBytes(realExe), "executable");
}

TEST(ExecutableLock, AFolderOfThatNameIsLeftAlone)
{
    fx::TempDir dir;
    const std::string exePath = dir.Path("gta-vc.exe");
    fx::WriteBytes(exePath, "executable");
    const std::string folder = dir.Path(".gta-vc.exe.a1b2c3.tmp");
    std::filesystem::create_directory(folder);
    // The content makes the folder worth losing: clearing it recursively would delete this file,
    // and the lock must also be taken without an error although the entry remains.
    fx::WriteBytes(qm::JoinPath(folder, "inside"), "x");
    (void)qm::LockExecutable(qm::FileSystem::Native(), exePath, std::chrono::milliseconds(0));
    EXPECT_EQ(fx::ReadBytes(qm::JoinPath(folder, "inside")), "x");
}
#endif

} // namespace
