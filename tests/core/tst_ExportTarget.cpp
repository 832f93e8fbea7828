// File > Save as Text never writes over the files it reads: the open
// executable and the GXT file the texts come from, under any name that
// leads to them; nor over the executable's backup copy.

#include "EditorFixture.h"
#include "FileChecks.h"
#include "ForwardingFileSystem.h"
#include "export/ExportTarget.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string_view>
#include <vector>

// Checks that an export is refused when its target is a file the editor reads or the name of the
// executable's backup, however that target is spelled or linked. Each row of the tables prepares a
// target in an opened fixture, and one parameterised test answers the file dialog with it,
// exports, compares the message and the folder, and then saves a menu to show that the editor
// still works. The tests at the end call the rule itself, SourceAt, and the writing step,
// WriteExportFile, without an editor. The rule goes by path, by file identity and, for the backup,
// by a name that no file needs to have yet.
struct OpenFileTargetCase {
    const char* name;
    // Makes the name under which the export is asked for; returns it.
    std::function<std::string(EditorFixture& test)> target;
    // Compared with "the open executable" in the test to choose which path the message should
    // name, so the wording must match exactly.
    const char* refusal; // what the message says the target is
    bool namesTheFile;   // the message names the file read, for a target named otherwise
};

void PrintTo(const OpenFileTargetCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenFileTargetTest : public EditorFixture, public ::testing::WithParamInterface<OpenFileTargetCase> {};

TEST_P(OpenFileTargetTest, IsRefusedAndBothFilesStayAsTheyWere)
{
    Open();
    // Runs after Open and before the snapshots below: a target may save a menu or change the
    // settings first, and the state it leaves is what the export must not alter.
    const std::string target = GetParam().target(*this);
    const std::string exeBefore = ExeBytes();
    const std::string gxtBefore = qm::fixtures::ReadBytes(gxtPath);
    const std::string backup = exePath + ".bak";
    // An empty string stands for no backup; the check after the export is then skipped, and the
    // folder listing shows whether one appeared.
    const std::string backupBefore = std::filesystem::exists(backup) ? qm::fixtures::ReadBytes(backup) : "";
    const std::set<std::string> entries = FolderEntries(dir.Root());

    // The answer the view gives when the export asks for a file name.
    view.exportFiles = {target};
    try {
        state.ExportText();
        FAIL() << "the export wrote over a file it reads";
    } catch (const qm::FileError& error) {
        // Every refusal other than the executable's falls to the GXT path. That suits the backup
        // rows too, since they have namesTheFile false and the path is left out.
        const bool isExe = std::string(GetParam().refusal) == "the open executable";
        // For /./gta-vc.exe the message reads: it is the open executable, then exePath in quotes.
        // When the target is the path itself, repeating it would say nothing new, so the addition
        // is empty.
        const std::string named = GetParam().namesTheFile ? " \"" + (isExe ? exePath : gxtPath) + "\"" : "";
        EXPECT_EQ(std::string(error.what()), "Cannot write the text to \"" + target + "\": it is " +
                                                 GetParam().refusal + named +
                                                 "; the export would replace it. Nothing was written. Choose "
                                                 "another file name.");
    }
    EXPECT_TRUE(ExeBytes() == exeBefore);
    EXPECT_TRUE(qm::fixtures::ReadBytes(gxtPath) == gxtBefore);
    // No entry more and none less: neither the target nor a temporary file was created by the
    // refused export.
    EXPECT_EQ(FolderEntries(dir.Root()), entries);
    if (!backupBefore.empty()) {
        EXPECT_TRUE(qm::fixtures::ReadBytes(backup) == backupBefore);
    }

    // The editor goes on with the file it holds: a save reaches the file at its path.
    view.UserType(qm::Control::ParentMenuField, "4");
    state.HeaderKeyPressed();
    // A refused export must not have replaced the file at exePath. The value 4 differs from the 3
    // that TheBackupCopy saves beforehand, so this is a real change in that row as well.
    state.SaveSelectedMenu();
    EXPECT_EQ(static_cast<std::int8_t>(RecordInFile(29)[8]), 4);
}

// The rows reach a file by its own path, by another spelling, by a hard link and by symbolic
// links. The symbolic links are left out on Windows.
const OpenFileTargetCase kOpenFileTargets[] = {
    {"TheExecutable", [](EditorFixture& t) { return t.exePath; }, "the open executable", false},
    {"TheExecutableSpelledOtherwise", [](EditorFixture& t) { return t.dir.Root() + "/./gta-vc.exe"; },
     "the open executable", true},
    {"TheGxtFile", [](EditorFixture& t) { return t.gxtPath; }, "the GXT file in use", false},
    {"SecondNameOfTheExecutable",
     [](EditorFixture& t) {
         // A hard link has a path of its own and nothing that points back to the executable, so
         // comparing paths cannot reveal it; the identity of the file can.
         std::filesystem::create_hard_link(t.exePath, t.dir.Path("menu.txt"));
         return t.dir.Path("menu.txt");
     },
     "the open executable", true},
#ifndef _WIN32
    {"LinkToTheExecutable",
     [](EditorFixture& t) {
         std::filesystem::create_symlink(t.exePath, t.dir.Path("menu.txt"));
         return t.dir.Path("menu.txt");
     },
     "the open executable", true},
    {"LinkToTheGxtFile",
     [](EditorFixture& t) {
         std::filesystem::create_symlink(t.gxtPath, t.dir.Path("menu.txt"));
         return t.dir.Path("menu.txt");
     },
     "the GXT file in use", true},
#endif
    // Save Menu would take a text file there for its backup copy.
    {"TheBackupNameBeforeTheFirstSave", [](EditorFixture& t) { return t.exePath + ".bak"; },
     "the name of the executable's backup copy", false},
    {"TheBackupCopy",
     [](EditorFixture& t) {
         // A first save creates the backup, so this row has a real file at the name, while the row
         // before it has none.
         t.view.UserType(qm::Control::ParentMenuField, "3");
         t.state.HeaderKeyPressed();
         t.state.SaveSelectedMenu();
         return t.exePath + ".bak";
     },
     "the name of the executable's backup copy", false},
    // Another GXT file chosen after the open: the texts still come from the loaded one.
    {"LoadedGxtFileAfterAnotherWasChosen",
     [](EditorFixture& t) {
         // The other file is a valid GXT file and the settings now name it, but it has not been
         // loaded. A check that asked the settings would let the export replace the file whose
         // texts are in use.
         qm::fixtures::GxtBuilder().Add("X", "x").WriteTo(t.dir.Path("other.gxt"));
         t.state.CurrentSettings().gxtPath = t.dir.Path("other.gxt");
         return t.gxtPath;
     },
     "the GXT file in use", false},
};

INSTANTIATE_TEST_SUITE_P(Targets, OpenFileTargetTest, ::testing::ValuesIn(kOpenFileTargets),
                         [](const auto& row) { return std::string(row.param.name); });

#ifdef _WIN32
// Windows takes names in any case, and / for \.
const OpenFileTargetCase kOpenFileTargetsOnWindows[] = {
    {"TheExecutableInCapitals",
     [](EditorFixture& test) {
         std::string name = test.exePath;
         // Folders and drive letter are changed along with the file name. The cast to unsigned
         // char is needed because toupper is undefined for negative values, which a plain char can
         // hold.
         for (char& c : name)
             c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         return name;
     },
     "the open executable", true},
    {"TheGxtFileWithForwardSlashes",
     [](EditorFixture& test) {
         std::string name = test.gxtPath;
         std::replace(name.begin(), name.end(), '\\', '/');
         return name;
     },
     "the GXT file in use", true},
};

// Runs the same test body over a second table; the prefix keeps these tests apart from those of
// the first.
INSTANTIATE_TEST_SUITE_P(WindowsSpellings, OpenFileTargetTest, ::testing::ValuesIn(kOpenFileTargetsOnWindows),
                         [](const ::testing::TestParamInfo<OpenFileTargetCase>& param) {
                             return std::string(param.param.name);
                         });
#endif

class ExportTargetTest : public EditorFixture {};

// The counterpart to the refusals: equal contents do not make two files the same, so the copy may
// be replaced. Its new beginning shows that the export really was written there.
TEST_F(ExportTargetTest, CopyOfTheExecutableIsNoOpenFile)
{
    Open();
    const std::string copy = dir.Path("copy.exe");
    std::filesystem::copy_file(exePath, copy);
    view.exportFiles = {copy};
    state.ExportText();
    EXPECT_EQ(qm::fixtures::ReadBytes(copy).rfind("Menu of " + exePath + "\r\n", 0), 0u);
}

// --- the checks every export makes, alone --------------------------------------------

TEST(ExportTargetRule, FindsTheSourceUnderAnyNameAndTheNameOfABackupThatIsNotThere)
{
    qm::fixtures::TempDir dir;
    const std::string exe = dir.Path("gta-vc.exe");
    qm::fixtures::WriteBytes(exe, "exe");
    qm::FileSystem& fs = qm::FileSystem::Native();
    // Each source has a path, a name for messages, an optional identity and a flag. The flag is
    // set for the backup, whose name counts as taken even while no file has it.
    const std::vector<qm::ExportSource> sources = {
        {exe, "the executable", std::nullopt, false},
        {exe + ".bak", "the backup's name", std::nullopt, true},
    };
    // Turns the returned pointer into text, with none for no match, so that each check below can
    // compare names.
    const auto nameOf = [&](const std::string& target) {
        const qm::ExportSource* source = qm::SourceAt(fs, target, sources);
        return source == nullptr ? std::string("none") : source->name;
    };
    EXPECT_EQ(nameOf(exe), "the executable");
    EXPECT_EQ(nameOf(dir.Path(".") + "/gta-vc.exe"), "the executable");
    EXPECT_EQ(nameOf(exe + ".bak"), "the backup's name") << "no file has the name yet, and it is taken all the same";
    EXPECT_EQ(nameOf(dir.Path("menu.txt")), "none");
#ifndef _WIN32
    std::filesystem::create_symlink(exe, dir.Path("link.exe"));
    EXPECT_EQ(nameOf(dir.Path("link.exe")), "the executable");
#endif
    // The open file, by identity, once its path leads elsewhere.
    const qm::FileId opened = fs.Status(exe).id;
    std::filesystem::rename(exe, dir.Path("moved.exe"));
    const std::vector<qm::ExportSource> open = {{exe, "the open executable", opened, false}};
    // The path stored in the source leads nowhere now, so only the identity taken earlier can
    // match moved.exe to it.
    ASSERT_NE(qm::SourceAt(fs, dir.Path("moved.exe"), open), nullptr);
}

TEST(ExportTargetRule, AWriteThatDoesNotReadBackIsAnError)
{
    qm::fixtures::TempDir dir;
    // A file system whose replace loses what it wrote, as a failing disk may.
    class LosingReplace : public qm::fixtures::ForwardingFileSystem {
    public:
        // Writes x in place of the content it was given and reports no error, so the loss can be
        // noticed only by reading the file again. Other calls are forwarded unchanged.
        void ReplaceFile(const std::string& path, std::string_view) override { Target().ReplaceFile(path, "x"); }
    } losing;
    const std::string target = dir.Path("out.qmpatch");
    try {
        qm::WriteExportFile(losing, target, "the patch text", "the patch");
        ADD_FAILURE() << "no error";
    } catch (const qm::FileError& error) {
        // The last argument of WriteExportFile is the name used in this sentence, not part of what
        // is written.
        EXPECT_EQ(std::string(error.what()), "\"" + target + "\" does not read back the patch that was written to it.");
    }
    // The same target, still holding the x from before, now gets the full text: an earlier failure
    // does not stand in the way of another try.
    qm::WriteExportFile(qm::FileSystem::Native(), target, "the patch text", "the patch");
    EXPECT_EQ(qm::fixtures::ReadBytes(target), "the patch text");
}
