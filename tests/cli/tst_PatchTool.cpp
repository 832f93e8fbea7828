// quillmark-patch, run as a program on copies of the demo executable: the
// round trip from an edited executable and its backup to another copy and
// back, patches on one menu in either order, what show and --check say,
// and the exit codes and messages of every refusal.

#include "DemoFilesTest.h"
#include "FakeView.h"
#include "FileChecks.h"
#include "ToolRun.h"

#include "DemoData.h"
#include "FileBytes.h"
#include "editor/EditorState.h"
#include "executable/ExecutableBackup.h"
#include "files/FileSystem.h"
#include "format/MenuFormat.h"
#include "patches/MenuPatch.h"
#include "patches/MenuPatchWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fx = qm::fixtures;

// Runs the patch tool as a separate program and judges it by its exit code, its two output streams
// and the bytes left on disk. DemoCopy writes a demo executable into the test's folder, with one
// menu edited on request, and PatchFile has the tool's create command turn such a copy into a
// patch. The tests then apply, reverse or show that patch and compare the result with files built
// without the tool. The refusals are rows of a table: SetUp lays out the files they name and
// records the folder, and the one test body checks that a refused run changed nothing there.
const std::string kTool = QUILLMARK_PATCH_TOOL;

// The demo table with menu n changed by edit.
using Edit = std::function<void(qm::MenuScreenRecord&)>;

// Indexes count from 0 and the tool's messages from 1, so items[2] is "item 3". In menu 7 the demo
// value is 6.
const Edit kTargetTo15 = [](qm::MenuScreenRecord& r) { r.items[2].targetMenu = 15; };
// A field of another item than kTargetTo15 changes, so patches made from the two edits can both go
// onto menu 7.
const Edit kXTo400 = [](qm::MenuScreenRecord& r) { r.items[1].x = 400; };
// The same field as kTargetTo15 with another value: a file holding 14 has neither the 6 that the
// patch expects nor the 15 that it writes, which makes a conflict.
const Edit kTargetTo14 = [](qm::MenuScreenRecord& r) { r.items[2].targetMenu = 14; };

class PatchToolTest : public DemoFilesTest {
protected:
    // A copy of the demo executable in the test's folder, with menu n changed by edit when given.
    [[nodiscard]] std::string DemoCopy(const std::string& name, int n = -1, const Edit& edit = {}) const
    {
        // Each call starts from a new demo executable, so an edit made for one copy cannot show up
        // in the next.
        fx::ExeBuilder exe = fx::DemoExe();
        // An empty std::function tests as false, so the default n of -1 is not used as a menu
        // number. A caller that passes an edit must pass a real menu number with it.
        if (edit) {
            // The record is a copy, so the edit reaches the executable only through SetMenu below.
            qm::MenuScreenRecord record = exe.Menu(n);
            edit(record);
            exe.SetMenu(n, record);
        }
        std::string path = dir.Path(name);
        exe.WriteTo(path);
        return path;
    }

    // A patch made with the tool from the demo executable and a copy with menu n changed by edit.
    [[nodiscard]] std::string PatchFile(const std::string& name, int n, const Edit& edit) const
    {
        // The name serves twice: "target" gives target.exe for the edited copy and target.qmpatch
        // for the patch.
        const std::string modified = DemoCopy(name + ".exe", n, edit);
        std::string patch = dir.Path(name + ".qmpatch");
        // The untouched demo goes first, as ORIGINAL, so the patch expects the demo's values and
        // writes the edited ones.
        const ToolRun run = RunTool(kTool, {"create", exePath_, modified, patch});
        // An ASSERT cannot stand in a function that returns a value. A failed create is reported
        // here, but the path is returned all the same and the caller goes on.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The edited copy has done its work; of the two files made here, only the patch stays in
        // the folder.
        std::filesystem::remove(modified);
        return patch;
    }
};

// --- the round trip ------------------------------------------------------------------------------

TEST_F(PatchToolTest, CarriesAnEditFromTheBackupToAnotherCopyAndBack)
{
    // The user edits a copy in the editor: Save Menu makes the backup first.
    const std::string edited = DemoCopy("gta-vc.exe");
    {
        FakeView view;
        qm::EditorState editor(view, qm::FileSystem::Native());
        view.onUserEdit = [&editor](qm::Control control) { editor.ControlEdited(control); };
        editor.CurrentSettings().gxtPath = gxtPath_;
        editor.SetExePath(edited);
        editor.OpenFiles();
        ASSERT_TRUE(editor.FilesOpen());
        view.UserType(qm::Control::ParentMenuField, "4");
        editor.HeaderKeyPressed();
        editor.SaveSelectedMenu();
        editor.ReleaseFiles();
    }
    const std::string backup = qm::BackupPath(edited);
    ASSERT_EQ(fx::ReadBytes(backup), exeBytes_);
    const std::string editedBytes = fx::ReadBytes(edited);
    ASSERT_NE(editedBytes, exeBytes_);

    const std::string patch = dir.Path("menus.qmpatch");
    ToolRun run = RunTool(kTool, {"create", "--gxt", gxtPath_, backup, edited, patch});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PrintedText(run.out), "Wrote \"" + patch + "\": 1 change in 1 menu.\n");
    EXPECT_EQ(run.err, "");
    EXPECT_NE(fx::ReadBytes(patch).find("\n# Menu 29 QMAIN: Parent Menu -1 -> 4\nmenu 29\n"), std::string::npos)
        << fx::ReadBytes(patch);

    const std::string other = DemoCopy("other.exe");
    run = RunTool(kTool, {"apply", "--check", other, patch});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PrintedText(run.out), "Menu 29 QMAIN: Parent Menu -1 -> 4\nThe patch applies to \"" + other +
                                        "\": 1 change in 1 menu; nothing was written (--check).\n");
    EXPECT_EQ(fx::ReadBytes(other), exeBytes_);

    run = RunTool(kTool, {"apply", other, patch});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PrintedText(run.out), "Menu 29 QMAIN: Parent Menu -1 -> 4\nThe patch is applied to \"" + other +
                                        "\": 1 change in 1 menu. Its backup copy \"" + other +
                                        ".bak\" was made first.\n");
    EXPECT_EQ(fx::ReadBytes(other), editedBytes);
    EXPECT_EQ(fx::ReadBytes(other + ".bak"), exeBytes_);

    run = RunTool(kTool, {"apply", other, patch});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PrintedText(run.out), "The patch is already applied to \"" + other + "\"; nothing was written.\n");

    run = RunTool(kTool, {"apply", "--reverse", other, patch});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PrintedText(run.out), "Menu 29 QMAIN: Parent Menu 4 -> -1\nThe reversed patch is applied to \"" + other +
                                        "\": 1 change in 1 menu. Its backup copy \"" + other +
                                        ".bak\" was kept as it was.\n");
    EXPECT_EQ(fx::ReadBytes(other), exeBytes_);
}

TEST_F(PatchToolTest, TwoPatchesOnOneMenuGiveTheSameFileInEitherOrder)
{
    // Both patches are made against the plain demo, so neither knows of the other's change to menu
    // 7.
    const std::string target = PatchFile("target", 7, kTargetTo15);
    const std::string x = PatchFile("x", 7, kXTo400);
    const std::string first = DemoCopy("first.exe");
    const std::string second = DemoCopy("second.exe");
    // The order of the pairs is the point: first.exe gets target and then x, second.exe gets x and
    // then target. The second patch meets a menu that already differs from the demo, so the tool
    // has to compare single fields, not the whole menu.
    for (const auto& [exe, patch] :
         std::vector<std::pair<std::string, std::string>>{{first, target}, {first, x}, {second, x}, {second, target}}) {
        const ToolRun run = RunTool(kTool, {"apply", exe, patch});
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    EXPECT_EQ(fx::ReadBytes(first), fx::ReadBytes(second));
    // Two equal files could still both be wrong, so one of them is also compared with a copy that
    // got both edits directly, without any patch.
    EXPECT_EQ(fx::ReadBytes(first), fx::ReadBytes(DemoCopy("both.exe", 7, [](qm::MenuScreenRecord& r) {
                  kTargetTo15(r);
                  kXTo400(r);
              })));
}

// --- two writers at once, and what a killed one left behind --------------------------------------

// The demo table with every menu changed by edit.
[[nodiscard]] qm::MenuTableBytes DemoTableWith(const Edit& edit)
{
    const fx::ExeBuilder demo = fx::DemoExe();
    qm::MenuTableBytes table{};
    for (int n = 0; n < qm::kMenuCount; ++n) {
        qm::MenuScreenRecord record = demo.Menu(n);
        if (edit)
            edit(record);
        table[static_cast<std::size_t>(n)] = record.Encode();
    }
    return table;
}

// Two applies of patches on different fields of all 33 menus, started at
// the same moment, over and over: the one that comes second waits for the
// first and is checked against what the first wrote, so that both are
// applied, whichever comes first, and both say so.
TEST_F(PatchToolTest, TwoAppliesStartedTogetherBothLandInTheFile)
{
    const Edit moveFirstItem = [](qm::MenuScreenRecord& r) {
        r.items[0].x = static_cast<std::uint16_t>(r.items[0].x + 1);
    };
    const Edit markUnknown = [](qm::MenuScreenRecord& r) {
        r.header.unknownByte = static_cast<std::int8_t>(r.header.unknownByte ^ 0x40);
    };
    const qm::MenuTableBytes demo = DemoTableWith({});
    const std::string moves = dir.Path("moves.qmpatch");
    const std::string marks = dir.Path("marks.qmpatch");
    fx::WriteBytes(moves, qm::MenuPatchText(qm::MakeMenuPatch(fx::kDemoExeSize, fx::kDemoMenuOffset, demo,
                                                              DemoTableWith(moveFirstItem))));
    fx::WriteBytes(marks, qm::MenuPatchText(qm::MakeMenuPatch(fx::kDemoExeSize, fx::kDemoMenuOffset, demo,
                                                              DemoTableWith(markUnknown))));
    fx::ExeBuilder expected = fx::DemoExe();
    for (int n = 0; n < qm::kMenuCount; ++n) {
        qm::MenuScreenRecord record = expected.Menu(n);
        moveFirstItem(record);
        markUnknown(record);
        expected.SetMenu(n, record);
    }
    const std::string bothApplied = expected.Build();

    const std::string exe = dir.Path("gta-vc.exe");
    for (int trial = 0; trial < 40; ++trial) {
        fx::WriteBytes(exe, exeBytes_);
        const std::vector<ToolRun> runs = RunToolsTogether(kTool, {{"apply", exe, moves}, {"apply", exe, marks}});
        for (const ToolRun& run : runs) {
            EXPECT_EQ(run.exitCode, 0) << "trial " << trial << ": " << run.err;
            EXPECT_NE(PrintedText(run.out).find("The patch is applied to \"" + exe + "\": 33 changes in 33 menus."),
                      std::string::npos)
                << "trial " << trial << ": " << run.out;
        }
        ASSERT_TRUE(fx::ReadBytes(exe) == bothApplied) << "trial " << trial << ": a patch was lost";
        EXPECT_EQ(FolderEntries(dir.Root()),
                  (std::set<std::string>{"gta-vc.exe", "gta-vc.exe.bak", "marks.qmpatch", "moves.qmpatch"}));
    }
    EXPECT_EQ(fx::ReadBytes(exe + ".bak"), exeBytes_);
}

// A run killed while it wrote its copies leaves them behind, full-size and
// hidden; the next writer removes them once it holds the lock, and nothing
// else. A check, which writes nothing, leaves them.
TEST_F(PatchToolTest, CopiesLeftByAKilledRunAreRemovedByTheNextApply)
{
    const std::string patch = PatchFile("target", 7, kTargetTo15);
    const std::string exe = DemoCopy("gta-vc.exe");
    const std::vector<std::string> stale = {".gta-vc.exe.q7x2ma.tmp", ".gta-vc.exe.bak.0a9zk3.tmp"};
    const std::vector<std::string> kept = {".gta-vc.exe.notes.tmp", ".menu.txt.q7x2ma.tmp", "gta-vc.exe.bak.old"};
    for (const std::string& name : stale)
        fx::WriteBytes(dir.Path(name), exeBytes_.substr(0, 1 << 20));
    for (const std::string& name : kept)
        fx::WriteBytes(dir.Path(name), "the user's");
    std::set<std::string> entries = FolderEntries(dir.Root());

    ToolRun run = RunTool(kTool, {"apply", "--check", exe, patch});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(FolderEntries(dir.Root()), entries);

    run = RunTool(kTool, {"apply", exe, patch});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const std::string& name : stale)
        entries.erase(name);
    entries.insert("gta-vc.exe.bak");
    EXPECT_EQ(FolderEntries(dir.Root()), entries);
    for (const std::string& name : kept)
        EXPECT_EQ(fx::ReadBytes(dir.Path(name)), "the user's") << name;
}

#ifndef _WIN32
TEST_F(PatchToolTest, TheBackupIsReadableByNoOneTheExecutableIsNotReadableBy)
{
    const std::string patch = PatchFile("target", 7, kTargetTo15);
    const std::string exe = DemoCopy("gta-vc.exe");
    std::filesystem::permissions(exe, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const ToolRun run = RunTool(kTool, {"apply", exe, patch});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const std::string& path : {exe, exe + ".bak"})
        EXPECT_EQ(std::filesystem::status(path).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << path;
}
#endif

TEST_F(PatchToolTest, AConflictIsListedAndNothingIsWritten)
{
    const std::string patch = PatchFile("target", 7, [](qm::MenuScreenRecord& r) {
        kTargetTo15(r);
        r.header.parentMenu = 3;
    });
    const std::string other = DemoCopy("other.exe", 7, kTargetTo14);
    const std::string before = fx::ReadBytes(other);

    for (const bool check : {false, true}) {
        std::vector<std::string> args{"apply", other, patch};
        if (check)
            args.insert(args.begin() + 1, "--check");
        const ToolRun run = RunTool(kTool, args);
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_EQ(PrintedText(run.err), "quillmark-patch: The patch conflicts with \"" + other +
                                            "\" in 1 field; nothing was written.\n"
                                            "Menu 07 QOVERTTL, item 3: Target Menu is 14 here; the patch expects 6 "
                                            "and would write 15\n");
        // --check also lists what would change.
        EXPECT_EQ(PrintedText(run.out), check ? "Menu 07 QOVERTTL: Parent Menu 6 -> 3\n" : "");
        EXPECT_EQ(fx::ReadBytes(other), before);
        EXPECT_FALSE(std::filesystem::exists(other + ".bak"));
    }
}

TEST_F(PatchToolTest, AnOffsetGivenAppliesThePatchToAnotherVersion)
{
    const std::string patch = PatchFile("target", 7, kTargetTo15);
    // The same table, 40 bytes further on in a file of another size.
    fx::ExeBuilder shifted{fx::kDemoExeSize + 1000, fx::kDemoMenuOffset + 40};
    // The menus are copied unchanged, so the values that the patch expects are there, just 40
    // bytes later than it says.
    for (int n = 0; n < qm::kMenuCount; ++n)
        shifted.SetMenu(n, fx::DemoExe().Menu(n));
    const std::string other = dir.Path("other.exe");
    shifted.WriteTo(other);

    // Without --offset the file size decides: 4103635 + 1000 = 4104635 bytes is not the size the
    // patch was made for.
    ToolRun run = RunTool(kTool, {"apply", other, patch});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("is the wrong file for this patch: the patch was made for Ver. 1.0 Orig, 4103635 bytes; "
                           "this file has 4104635 bytes. Nothing was written."),
              std::string::npos)
        << run.err;

    // The demo's table offset 2975600 plus 40 is 2975640. Giving it lets the patch through in
    // spite of the other size, without a warning.
    run = RunTool(kTool, {"apply", "--offset", "2975640", other, patch});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The file is already on disk, so changing the builder now affects only the expected bytes.
    // Comparing whole files also shows that nothing was written at the old offset.
    qm::MenuScreenRecord record = fx::DemoExe().Menu(7);
    kTargetTo15(record);
    shifted.SetMenu(7, record);
    EXPECT_EQ(fx::ReadBytes(other), shifted.Build());
}

// --- what it says ----------------------------------------------------------------------------------

TEST_F(PatchToolTest, ShowListsTheChangesWithTheTextsOfTheGxtFile)
{
    const std::string patch = PatchFile("text", 7, [](qm::MenuScreenRecord& r) {
        r.items[0].textKey = qm::TextKey::FromName("QMAIN");
        r.header.unknownByte = -2;
    });
    const ToolRun run = RunTool(kTool, {"show", "--gxt", gxtPath_, patch});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(
        PrintedText(run.out),
        "A patch for Ver. 1.0 Orig, 4103635 bytes, with its menu table at offset 2975600: 2 changes in 1 menu.\n"
        "Menu 07 QOVERTTL: Unknown 1 -> -2\n"
        "Menu 07 QOVERTTL, item 1: text QOVERWRN \"This slot already holds a saved game. Overwrite it?\" -> QMAIN "
        "\"Main Menu\"\n");
    EXPECT_EQ(run.err, "");
    // Without the GXT file the keys stand alone.
    EXPECT_NE(PrintedText(RunTool(kTool, {"show", patch}).out).find("item 1: text QOVERWRN -> QMAIN\n"),
              std::string::npos);
}

TEST_F(PatchToolTest, CreateWithoutDifferencesWritesNoFile)
{
    // No edit is given, so the copy has the same menu table as the demo. That is a success with
    // exit code 0, but there must be no empty patch left behind.
    const std::string copy = DemoCopy("copy.exe");
    const std::string patch = dir.Path("none.qmpatch");
    const ToolRun run = RunTool(kTool, {"create", exePath_, copy, patch});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PrintedText(run.out),
              "\"" + exePath_ + "\" and \"" + copy + "\" hold the same menu table; no patch was written.\n");
    EXPECT_FALSE(std::filesystem::exists(patch));
}

TEST_F(PatchToolTest, WarnsWhenTheOffsetHoldsNoMenuTable)
{
    const std::string copy = DemoCopy("copy.exe");
    // Offset 1000 lies inside both files but away from the table. The doubt is only a warning: the
    // two files are alike, so the run still ends with 0.
    const ToolRun run = RunTool(kTool, {"create", "--offset", "1000", exePath_, copy, dir.Path("none.qmpatch")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The search text begins with a line end, so the warning has to start a line of its own, after
    // some earlier line.
    EXPECT_NE(PrintedText(run.err).find("\nquillmark-patch: warning: \"" + exePath_ +
                                        "\": The data at offset 1000 does not look like a menu table"),
              std::string::npos)
        << run.err;
}

TEST_F(PatchToolTest, HelpNamesTheCommandsAndExitCodes)
{
    const ToolRun run = RunTool(kTool, {"--help"});
    EXPECT_EQ(run.exitCode, 0);
    const std::string help = PrintedText(run.out);
    // rfind with position 0 looks at the start of the text only, so the usage lines must come
    // first. The exit code line may stand anywhere.
    EXPECT_EQ(help.rfind("Usage: quillmark-patch create [--offset N] [--gxt FILE] ORIGINAL MODIFIED OUTPUT.qmpatch\n"
                         "       quillmark-patch apply [--check] [--reverse] [--offset N] EXE PATCH\n"
                         "       quillmark-patch show [--gxt FILE] PATCH\n",
                         0),
              0u);
    EXPECT_NE(help.find("  3  a conflict, or the wrong executable"), std::string::npos);
}

// --- refusals ----------------------------------------------------------------------------------------

class PatchToolFailureTest : public PatchToolTest, public ::testing::WithParamInterface<ToolFailureCase> {
protected:
    // The files must be in place before the folder is listed at the end; one made later would
    // count as left behind by the tool.
    void SetUp() override
    {
        // Files that some cases name.
        (void)PatchFile("good", 7, kTargetTo15);
        fx::WriteBytes(dir.Path("bad.qmpatch"), "Quillmark menu patch 1\nexecutable-size 4103635\nmenu 7\n");
        (void)DemoCopy("conflict.exe", 7, kTargetTo14);
        // The cut falls behind the menu table, which starts at 2975600 and takes 7458 bytes, so it
        // ends at 2983058. The table is whole and the size alone makes this the wrong file.
        fx::WriteBytes(dir.Path("short.exe"), exeBytes_.substr(0, 3000000));
        entries_ = FolderEntries(dir.Root());
        conflictBytes_ = fx::ReadBytes(dir.Path("conflict.exe"));
    }

    // The names in the folder before the tool runs. As a set of names it shows files added or
    // removed, not changed contents.
    std::set<std::string> entries_;
    // The contents of conflict.exe, kept because several rows name it as the file to be patched.
    std::string conflictBytes_;
};

TEST_P(PatchToolFailureTest, ExitsWithAMessageAndWritesNothing)
{
    // A row holds a function instead of finished arguments, since the folder's path is known only
    // while the test runs.
    const ToolRun run = RunTool(kTool, GetParam().args(ToolPaths{exePath_, gxtPath_, dir.Root()}));
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.rfind("quillmark-patch: ", 0), 0u) << run.err;
    const bool usage = run.err.find("Try 'quillmark-patch --help'") != std::string::npos;
    // Exit code 2 has two meanings. A wrong command line gets the hint about --help, a malformed
    // patch does not, and it is told apart here by the wording of its message.
    EXPECT_EQ(usage, GetParam().exitCode == 2 && run.err.find("menu patch that can be used") == std::string::npos)
        << run.err;
    EXPECT_EQ(FolderEntries(dir.Root()), entries_) << "a file was left or removed";
    EXPECT_EQ(fx::ReadBytes(dir.Path("conflict.exe")), conflictBytes_);
}

// The list is captured by value because the returned function is called long after the table row
// was built. "@good.qmpatch" becomes the folder, a slash and good.qmpatch; a lone "@" becomes the
// folder itself, which the PatchIsAFolder row uses.
std::function<std::vector<std::string>(const ToolPaths&)> Args(const std::vector<std::string>& args)
{
    // "@name" stands for the file name in the test's folder, "@exe" and "@gxt" for the demo files.
    return [args](const ToolPaths& p) {
        std::vector<std::string> out;
        for (const std::string& arg : args) {
            // The two exact names have to be tested before the general "@" rule, which would turn
            // "@exe" into a file called exe in the folder. "@conflict.exe" matches neither and
            // takes the general rule.
            if (arg == "@exe")
                out.push_back(p.exe);
            else if (arg == "@gxt")
                out.push_back(p.gxt);
            else if (arg.rfind('@', 0) == 0)
                out.push_back(p.folder + "/" + arg.substr(1));
            else
                out.push_back(arg);
        }
        return out;
    };
}

// Each row gives a name, the arguments, the exit code and a part of the message. Names with "none"
// are files that SetUp does not make. In TableOutsideTheFile the table would end at 2999000 + 7458
// = 3006458, past the 3000000 bytes of short.exe, so --offset lifts the size check but not this
// one.
INSTANTIATE_TEST_SUITE_P(
    BadInput, PatchToolFailureTest,
    ::testing::Values(
        // Usage errors and malformed patches: exit code 2.
        ToolFailureCase{"NoCommand", Args({}), 2, "no command given: create, apply or show"},
        ToolFailureCase{"UnknownCommand", Args({"merge", "@exe", "@good.qmpatch"}), 2, "unknown command 'merge'"},
        ToolFailureCase{"CheckWithCreate", Args({"create", "--check", "@exe", "@conflict.exe", "@new.qmpatch"}), 2,
                        "the option --check does not go with create"},
        ToolFailureCase{"GxtWithApply", Args({"apply", "--gxt", "@gxt", "@conflict.exe", "@good.qmpatch"}), 2,
                        "the option --gxt does not go with apply"},
        ToolFailureCase{"OffsetWithShow", Args({"show", "--offset", "0", "@good.qmpatch"}), 2,
                        "the option --offset does not go with show"},
        ToolFailureCase{"MissingPatch", Args({"apply", "@conflict.exe"}), 2, "apply needs PATCH"},
        ToolFailureCase{"TooMany", Args({"show", "@good.qmpatch", "@bad.qmpatch"}), 2, "too many arguments: '"},
        ToolFailureCase{"StandardInput", Args({"show", "-"}), 2, "PATCH must be a file"},
        ToolFailureCase{"OutputIsAnInput", Args({"create", "@exe", "@conflict.exe", "@conflict.exe"}), 2,
                        "is the executable itself"},
        ToolFailureCase{"OutputIsTheGxtFile", Args({"create", "--gxt", "@gxt", "@exe", "@conflict.exe", "@gxt"}), 2,
                        "is the GXT file itself"},
        ToolFailureCase{"OutputIsTheBackupName", Args({"create", "@exe", "@conflict.exe", "@conflict.exe.bak"}), 2,
                        "is the name of the backup copy of '"},
        ToolFailureCase{"MalformedPatch", Args({"apply", "@conflict.exe", "@bad.qmpatch"}), 2,
                        "bad.qmpatch\" is not a menu patch that can be used: line 3: expected \"table-offset N\""},
        ToolFailureCase{"NotAPatch", Args({"show", "@gxt"}), 2, "is not a menu patch that can be used: line 1: "},
        // File errors: exit code 1.
        ToolFailureCase{"PatchMissing", Args({"apply", "@conflict.exe", "@none.qmpatch"}), 1, "none.qmpatch"},
        ToolFailureCase{"ExecutableMissing", Args({"apply", "@none.exe", "@good.qmpatch"}), 1, "none.exe"},
        ToolFailureCase{"GxtMissing", Args({"show", "--gxt", "@none.gxt", "@good.qmpatch"}), 1, "none.gxt"},
        ToolFailureCase{"PatchIsAFolder", Args({"show", "@"}), 1, "Cannot open"},
        // Conflicts and the wrong executable: exit code 3.
        ToolFailureCase{"Conflict", Args({"apply", "@conflict.exe", "@good.qmpatch"}), 3, "The patch conflicts with"},
        ToolFailureCase{"WrongSize", Args({"apply", "@short.exe", "@good.qmpatch"}), 3,
                        "short.exe\" is the wrong file for this patch: the patch was made for Ver. 1.0 Orig, 4103635 "
                        "bytes; this file has 3000000 bytes. Nothing was written."},
        ToolFailureCase{"TableOutsideTheFile", Args({"apply", "--offset", "2999000", "@short.exe", "@good.qmpatch"}), 3,
                        "beyond the end of"},
        ToolFailureCase{"SizesDiffer", Args({"create", "@exe", "@short.exe", "@new.qmpatch"}), 3,
                        "a patch is made from two versions of one executable, which have the same size"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
