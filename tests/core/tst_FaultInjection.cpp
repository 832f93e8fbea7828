// Files that change or fail under the editor: a GXT file deleted, replaced or
// cut short while it is open, an executable cut short, and writes refused by
// the system (a folder that is a file, a file size limit standing in for a
// full disk). Each must end in a fallback or a clear error, never in stale
// data, a half-written file or a crash.

#include "EditorFixture.h"
#include "FileChecks.h"
#include "FileSizeLimit.h"

#include "editor/Settings.h"
#include "executable/ExecutableBackup.h"

#include <filesystem>
#include <set>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

using qm::Control;

class FaultInjectionTest : public EditorFixture {
protected:
    void ClickMenu(int n)
    {
        view.UserSelect(Control::MenuList, n);
        state.MenuListClicked();
    }
};

// --- the GXT file changes while it is open -------------------------------------------

// On Windows no other program can delete, cut short or replace the files
// that the editor holds open, so none of this can happen there.
#ifndef _WIN32

enum class GxtChange { Deleted, ReplacedByAnotherFile, CutBeforeTheTexts, Emptied };

struct GxtChangeCase {
    const char* name;
    GxtChange change;
    bool ready;           // TextTableReady afterwards
    const char* menuText; // lblMenu for menu 5
    const char* itemText; // lblItem for its first item
};

void PrintTo(const GxtChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class GxtChangeTest : public FaultInjectionTest, public ::testing::WithParamInterface<GxtChangeCase> {};

TEST_P(GxtChangeTest, TextsFollowTheFileAsItIsNow)
{
    const GxtChangeCase& c = GetParam();
    Open();
    const std::string before = ExeBytes();
    switch (c.change) {
    case GxtChange::Deleted:
        std::filesystem::remove(gxtPath);
        break;
    case GxtChange::ReplacedByAnotherFile:
        // The open file stays what was loaded; only the name points elsewhere.
        std::filesystem::remove(gxtPath);
        qm::fixtures::GxtBuilder().Add("MENU05", "Other title").Add("M05I00", "Other item").WriteTo(gxtPath);
        break;
    case GxtChange::CutBeforeTheTexts:
        std::filesystem::resize_file(gxtPath, gxt.TextBase());
        break;
    case GxtChange::Emptied:
        std::filesystem::resize_file(gxtPath, 0);
        break;
    }

    EXPECT_EQ(state.TextTableReady(), c.ready);
    ClickMenu(5);
    EXPECT_EQ(view.Shown(Control::MenuText), c.menuText);
    EXPECT_EQ(view.Shown(Control::ItemText), c.itemText);
    // The key index loaded at the open still names the lines while texts are ready.
    EXPECT_EQ(view.Selection(Control::MenuKeyList), c.ready ? KeyLine("MENU05") : -1);
    EXPECT_EQ(view.Selection(Control::ItemKeyList), c.ready ? KeyLine("M05I00") : -1);
    EXPECT_EQ(view.Enabled(Control::SaveMenuButton), c.ready);
    EXPECT_EQ(view.Enabled(Control::AddButton), c.ready);

    // Picking a key line shows its text or the fallback, and Apply follows readiness.
    view.UserSelect(Control::ItemKeyList, 0);
    state.ItemKeyChosen();
    if (!c.ready) {
        EXPECT_EQ(view.Shown(Control::ItemText), "---");
    }
    EXPECT_EQ(view.Enabled(Control::ApplyButton), c.ready);

    // Without texts a save cannot name a title key: it is refused and writes nothing.
    if (!c.ready) {
        view.UserType(Control::ParentMenuField, "3");
        state.HeaderKeyPressed();
        state.SaveSelectedMenu();
        EXPECT_EQ(view.messages.back(), "Can't save menu 5!\r\nMaybe you entered a wrong value.");
        EXPECT_TRUE(state.Changed());
        EXPECT_EQ(ExeBytes(), before);
    }
}

const GxtChangeCase kGxtChanges[] = {
    {"Deleted", GxtChange::Deleted, false, "[MENU05]", "[M05I00]"},
    {"ReplacedByAnotherFile", GxtChange::ReplacedByAnotherFile, true, "Title 05", "Item 05.00"},
    {"CutBeforeTheTexts", GxtChange::CutBeforeTheTexts, true, "", ""},
    {"Emptied", GxtChange::Emptied, true, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Changes, GxtChangeTest, ::testing::ValuesIn(kGxtChanges),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(FaultInjectionTest, TextFileBackAtItsPathBringsTheTextsBack)
{
    Open();
    const std::string bytes = qm::fixtures::ReadBytes(gxtPath);
    std::filesystem::remove(gxtPath);
    ClickMenu(5);
    EXPECT_EQ(view.Shown(Control::MenuText), "[MENU05]");
    qm::fixtures::WriteBytes(gxtPath, bytes);
    ClickMenu(5);
    EXPECT_EQ(view.Shown(Control::MenuText), "Title 05");
    EXPECT_TRUE(view.Enabled(Control::SaveMenuButton));
}

// --- the executable is cut short while open ----------------------------------------------

TEST_F(FaultInjectionTest, ExportOfAnExecutableCutShortFailsAndWritesNoFile)
{
    Open();
    std::filesystem::resize_file(exePath, kOffset + 10 * qm::kRecordSize);
    const std::set<std::string> entries = FolderEntries(dir.Root());
    view.exportFiles = {dir.Path("menu.txt")};
    try {
        state.ExportText();
        FAIL() << "an export of records beyond the end must fail";
    } catch (const qm::FileError& e) {
        EXPECT_NE(std::string(e.what()).find(exePath), std::string::npos) << e.what();
    }
    EXPECT_EQ(FolderEntries(dir.Root()), entries);
}

#endif // _WIN32

// --- writes the system refuses ----------------------------------------------------------------

#ifndef _WIN32
TEST_F(FaultInjectionTest, SaveRefusedByTheSystemIsReportedAndKeepsTheEdits)
{
    Open();
    qm::fixtures::WriteBytes(qm::BackupPath(exePath), "a backup made earlier"); // the write into the executable fails
    const std::string before = ExeBytes();
    view.UserType(Control::ParentMenuField, "4");
    state.HeaderKeyPressed();
    {
        FileSizeLimit limit(kOffset);
        ASSERT_TRUE(limit.Active());
        try {
            state.SaveSelectedMenu();
            FAIL() << "a refused write must be reported";
        } catch (const qm::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(exePath), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(view.Text(Control::ParentMenuField), "4");
    EXPECT_EQ(ExeBytes(), before);

    state.SaveSelectedMenu();
    EXPECT_FALSE(state.Changed());
    EXPECT_EQ(static_cast<std::int8_t>(RecordInFile(29)[8]), 4);
}
#endif

struct ExportTargetCase {
    const char* name;
    const char* target;    // inside the test folder
    std::size_t sizeLimit; // 0: none
};

void PrintTo(const ExportTargetCase& c, std::ostream* os)
{
    *os << c.name << ": " << c.target;
}

class UnwritableExportTest : public FaultInjectionTest, public ::testing::WithParamInterface<ExportTargetCase> {};

TEST_P(UnwritableExportTest, LeavesNothingBehind)
{
    Open();
    const std::string target = dir.Path(GetParam().target);
    qm::fixtures::WriteBytes(dir.Path("menu.txt"), "an older export");
    const std::set<std::string> entries = FolderEntries(dir.Root());
    view.exportFiles = {target};
    try {
#ifndef _WIN32
        std::optional<FileSizeLimit> limit;
        if (GetParam().sizeLimit != 0) {
            limit.emplace(GetParam().sizeLimit);
            ASSERT_TRUE(limit->Active());
        }
#endif
        state.ExportText();
        FAIL() << "the export should fail";
    } catch (const qm::FileError& e) {
        EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
    }
    EXPECT_EQ(FolderEntries(dir.Root()), entries);
    EXPECT_EQ(qm::fixtures::ReadBytes(dir.Path("menu.txt")), "an older export");
}

const ExportTargetCase kExportTargets[] = {
#ifndef _WIN32
    {"DiskFullWhileWriting", "menu.txt", 1000},
#endif
    {"FolderIsARegularFile", "gta-vc.exe/menu.txt", 0},
};

INSTANTIATE_TEST_SUITE_P(Targets, UnwritableExportTest, ::testing::ValuesIn(kExportTargets),
                         [](const auto& row) { return std::string(row.param.name); });

#ifndef _WIN32
TEST_F(FaultInjectionTest, SettingsFileThatCannotBeWrittenIsReportedAndKeptWhole)
{
    const std::string ini = dir.Path("Quillmark.ini");
    const std::string old = "[SETTINGS]\ngxtfile=" + std::string(200, 'g') + "\noffset=1\n[OTHER]\nkeep=1\n";
    qm::fixtures::WriteBytes(ini, old);
    const std::set<std::string> entries = FolderEntries(dir.Root());
    qm::Settings settings{7, std::string(2000, 'p')};
    try {
        FileSizeLimit limit(old.size() + 100);
        ASSERT_TRUE(limit.Active());
        qm::SaveSettings(qm::FileSystem::Native(), ini, settings);
        FAIL() << "a settings file that cannot be written must be reported";
    } catch (const qm::FileError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Cannot write \"" + ini + "\": ", 0), 0u) << e.what();
    }
    EXPECT_EQ(qm::fixtures::ReadBytes(ini), old);
    EXPECT_EQ(FolderEntries(dir.Root()), entries);
}
#endif
