// The demo files and quillmark-demo, which writes them.

#include "DemoData.h"
#include "FileBytes.h"
#include "GxtBuilder.h"
#include "TempDir.h"
#include "ToolRun.h"
#include "files/FilePath.h"
#include "files/FileSystem.h"
#include "format/GxtTextTable.h"
#include "format/MenuFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fx = qm::fixtures;

// The program under test. It takes the folder to write to as its argument and picks the names of
// the three files itself.
const std::string kTool = QUILLMARK_DEMO_TOOL;

// The keys as a set, in which a key that appears twice counts once.
// EveryKeyHasATextExceptTheMissingOnes uses this to find duplicates, by comparing the size with
// that of the list.
std::set<std::string> GxtKeyNames()
{
    std::set<std::string> names;
    for (const auto& [key, text] : fx::DemoTexts())
        names.insert(key);
    return names;
}

// The demo is built the game's way: its parents lead to a menu with no way
// back (-1: the start menu, the pause menu, the save page) or to 33, "no
// page", which goes back to the start or the pause menu; the Unknown of a
// menu names the row of its parent that leads to it.
TEST(DemoData, MenusLeadBackAsTheGamesDoAndItemsMakeSense)
{
    const fx::ExeBuilder exe = fx::DemoExe();
    // Size and table offset are fixed numbers because other tests build on them, such as the case
    // that changes byte 2975600 + 8.
    EXPECT_EQ(exe.FileSize(), 4103635u);
    EXPECT_EQ(exe.MenuOffset(), 2975600u);

    // Stored as a parent or a target like a menu's number, but it leads to no menu, so the walk
    // below has to stop at it instead of looking it up.
    constexpr int kNoPage = 33;
    std::set<int> roots;
    int noPage = 0;
    std::size_t mostItems = 0;
    for (int n = 0; n < qm::kMenuCount; ++n) {
        SCOPED_TRACE("menu " + std::to_string(n));
        const qm::MenuScreenRecord& menu = exe.Menu(n);
        // Following the parents reaches -1 or 33 without a loop.
        int at = n;
        int steps = 0;
        // The bound on steps ends the walk when parents form a loop. A chain without a loop visits
        // each menu at most once and so needs fewer than kMenuCount steps; a loop leaves with
        // kMenuCount + 1, which the check after the walk reports.
        while (exe.Menu(at).header.parentMenu != -1 && exe.Menu(at).header.parentMenu != kNoPage &&
               steps <= qm::kMenuCount) {
            at = exe.Menu(at).header.parentMenu;
            // These have to be ASSERTs: the condition of the loop uses the number as an index
            // straight away.
            ASSERT_GE(at, 0);
            ASSERT_LT(at, qm::kMenuCount);
            ++steps;
        }
        EXPECT_LE(steps, qm::kMenuCount) << "parent links loop";
        if (menu.header.parentMenu == -1)
            roots.insert(n);
        noPage += menu.header.parentMenu == kNoPage ? 1 : 0;
        // Back in the parent (for 33 the start or the pause menu), the row that
        // leads here is selected, or the save slot that led to what led here.
        if (menu.header.parentMenu >= 0) {
            // The value 33 does not say which menu the player came from, so either the start menu
            // 29 or the pause menu 32 may hold the row that leads here.
            const std::vector<int> parents =
                menu.header.parentMenu == kNoPage ? std::vector<int>{29, 32} : std::vector<int>{menu.header.parentMenu};
            bool leadsHere = false;
            for (const int parent : parents) {
                // at() throws for a row outside the slots. A negative Unknown becomes a huge index
                // through the cast and is caught in the same way.
                const qm::MenuItemRecord& row =
                    exe.Menu(parent).items.at(static_cast<std::size_t>(menu.header.unknownByte));
                // A row fits if it opens this menu, or if its parameter is 2 to 9, the save slots.
                // A slot's row need not name this menu as its target.
                leadsHere = leadsHere || row.targetMenu == n || (row.parameter >= 2 && row.parameter <= 9);
            }
            EXPECT_TRUE(leadsHere) << "Unknown " << int{menu.header.unknownByte};
        }

        std::size_t listed = 0;
        // Set at the first slot that is not listed. With slots 0, 1 and 3 in use, slot 2 sets it
        // and slot 3 then fails, so the items in use have to come first without holes.
        bool gap = false;
        for (const qm::MenuItemRecord& item : menu.items) {
            if (!item.IsListed()) {
                gap = true;
                continue;
            }
            EXPECT_FALSE(gap) << "items are not packed from slot 0";
            EXPECT_TRUE(item.IsExported()) << item.textKey.Name();
            EXPECT_LT(item.function, qm::kFunctionCount);
            EXPECT_LT(item.alignment, qm::kAlignmentCount);
            // 33 itself is allowed here, unlike in an index: a row may lead to no page.
            EXPECT_LE(item.targetMenu, kNoPage);
            // X and Y are where the item starts, on a screen of 640 by 448. Whether its text also
            // ends on the screen is not checked here.
            EXPECT_LT(item.x, 640);
            EXPECT_LT(item.y, 448);
            ++listed;
        }
        EXPECT_GE(listed, 2u);
        mostItems = std::max(mostItems, listed);
    }
    EXPECT_EQ(roots, (std::set<int>{6, 29, 32}));
    EXPECT_EQ(noPage, 7);
    // At least one menu has to use every slot, so that the demo also covers a full menu.
    EXPECT_EQ(mostItems, static_cast<std::size_t>(qm::kItemSlots));
}

TEST(DemoData, EveryKeyHasATextExceptTheMissingOnes)
{
    const std::set<std::string> inGxt = GxtKeyNames();
    std::set<std::string> missing;
    for (const qm::TextKey& key : fx::DemoMissingKeys())
        missing.insert(key.Name());
    // Pins the number of keys left without a text on purpose, so that a third one cannot slip into
    // the list to hide a forgotten text.
    EXPECT_EQ(missing.size(), 2u);

    // Collects the titles of all menus and the keys of the listed items. Slots that are not listed
    // are left out, as their keys need no text.
    std::set<std::string> used;
    const fx::ExeBuilder exe = fx::DemoExe();
    for (int n = 0; n < qm::kMenuCount; ++n) {
        used.insert(exe.Menu(n).header.textKey.Name());
        for (const qm::MenuItemRecord& item : exe.Menu(n).items) {
            if (item.IsListed())
                used.insert(item.textKey.Name());
        }
    }
    // The sum is 0 only for a key that is neither in the GXT file nor among the missing ones. The
    // reverse is not asked: a text that no menu uses passes.
    for (const std::string& key : used)
        EXPECT_NE(inGxt.count(key) + missing.count(key), 0u) << key;
    // A key counts as missing only if it has no text and a menu uses it; otherwise its entry in
    // the list would test nothing.
    for (const std::string& key : missing) {
        EXPECT_EQ(inGxt.count(key), 0u) << key;
        EXPECT_EQ(used.count(key), 1u) << key;
    }
    EXPECT_EQ(inGxt.size(), fx::DemoTexts().size()) << "a key appears twice";
}

TEST(DemoData, GxtTextsReadBackWithTheirAccentedLetters)
{
    const fx::TempDir dir;
    const std::string path = dir.Path("demo.gxt");
    fx::DemoGxt().WriteTo(path);
    qm::GxtTextTable table(qm::FileSystem::Native());
    // An ASSERT, as each lookup below would fail as well if the file had not loaded.
    ASSERT_EQ(table.Load(path).outcome, qm::LoadOutcome::Loaded);
    ASSERT_EQ(table.EntryCount(), fx::DemoTexts().size());

    std::set<unsigned char> letters;
    for (const auto& [key, text] : fx::DemoTexts()) {
        // The texts are kept in UTF-8 and the table gives them back in Windows-1252. An e with an
        // acute accent is C3 A9 in the source and has to come back as the single byte E9.
        const std::string expected = fx::Windows1252FromUtf8(text);
        EXPECT_EQ(table.LookupByKey(qm::TextKey::FromName(key), true).text, expected) << key;
        for (const char c : expected) {
            // The cast is needed where char is signed: there E9 is a negative number and would
            // never be 80 or more.
            if (static_cast<unsigned char>(c) >= 0x80)
                letters.insert(static_cast<unsigned char>(c));
        }
    }
    // French and Spanish letters show; the German ones are in the German file.
    for (const unsigned char c : {0xE9, 0xC9, 0xE7, 0xF1, 0xED, 0xE1, 0xBF})
        EXPECT_EQ(letters.count(c), 1u) << std::hex << int{c};
}

TEST(DemoData, TheGermanFileHasTheSameKeysButOneInTheSameOrderWithGermanTexts)
{
    const auto& english = fx::DemoTexts();
    const auto& german = fx::DemoGermanTexts();
    ASSERT_EQ(qm::demo::DemoGermanMissingKeys(), std::vector<qm::TextKey>{qm::TextKey::FromName("QHUD")});
    // The walk below relies on this difference of exactly one: it steps over one English entry and
    // indexes both lists without further checks.
    ASSERT_EQ(german.size() + 1, english.size());
    std::size_t longer = 0;
    std::size_t e = 0;
    // i walks the German list and e the English one. At QHUD only e moves on, so from there e is
    // one ahead of i and the same keys meet again.
    for (std::size_t i = 0; i < german.size(); ++i, ++e) {
        if (english[e].first == "QHUD")
            ++e;
        EXPECT_EQ(german[i].first, english[e].first);
        // Counts bytes of UTF-8, in which an accented letter takes two, so this is a rough measure
        // and not the width on the screen.
        longer += german[i].second.size() > english[e].second.size() ? 1 : 0;
    }
    EXPECT_GT(longer, german.size() / 2) << "German texts are longer, as a rule";

    const fx::TempDir dir;
    const std::string path = dir.Path("demo-de.gxt");
    fx::DemoGermanGxt().WriteTo(path);
    qm::GxtTextTable table(qm::FileSystem::Native());
    ASSERT_EQ(table.Load(path).outcome, qm::LoadOutcome::Loaded);
    for (std::size_t i = 0; i < german.size(); ++i) {
        // Entries are compared by position, so the file has to keep the order in which the texts
        // were added, not just hold the same keys.
        EXPECT_EQ(table.Entries()[i].key, qm::TextKey::FromName(german[i].first));
        EXPECT_EQ(table.LookupByKey(table.Entries()[i].key, true).text, fx::Windows1252FromUtf8(german[i].second));
    }
    // These expected bytes are written out by hand. The loop above converts its expectations with
    // a helper, and a mistake in that helper could go unnoticed there.
    EXPECT_EQ(table.LookupByKey(qm::TextKey::FromName("QMAIN"), true).text, "Hauptmen\xFC");
    EXPECT_EQ(table.LookupByKey(qm::TextKey::FromName("QDELGAME"), true).text, "Spielstand l\xF6schen");
    EXPECT_EQ(table.LookupByKey(qm::TextKey::FromName("QLOADCF"), true).text, "Laden best\xE4tigen");
    // A key that is not in the file gives index -1.
    EXPECT_EQ(table.LookupByKey(qm::TextKey::FromName("QHUD"), true).index, -1);
}

TEST(DemoData, TextsThatTheGameCannotShowAreRefused)
{
    // The first two are valid UTF-8 for characters that the game's set lacks. The third is not
    // UTF-8 at all but the word in Windows-1252, which must be refused and not be taken over byte
    // by byte.
    for (const char* text : {"S\xC3\xA3o Paulo" /* a with tilde */, "5 \xE2\x82\xAC" /* euro sign */, "\xE9t\xE9"}) {
        EXPECT_THROW((void)fx::GameUnitsFromUtf8(text), std::invalid_argument) << text;
    }
    // Two bytes of UTF-8 become one unit each, 9E for the e with an acute accent and 96 for the
    // sharp s, while the plain ASCII sign keeps its number.
    EXPECT_EQ(fx::GameUnitsFromUtf8("\xC3\xA9\xC3\x9F!"), (fx::TextUnits{0x9E, 0x96, '!'}));
}

// --- the tool -------------------------------------------------------------------

namespace fs = std::filesystem;

// What lies at a path, looked at without opening anything but regular files
// of a readable size: its type, a link's target, a regular file's size, time
// of last change and bytes.
struct PathState {
    fs::file_type type = fs::file_type::none;
    std::string linkTarget;
    std::uintmax_t size = 0;
    // Catches a file that was written again with the same bytes, which size and contents alone
    // would not show.
    fs::file_time_type written{};
    // Stays empty for anything but a regular file of at most 16 MiB; larger ones are compared by
    // size and time only.
    std::string bytes;

    bool operator==(const PathState& o) const
    {
        return type == o.type && linkTarget == o.linkTarget && size == o.size && written == o.written &&
               bytes == o.bytes;
    }
};

// Leaves out the time and the bytes, so two states that differ only in these look alike in a
// failure message.
void PrintTo(const PathState& s, std::ostream* os)
{
    *os << "type " << static_cast<int>(s.type) << ", link \"" << s.linkTarget << "\", " << s.size << " bytes";
}

PathState StateOf(const fs::path& path)
{
    PathState state;
    // symlink_status looks at the link itself. With status, the link to /dev/zero would count as a
    // device and a dangling link as nothing at all.
    state.type = fs::symlink_status(path).type();
    if (state.type == fs::file_type::symlink)
        state.linkTarget = fs::read_symlink(path).string();
    // Devices and FIFOs are never opened: reading a FIFO with no writer would block the test, and
    // /dev/zero has no end.
    if (state.type == fs::file_type::regular) {
        state.size = fs::file_size(path);
        state.written = fs::last_write_time(path);
        // The demo executable of about 4 MB is well below the limit, the 2 GB file far above it.
        if (state.size <= std::uintmax_t{16} * 1024 * 1024)
            state.bytes = fx::ReadBytes(path.string());
    }
    return state;
}

// Every entry under root, not following links.
std::map<std::string, PathState> FolderState(const std::string& root)
{
    // Keyed by path, because a directory is listed in no fixed order and two snapshots have to
    // compare equal. The root itself has no entry.
    std::map<std::string, PathState> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        entries[entry.path().string()] = StateOf(entry.path());
    return entries;
}

// The complete message, line end included, so that a test comparing it also shows that nothing
// else was printed.
std::string NotADemoFileMessage(const std::string& path)
{
    return "quillmark-demo: \"" + path +
           "\" already exists and is not a demo file; it is left as it is. Choose another folder for the demo.\n";
}

// Makes a symbolic link; false where the system cannot.
bool MakeLink(const std::string& target, const std::string& link)
{
    // With an error code the call does not throw, so a system that refuses links leads to a
    // skipped test and not to a failed one.
    std::error_code error;
    fs::create_symlink(target, link, error);
    return !error;
}

// Puts something at path inside dir; false where the system cannot make it.
using Maker = bool (*)(const fx::TempDir& dir, const std::string& path);

// One thing that lies in the tool's way. The name becomes part of the test's name, so it has to be
// unique and made of letters and digits.
struct StrangerCase {
    const char* name;
    const char* file; // the demo file's name it takes
    Maker make;
};

// Without this GoogleTest would print the struct as raw bytes, which are addresses and tell
// nothing.
void PrintTo(const StrangerCase& c, std::ostream* os)
{
    *os << c.name;
}

// A well-formed GXT file with other contents than the demo's, so the tool cannot go by the format
// alone.
std::string GameGxt()
{
    return fx::GxtBuilder().AddSampleTexts().Build();
}

// The cases differ in what gives the stranger away: the kind of entry, its size, or a single byte.
// A link is refused even when it leads to a true demo file, since it is the entry under the name
// that counts.
const StrangerCase kStrangers[] = {
    {"ExeFifo", "gta-vc.exe",
     [](const fx::TempDir&, const std::string& path) {
#ifdef _WIN32
         (void)path;
         return false;
#else
         // A tool that opened this FIFO to look inside would wait for a writer and hang, so the
         // test also shows that the kind of entry is checked first.
         return ::mkfifo(path.c_str(), 0600) == 0;
#endif
     }},
    {"ExeLinkToDevZero", "gta-vc.exe",
     [](const fx::TempDir&, const std::string& path) {
         return fs::exists("/dev/zero") && MakeLink("/dev/zero", path);
     }},
    {"ExeSparse2GB", "gta-vc.exe",
     [](const fx::TempDir&, const std::string& path) {
         fx::WriteBytes(path, "MZ");
         std::error_code error;
         // 2 shifted left by 30 is 2147483648 bytes, one more than a signed 32-bit number can
         // hold. Only the length is set, so on most file systems the file takes up hardly any
         // space.
         fs::resize_file(path, std::uintmax_t{2} << 30, error);
         return !error;
     }},
    {"ExeOneFillerByteChanged", "gta-vc.exe",
     [](const fx::TempDir&, const std::string& path) {
         std::string game = fx::DemoExe().Build();
         // The size stays that of the demo and one bit outside the menu table differs. A changed
         // byte inside the table is accepted, as the case EarlierDemoSavedByTheEditor shows, so
         // this pins where the comparison is strict.
         game[100] = static_cast<char>(game[100] ^ 1);
         fx::WriteBytes(path, game);
         return true;
     }},
    {"ExeDemoBytesAndOneMore", "gta-vc.exe",
     [](const fx::TempDir&, const std::string& path) {
         // Begins with the complete demo, so a comparison that stopped at the demo's length would
         // take it for the tool's own.
         fx::WriteBytes(path, fx::DemoExe().Build() + '\0');
         return true;
     }},
    {"ExeFolder", "gta-vc.exe", [](const fx::TempDir&, const std::string& path) { return fs::create_directory(path); }},
    {"ExeLinkToADemoExe", "gta-vc.exe",
     [](const fx::TempDir& dir, const std::string& path) {
         fx::DemoExe().WriteTo(dir.Path("copy.exe"));
         return MakeLink(dir.Path("copy.exe"), path);
     }},
    {"GxtLinkToTheGamesGxt", "demo.gxt",
     [](const fx::TempDir& dir, const std::string& path) {
         fx::WriteBytes(dir.Path("american.gxt"), GameGxt());
         return MakeLink(dir.Path("american.gxt"), path);
     }},
    {"GxtLinkToADemoGxt", "demo.gxt",
     [](const fx::TempDir& dir, const std::string& path) {
         fx::DemoGxt().WriteTo(dir.Path("copy.gxt"));
         return MakeLink(dir.Path("copy.gxt"), path);
     }},
    {"GxtDanglingLink", "demo.gxt",
     [](const fx::TempDir& dir, const std::string& path) { return MakeLink(dir.Path("nothing.gxt"), path); }},
    {"GxtOfTheGame", "demo.gxt",
     [](const fx::TempDir&, const std::string& path) {
         fx::WriteBytes(path, GameGxt());
         return true;
     }},
    {"GxtDemoSizeOneLetterChanged", "demo.gxt",
     [](const fx::TempDir&, const std::string& path) {
         std::string gxt = fx::DemoGxt().Build();
         // The size is unchanged, so only the contents can tell this file from the demo's.
         gxt[gxt.size() - 4] = static_cast<char>(gxt[gxt.size() - 4] ^ 1); // in the last text
         fx::WriteBytes(path, gxt);
         return true;
     }},
    {"GermanGxtIsTheEnglishDemoGxt", "demo-de.gxt",
     [](const fx::TempDir&, const std::string& path) {
         // A demo file, but under the name of another one: each name accepts only its own
         // contents.
         fx::DemoGxt().WriteTo(path);
         return true;
     }},
    {"GermanGxtOneLetterChanged", "demo-de.gxt",
     [](const fx::TempDir&, const std::string& path) {
         std::string gxt = fx::DemoGermanGxt().Build();
         gxt[gxt.size() - 4] = static_cast<char>(gxt[gxt.size() - 4] ^ 1);
         fx::WriteBytes(path, gxt);
         return true;
     }},
    {"GermanGxtFolder", "demo-de.gxt",
     [](const fx::TempDir&, const std::string& path) { return fs::create_directory(path); }},
    {"GermanGxtLinkToTheGamesGxt", "demo-de.gxt",
     [](const fx::TempDir& dir, const std::string& path) {
         fx::WriteBytes(dir.Path("german.gxt"), GameGxt());
         return MakeLink(dir.Path("german.gxt"), path);
     }},
};

// Runs once for each entry of kStrangers.
class DemoToolStrangerTest : public ::testing::TestWithParam<StrangerCase> {};

// Whatever lies under a demo file's name and is not the tool's own file stays
// as it is, without the tool reading it, and nothing else is written either.
TEST_P(DemoToolStrangerTest, IsLeftAloneAndNothingIsWritten)
{
    const fx::TempDir dir;
    const std::string path = dir.Path(GetParam().file);
    // The stranger is made before the snapshot, so the files a case puts beside it, such as the
    // target of a link, are watched as well.
    if (!GetParam().make(dir, path))
        GTEST_SKIP() << "this system cannot make it";
    const std::map<std::string, PathState> before = FolderState(dir.Root());

    const ToolRun run = RunTool(kTool, {dir.Root()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(PrintedText(run.err), NotADemoFileMessage(path));
    EXPECT_EQ(run.out, "");
    // Covers the whole folder: the stranger is unchanged, the other demo files were not written in
    // its absence, and no temporary file was left.
    EXPECT_EQ(FolderState(dir.Root()), before);
}

INSTANTIATE_TEST_SUITE_P(Strangers, DemoToolStrangerTest, ::testing::ValuesIn(kStrangers),
                         [](const auto& row) { return std::string(row.param.name); });

// Fills a folder before the tool runs.
using Preparation = void (*)(const fx::TempDir& dir);

// A folder in which the tool may write: a new one, or one whose demo files are its own.
struct OwnFilesCase {
    const char* name;
    const char* folder; // inside the temporary folder
    Preparation prepare;
};

void PrintTo(const OwnFilesCase& c, std::ostream* os)
{
    *os << c.name;
}

const OwnFilesCase kOwnFiles[] = {
    {"NewFolders", "new/demo", [](const fx::TempDir&) {}},
    {"EarlierDemoSavedByTheEditor", "demo",
     [](const fx::TempDir& dir) {
         // ASSERT_EQ leaves only this lambda and not the test, which therefore asks
         // HasFatalFailure after calling it. The lambda returns nothing, as ASSERT needs.
         ASSERT_EQ(RunTool(kTool, {dir.Path("demo")}).exitCode, 0);
         std::string edited = fx::ReadBytes(dir.Path("demo/gta-vc.exe"));
         // Byte 8 of the first record. The change lies in the menu table, which the editor is
         // there to change, so the file still counts as a demo and is replaced.
         edited[2975600 + 8] = 5; // menu 0's parent, as the editor would save it
         fx::WriteBytes(dir.Path("demo/gta-vc.exe"), edited);
     }},
    {"OnlyTheGxtLeft", "demo",
     [](const fx::TempDir& dir) {
         fs::create_directory(dir.Path("demo"));
         fx::DemoGxt().WriteTo(dir.Path("demo/demo.gxt"));
     }},
    {"OnlyTheExeLeftWithOtherFilesBeside", "demo",
     [](const fx::TempDir& dir) {
         fs::create_directory(dir.Path("demo"));
         fx::DemoExe().WriteTo(dir.Path("demo/gta-vc.exe"));
         // A file under a name that the tool does not use; it has to be there unchanged
         // afterwards.
         fx::WriteBytes(dir.Path("demo/american.gxt"), GameGxt());
     }},
    {"AnEarlierDemoWithoutTheGermanFile", "demo",
     [](const fx::TempDir& dir) {
         fs::create_directory(dir.Path("demo"));
         fx::DemoExe().WriteTo(dir.Path("demo/gta-vc.exe"));
         fx::DemoGxt().WriteTo(dir.Path("demo/demo.gxt"));
     }},
};

class DemoToolOwnFilesTest : public ::testing::TestWithParam<OwnFilesCase> {};

// The demo files are written, or the tool's own earlier ones replaced, and
// nothing else in the folder changes.
TEST_P(DemoToolOwnFilesTest, AreWrittenAfresh)
{
    const fx::TempDir dir;
    GetParam().prepare(dir);
    if (HasFatalFailure())
        return;
    const std::string folder = dir.Path(GetParam().folder);
    // Stays empty when the folder does not exist yet, as in the case NewFolders, where the tool
    // has to make both levels itself.
    std::map<std::string, PathState> expected;
    if (fs::exists(folder))
        expected = FolderState(folder);

    const ToolRun run = RunTool(kTool, {folder});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string exe = qm::JoinPath(folder, "gta-vc.exe");
    const std::string gxt = qm::JoinPath(folder, "demo.gxt");
    const std::string german = qm::JoinPath(folder, "demo-de.gxt");
    EXPECT_EQ(PrintedText(run.out),
              "Demo executable: " + exe + "\nDemo GXT file:   " + gxt + "\nGerman GXT file: " + german + "\n");
    // Compared inside EXPECT_TRUE, so a mismatch does not print two executables of 4 MB. The
    // edited demo has to come out as a fresh one, with the changed byte gone.
    EXPECT_TRUE(fx::ReadBytes(exe) == fx::DemoExe().Build());
    EXPECT_TRUE(fx::ReadBytes(gxt) == fx::DemoGxt().Build());
    EXPECT_TRUE(fx::ReadBytes(german) == fx::DemoGermanGxt().Build());

    std::map<std::string, PathState> after = FolderState(folder);
    for (const std::string& path : {exe, gxt, german}) {
        // Indexing with [] adds an empty entry for a file that was not written; its type is none,
        // so a missing file fails here.
        EXPECT_EQ(after[path].type, fs::file_type::regular) << path;
        // The three files are taken out of both snapshots, as their times change with every write.
        // The paths have to be spelled as the directory walk spells them, or erase would find
        // nothing and the comparison below would fail.
        expected.erase(path);
        after.erase(path);
    }
    EXPECT_EQ(after, expected) << "other files changed, or temporary files were left";
}

INSTANTIATE_TEST_SUITE_P(Folders, DemoToolOwnFilesTest, ::testing::ValuesIn(kOwnFiles),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(DemoTool, AFolderThatCannotBeWrittenIsReportedAndLeftAsItIs)
{
#ifdef _WIN32
    GTEST_SKIP() << "no read-only folders here";
#else
    // Root may write whatever the permissions say, so the run would succeed and the test would
    // fail.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const fx::TempDir dir;
    // A first run makes a complete demo, so that the second has files of its own to replace and is
    // stopped by the permissions alone.
    ASSERT_EQ(RunTool(kTool, {dir.Path("demo")}).exitCode, 0);
    // Only the folder loses its write permission, the files in it keep theirs. The refusal
    // therefore shows that the tool needs to write to the folder even to replace an existing file.
    fs::permissions(dir.Path("demo"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::map<std::string, PathState> before = FolderState(dir.Root());

    const ToolRun run = RunTool(kTool, {dir.Path("demo")});
    // Given back right after the run, so that the temporary folder can be removed whatever the
    // checks below find.
    fs::permissions(dir.Path("demo"), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(PrintedText(run.err),
              "quillmark-demo: Cannot write \"" + dir.Path("demo/demo.gxt") + "\": permission denied.\n");
    EXPECT_EQ(FolderState(dir.Root()), before);
#endif
}

// A read-only demo file stops the tool before it writes the other one.
TEST(DemoTool, AReadOnlyDemoFileStopsTheToolBeforeAnyWrite)
{
    const fx::TempDir dir;
    ASSERT_EQ(RunTool(kTool, {dir.Path("demo")}).exitCode, 0);
    // Leaves the tool a file that it could write without trouble. If it wrote the files one by one
    // without looking ahead, demo.gxt would be back before the executable stopped it.
    fs::remove(dir.Path("demo/demo.gxt"));
    const std::string exe = qm::JoinPath(dir.Path("demo"), "gta-vc.exe"); // as the tool names it
    fs::permissions(exe, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::map<std::string, PathState> before = FolderState(dir.Root());

    const ToolRun run = RunTool(kTool, {dir.Path("demo")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(PrintedText(run.err),
              "quillmark-demo: Cannot write \"" + exe + "\": permission denied; the file is read-only.\n");
    // The missing demo.gxt is still missing and no other entry has changed, so the read-only file
    // was noticed before the first write.
    EXPECT_EQ(FolderState(dir.Root()), before) << "the GXT file was written although the tool failed";
    // Some systems refuse to delete a read-only file, so the permission is given back before dir
    // goes out of scope.
    fs::permissions(exe, fs::perms::owner_write, fs::perm_options::add);
}

TEST(DemoTool, WrongArgumentsAreRefused)
{
    const fx::TempDir dir;
    // An unknown option, and one folder too many. Both are mistakes of the command line, with exit
    // code 2; files in the way give 1.
    for (const auto& args :
         {std::vector<std::string>{"--folder"}, std::vector<std::string>{dir.Path("a"), dir.Path("b")}}) {
        const ToolRun run = RunTool(kTool, args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("Usage: quillmark-demo [FOLDER]"), std::string::npos);
    }
    // The two folders named in the second case must not have been made, nor one called "--folder"
    // in here.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Root()));
}

} // namespace
