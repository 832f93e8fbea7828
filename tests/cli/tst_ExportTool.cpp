// quillmark-export, run as a program: its output against the window's export
// of the same files, its exit codes and messages, and that it leaves the
// game's files alone.

#include "DemoData.h"
#include "DemoFilesTest.h"
#include "ExeBuilder.h"
#include "FakeView.h"
#include "FileBytes.h"
#include "FileChecks.h"
#include "GxtBuilder.h"
#include "TempDir.h"
#include "ToolRun.h"
#include "editor/EditorState.h"
#include "export/MenuExport.h"
#include "files/FilePath.h"
#include "files/FileSystem.h"
#include "format/GxtTextTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/sysmacros.h> // makedev
#endif
#endif

namespace {

namespace fx = qm::fixtures;
namespace fs = std::filesystem;

const std::string kTool = QUILLMARK_EXPORT_TOOL;

// The line end of messages and help, written as text: CR LF on Windows.
#ifdef _WIN32
constexpr const char* kEol = "\r\n";
#else
// Messages and help use this line end, while the export has CR LF on every platform: the tests
// below look for "\r\n" in it without asking which system they run on.
constexpr const char* kEol = "\n";
#endif

// Fixture with two references for the tool's output: WindowExport drives the editor,
// FallbackExport calls the export code directly. The demo files come from the base class and lie
// outside dir, so tests may count the entries of dir to find stray files. WindowExport puts
// window.txt there itself, so a test that counts must not call it first.
class ExportToolTest : public DemoFilesTest {
protected:
    // What File > Save as Text of the editor writes for these files and offset.
    std::string WindowExport(const std::string& exe, const std::string& gxt, std::uint32_t offset)
    {
        // Declared before state and so destroyed after it: the editor works through this view as
        // long as it lives.
        FakeView view;
        const auto state = EditorHolding(view, exe, gxt, offset);
        const std::string target = dir.Path("window.txt");
        // ExportText takes no path. The target reaches it through the view, so it has to be set
        // before the call.
        view.exportFiles = {target};
        state->ExportText();
        state->ReleaseFiles();
        return fx::ReadBytes(target);
    }

    // The export with every key shown by its bracketed name.
    static std::string FallbackExport(const std::string& exe, const std::string& gxtPath, std::uint32_t offset)
    {
        auto file = qm::FileSystem::Native().Open(exe, qm::OpenMode::ReadShared);
        qm::ExportInput input;
        input.exePath = exe;
        // Here the path only fills the "Language file:" line. No GXT is read, since the texts come
        // from textOf below, so an empty path leaves the name blank.
        input.gxtPath = gxtPath;
        input.menuOffset = offset;
        // Every key goes to the fallback, so a GXT file that holds no matching keys has to give
        // the same bytes as no GXT file at all.
        input.textOf = [](const qm::TextKey& key) { return qm::GxtTextTable::FallbackText(key); };
        return qm::BuildMenuExport(*file, input);
    }
};

// --- the same bytes as the window -----------------------------------------------

struct OffsetCase {
    // Becomes the last part of the test's name, so it has to be unique in the suite and made of
    // letters and digits.
    const char* name;
    std::vector<std::string> args; // offset arguments
    std::uint32_t offset;          // the offset they mean
    bool warns = false;            // the editor warns of the offset when it opens the file
};

// GoogleTest finds this by the argument's type and prints the row's name in its messages; without
// it a row would be shown as raw bytes.
void PrintTo(const OffsetCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExportToolOffsetTest : public ExportToolTest, public ::testing::WithParamInterface<OffsetCase> {};

// Runs the tool with one spelling of the offset and compares standard output with what the editor
// writes for the number meant. The two sides share no parsing of the argument: the editor gets the
// plain number from the row.
TEST_P(ExportToolOffsetTest, WritesWhatTheWindowWrites)
{
    std::vector<std::string> args = GetParam().args;
    // The offset arguments stay in front, and an empty list, as in the Default row, leaves the
    // tool to its own default.
    args.insert(args.end(), {"--gxt", gxtPath_, exePath_});
    const ToolRun run = RunTool(kTool, args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, WindowExport(exePath_, gxtPath_, GetParam().offset));
    // The warnings of the editor's open, on standard error.
    const std::string warning = EditorWarningAsPrinted("quillmark-export", GetParam().offset);
    // Ties the row's warns flag to the warning itself. Without this check, a warning that went
    // missing on both sides would still pass the comparison below.
    EXPECT_EQ(warning.empty(), !GetParam().warns);
    // The whole of standard error is compared, so a row without a warning also proves that the
    // tool prints nothing there.
    EXPECT_EQ(PrintedText(run.err), warning);
}

// The first seven rows are spellings of one number: $2D6770 is 2975600. The table takes 7458
// bytes, 33 menus of 226 bytes each. Shifted is therefore 2975600 - 226 = 2975374, and the last
// offset that fits in the file of 4103635 bytes is 4103635 - 7458 = 4096177. One more is an error,
// which the row TableOneByteTooLong covers.
INSTANTIATE_TEST_SUITE_P(
    OffsetForms, ExportToolOffsetTest,
    ::testing::Values(OffsetCase{"Default", {}, 2975600}, OffsetCase{"Decimal", {"--offset", "2975600"}, 2975600},
                      OffsetCase{"Dollar", {"--offset", "$2D6770"}, 2975600},
                      OffsetCase{"ZeroX", {"--offset", "0x2D6770"}, 2975600},
                      OffsetCase{"LowerHexAfterEquals", {"--offset=0X2d6770"}, 2975600},
                      OffsetCase{"LeadingBlank", {"--offset", " 2975600"}, 2975600},
                      OffsetCase{"PlusSign", {"--offset", "+2975600"}, 2975600},
                      // One record earlier: the table is read from another place.
                      OffsetCase{"Shifted", {"--offset", "2975374"}, 2975374, true},
                      OffsetCase{"NearTheStart", {"--offset", "12"}, 12, true},
                      OffsetCase{"LastPlaceThatFits", {"--offset", "4096177"}, 4103635 - 7458, true}),
    [](const auto& row) { return std::string(row.param.name); });

// A doubtful offset is a warning and not a failure: the exit code stays 0 and the export is
// written. With a file as output, standard output must stay empty and the warnings appear on
// standard error alone.
TEST_F(ExportToolTest, OffsetWarningsGoToStandardErrorWithPlainLineBreaks)
{
    const std::string out = dir.Path("menu.txt");
    const ToolRun run = RunTool(kTool, {"--offset", "12", exePath_, out});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // rfind with position 0 can only match at the very start, so a result of 0 means "begins
    // with". The tests below use the same form.
    EXPECT_EQ(fx::ReadBytes(out).rfind("Menu of ", 0), 0u) << "the export was not written";
    const std::string err = PrintedText(run.err);
    EXPECT_EQ(err.rfind("quillmark-export: warning: The open file has the size of Ver. 1.0 Orig (4103635 bytes), "
                        "whose menu table is at offset 2975600, but the offset in use is 12.",
                        0),
              0u)
        << err;
    // The two warnings arrive as one text with an empty line between them, so this also fixes
    // their order: first the offset that does not suit the file's size, then the data that does
    // not look like a table.
    EXPECT_NE(err.find(" enter 2975600.\n\nThe data at offset 12 does not look like a menu table: "), std::string::npos)
        << err;
    EXPECT_EQ(err.find('\r'), std::string::npos);
    EXPECT_EQ(err.back(), '\n');
}

// Checks the export against literal bytes instead of the editor's output, so a mistake that the
// window and the tool share would still show.
TEST_F(ExportToolTest, DemoTextsAreDecodedAndMissingKeysBracketed)
{
    const ToolRun run = RunTool(kTool, {"--gxt", gxtPath_, exePath_});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string& text = run.out;
    EXPECT_EQ(text.rfind("Menu of " + exePath_ +
                             "\r\nLanguage file: demo.gxt\r\n\r\n[Menu 0] - Offset: 2975600\r\n"
                             "     Statistics\r\n     33; 4\r\n"
                             "          [01]; 36;  0;   0;   0; 0 \tYour progress so far.\r\n",
                         0),
              0u);
    // The first line reads "Menu of" without a bracket and is not counted. Menu 0 is, because the
    // empty line before it supplies the line break.
    EXPECT_EQ(Occurrences(text, "\r\n[Menu "), 33u);
    // The offset printed is that of the menu's own record: 2975600 + 32 * 226 = 2982832.
    EXPECT_NE(text.find("\r\n[Menu 32] - Offset: 2982832\r\n"), std::string::npos);
    // The accented letter is a single byte in the export, not UTF-8. The literal is cut after \xE7
    // because the "a" that follows is a hex digit and would be read as part of the escape; the two
    // lines after this one need no cut, as "g" and "S" are not hex digits.
    EXPECT_NE(text.find("\r\n          [04];  0; 19;   0;   0; 0 \tFran\xE7"
                        "ais\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\r\n     R\xE9glages de la langue\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n     \xBFSalir del juego?\r\n"), std::string::npos);
    // A key without a text in the GXT shows its name in brackets, both in an item's row, as here,
    // and as a menu's title, as in the next check.
    EXPECT_NE(text.find("\r\n          [00];  0;  0;   0;   0; 0 \t[QACTHORN]\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n     [QCREDTTL]\r\n"), std::string::npos);
}

TEST_F(ExportToolTest, FileOutputEqualsStandardOutputAndReplacesAnOldFile)
{
    // A "-" as output stands for standard output, so this run gives the bytes that the file must
    // hold.
    const ToolRun toStdout = RunTool(kTool, {"--gxt", gxtPath_, exePath_, "-"});
    ASSERT_EQ(toStdout.exitCode, 0) << toStdout.err;

    const std::string target = dir.Path("menu.txt");
    // The old file is made large on purpose: if it were overwritten from the start without being
    // cut, a tail of "x" would remain and the comparison would fail.
    fx::WriteBytes(target, std::string(200000, 'x'));
    const ToolRun toFile = RunTool(kTool, {"--gxt", gxtPath_, exePath_, target});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(toFile.err, "");
    EXPECT_EQ(fx::ReadBytes(target), toStdout.out);
    // Nothing but the output is left in the folder.
    EXPECT_EQ(FolderEntries(dir.Root()).size(), 1u);
}

TEST_F(ExportToolTest, FirstLineNamesTheExecutableAsGiven)
{
    // The "/./" leads to the same file but is another spelling, so a tool that tidied the path
    // before printing it would fail here.
    const std::string spelled = files_->Root() + "/./" + fx::kDemoExeName;
    const ToolRun run = RunTool(kTool, {spelled});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find("\r\n")), "Menu of " + spelled);
}

TEST_F(ExportToolTest, NamesWithLettersBeyondAsciiReachTheFiles)
{
    // UTF-8 names: a folder "Menüs Ελλάδα", files "gta-vc ß.exe", "français.gxt" and "menü.txt".
    const std::string folder = dir.Path("Men\xC3\xBCs \xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1");
    // The names are UTF-8 bytes. u8path says so explicitly, as a path made from a plain string is
    // read in the system's code page on Windows.
    ASSERT_TRUE(fs::create_directory(fs::u8path(folder)));
    const std::string exe = qm::JoinPath(folder, "gta-vc \xC3\x9F.exe");
    // Cut after \xA7 for the same reason as above: the next letter, "a", would otherwise belong to
    // the escape.
    const std::string gxt = qm::JoinPath(folder,
                                         "fran\xC3\xA7"
                                         "ais.gxt");
    const std::string output = qm::JoinPath(folder, "men\xC3\xBC.txt");
    fx::WriteBytes(exe, exeBytes_);
    fx::WriteBytes(gxt, gxtBytes_);

    const ToolRun run = RunTool(kTool, {"--gxt", gxt, exe, output});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string text = fx::ReadBytes(output);
    EXPECT_EQ(text, WindowExport(exe, gxt, qm::kDefaultMenuOffset));
    // The executable appears with its whole path, the GXT file with its last part only. Both keep
    // their UTF-8 bytes.
    EXPECT_EQ(text.rfind("Menu of " + exe +
                             "\r\nLanguage file: fran\xC3\xA7"
                             "ais.gxt\r\n",
                         0),
              0u);
    // The same run to standard output, to show that the names in the first lines do not change
    // with the destination.
    EXPECT_EQ(RunTool(kTool, {"--gxt", gxt, exe}).out, text);
}

TEST_F(ExportToolTest, WithoutGxtEveryKeyShowsItsBracketedName)
{
    const ToolRun run = RunTool(kTool, {exePath_});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, FallbackExport(exePath_, "", qm::kDefaultMenuOffset));
    // Without a GXT the "Language file:" line is still there, with nothing after its blank.
    // Readers of the export can count on the same number of lines before the first menu.
    EXPECT_NE(run.out.find("\r\nLanguage file: \r\n\r\n[Menu 0] - Offset: 2975600\r\n     [QSTATS]\r\n"),
              std::string::npos);
}

TEST_F(ExportToolTest, GxtFileWithoutKeysGivesBracketedNamesButIsNamed)
{
    const std::string empty = dir.Path("empty.gxt");
    // A builder without any Add writes a file with no keys. The tool takes it as a valid GXT,
    // unlike the damaged ones in the failure rows.
    fx::GxtBuilder().WriteTo(empty);
    const ToolRun run = RunTool(kTool, {"--gxt", empty, exePath_});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, FallbackExport(exePath_, empty, qm::kDefaultMenuOffset));
    EXPECT_NE(run.out.find("\r\nLanguage file: empty.gxt\r\n"), std::string::npos);
}

TEST_F(ExportToolTest, TextsComeFromTheFileGivenWithGxt)
{
    // A second GXT file with other texts for the same keys: the export follows --gxt.
    const std::string other = dir.Path("other.gxt");
    // Only two keys are given, so one export shows both outcomes: QMAIN and QNEWGAME with the new
    // texts, QLOADGAM in brackets.
    fx::GxtBuilder().Add("QMAIN", "Hauptmenue").Add("QNEWGAME", "Neues Spiel").WriteTo(other);
    const ToolRun run = RunTool(kTool, {"--gxt=" + other, exePath_});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, WindowExport(exePath_, other, qm::kDefaultMenuOffset));
    EXPECT_NE(run.out.find("\r\n     Hauptmenue\r\n"), std::string::npos);
    EXPECT_NE(run.out.find("\tNeues Spiel\r\n"), std::string::npos);
    EXPECT_NE(run.out.find("\t[QLOADGAM]\r\n"), std::string::npos);
}

TEST_F(ExportToolTest, HelpPrintsUsageAndExitCodes)
{
    for (const char* option : {"--help", "-h"}) {
        const ToolRun run = RunTool(kTool, {option});
        EXPECT_EQ(run.exitCode, 0) << option;
        // Help goes to standard output, as it was asked for. The usage line must come first and
        // end with the platform's line end.
        EXPECT_EQ(
            run.out.rfind(std::string("Usage: quillmark-export [--offset N] [--gxt FILE] EXE [OUTPUT]") + kEol, 0), 0u);
        EXPECT_NE(run.out.find("Exit status"), std::string::npos);
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(ExportToolTest, LeavesTheInputFilesTimesAlone)
{
    const auto exeTime = fs::last_write_time(exePath_);
    const auto gxtTime = fs::last_write_time(gxtPath_);
    EXPECT_EQ(RunTool(kTool, {"--gxt", gxtPath_, exePath_, dir.Path("menu.txt")}).exitCode, 0);
    // Also covers a run that fails after the arguments are accepted: -1 is taken as the value of
    // --offset, and the table then lies beyond the end of the file, hence exit code 1 and not 2.
    EXPECT_EQ(RunTool(kTool, {"--offset", "-1", "--gxt", gxtPath_, exePath_, dir.Path("menu2.txt")}).exitCode, 1);
    EXPECT_EQ(fs::last_write_time(exePath_), exeTime);
    EXPECT_EQ(fs::last_write_time(gxtPath_), gxtTime);
}

// --- beside the editor ---------------------------------------------------------------

TEST_F(ExportToolTest, ReadsAnExecutableThatTheEditorHoldsOpen)
{
    // Taken before the editor opens the file, so that it is a reference free of any sharing.
    const ToolRun alone = RunTool(kTool, {"--gxt", gxtPath_, exePath_});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;

    FakeView view;
    // Has to stay alive to the end of the test: the editor's hold on the executable is what the
    // second run and the last check are about.
    const std::unique_ptr<qm::EditorState> editor = EditorHoldingTheDemo(view);
    const ToolRun beside = RunTool(kTool, {"--gxt", gxtPath_, exePath_});
    EXPECT_EQ(beside.exitCode, 0) << beside.err;
    EXPECT_EQ(beside.err, "");
    EXPECT_TRUE(beside.out == alone.out);
    // A second editor is still kept out.
    EXPECT_THROW((void)qm::FileSystem::Native().Open(exePath_, qm::OpenMode::ReadWriteDenyWrite), qm::FileError);
}

// --- outputs that are not replaced ----------------------------------------------------

#ifndef _WIN32
struct OutputCase {
    const char* name;
    // Makes what lies at output (in folder) before the run.
    std::function<void(const std::string& output, const std::string& folder)> make;
    // The text after "Cannot write" and the path; the test compares the whole of standard error
    // with it, so it must be complete up to the full stop.
    const char* message; // part of standard error
    // Making a device node takes root's rights; the row is skipped for other users instead of
    // failing.
    bool needsRoot;
};

void PrintTo(const OutputCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExportToolOutputTest : public ExportToolTest, public ::testing::WithParamInterface<OutputCase> {};

// Puts something at the output path that must not be replaced, runs the tool and compares the
// entry before and after. The pipe also tests the order of steps: opening one for writing waits
// for a reader, and none comes here, so a tool that opened it plainly would hang.
TEST_P(ExportToolOutputTest, SpecialOutputIsRefusedAndLeftAsItWas)
{
    if (GetParam().needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "only root can make a device node";
    const std::string output = dir.Path("menu.txt");
    GetParam().make(output, dir.Root());
    struct stat before {};
    // lstat looks at the entry itself. For the link that leads nowhere, stat would follow it and
    // fail. This also stops the test when make did not succeed, as an ASSERT inside the row's
    // function only leaves that function.
    ASSERT_EQ(::lstat(output.c_str(), &before), 0);
    // Counted after make and before the run, so a temporary file left by the refused write shows
    // up as one entry more.
    const std::size_t entries = FolderEntries(dir.Root()).size();

    const ToolRun run = RunTool(kTool, {"--gxt", gxtPath_, exePath_, output});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "quillmark-export: Cannot write \"" + output + "\": " + GetParam().message + "\n");
    EXPECT_EQ(run.out, "");
    struct stat after {};
    ASSERT_EQ(::lstat(output.c_str(), &after), 0);
    // The same inode means that the entry was not deleted and made anew, or swapped for another
    // file under the same name.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(FolderEntries(dir.Root()).size(), entries);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, ExportToolOutputTest,
    ::testing::Values(
        OutputCase{"Fifo", [](const std::string& o, const std::string&) { ASSERT_EQ(::mkfifo(o.c_str(), 0600), 0); },
                   "it is not a regular file but a device, a pipe or a socket.", false},
        OutputCase{"NullDeviceUnderAnotherName",
                   [](const std::string& o, const std::string&) {
                       // Major 1, minor 3 is the null device on Linux. It is made under an
                       // ordinary name, so the tool has to look at the kind of file and cannot go
                       // by a path such as /dev/null.
                       ASSERT_EQ(::mknod(o.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
                   },
                   "it is not a regular file but a device, a pipe or a socket.", true},
        OutputCase{"ReadOnlyFile",
                   [](const std::string& o, const std::string&) {
                       fx::WriteBytes(o, "an older export");
                       // The mode is changed last, since the file must be written first. The row
                       // also runs for root, who may write to such a file despite its mode, so the
                       // refusal cannot rest on a failed open alone.
                       ASSERT_EQ(::chmod(o.c_str(), 0444), 0);
                   },
                   "permission denied; the file is read-only.", false},
        OutputCase{
            "LinkLeadingNowhere",
            [](const std::string& o, const std::string& folder) { fs::create_symlink(folder + "/nowhere.txt", o); },
            "it is a symbolic link to a file that does not exist.", false}),
    [](const auto& row) { return std::string(row.param.name); });

// The counterpart of the row LinkLeadingNowhere: a link with an existing target is followed, and
// the target gets the new content.
TEST_F(ExportToolTest, OutputThroughALinkReplacesTheFileItLeadsTo)
{
    const std::string real = dir.Path("exports/menu.txt");
    fs::create_directory(dir.Path("exports"));
    fx::WriteBytes(real, "an older export");
    const std::string link = dir.Path("menu.txt");
    fs::create_symlink(real, link);
    const ToolRun run = RunTool(kTool, {"--gxt", gxtPath_, exePath_, link});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Moving a finished file onto the link's own path would turn the link into a regular file,
    // while the older export stayed where it was.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fx::ReadBytes(real).rfind("Menu of " + exePath_ + "\r\n", 0), 0u);
}
#endif

// --- wrong input ------------------------------------------------------------------

class ExportToolFailureTest : public ExportToolTest, public ::testing::WithParamInterface<ToolFailureCase> {};

// Every row gets the same folder: four damaged GXT files, a subfolder and an older export. Then
// the tool runs with the row's arguments, and exit code, message and folder are checked.
TEST_P(ExportToolFailureTest, ExitsWithAMessageAndWritesNothing)
{
    // Files that some cases name.
    fx::GxtBuilder().Add("QMAIN", "x").SetTableMagic("TABX").WriteTo(dir.Path("magic.gxt"));
    fx::GxtBuilder().Add("QMAIN", "x").OmitMain().WriteTo(dir.Path("nomain.gxt"));
    fx::GxtBuilder().Add("QMAIN", "x").SetKeyMagic("TDAT").WriteTo(dir.Path("notkey.gxt"));
    // A size field far beyond the real file. At 12 bytes an entry, 0xFFFFFFF0 / 12 = 357913940
    // entries, the number that the row's message names; the tool has to refuse it by its limit of
    // 16777216.
    fx::GxtBuilder().Add("QMAIN", "x").SetKeySizeField(0xFFFFFFF0u).WriteTo(dir.Path("hugekeys.gxt"));
    fs::create_directory(dir.Path("sub"));
    const std::string output = dir.Path("menu.txt");
    fx::WriteBytes(output, "an older export");

    // The rows are set up before the temporary folder exists, so they hold functions that build
    // the arguments from the paths of this run.
    const ToolRun run = RunTool(kTool, GetParam().args(ToolPaths{exePath_, gxtPath_, dir.Root()}));
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.rfind("quillmark-export: ", 0), 0u) << run.err;
    // The comparison works in both directions: the hint to --help must appear for usage errors and
    // must not appear for file errors.
    EXPECT_EQ(run.err.find("Try 'quillmark-export --help'") != std::string::npos, GetParam().exitCode == 2) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(fx::ReadBytes(output), "an older export");
    // The four GXT files, the subfolder and menu.txt make six, in rows that do not name them too.
    EXPECT_EQ(FolderEntries(dir.Root()).size(), 6u) << "a file was left";
}

// The name of the older export that the test writes first, so rows with this output show that a
// failed run leaves an existing file as it was.
const std::string kOut = "/menu.txt";

// Exit code 2 is for arguments that are wrong in themselves, 1 for files that cannot be used.
// Offsets are read as signed 32-bit numbers and then used as unsigned ones: 4294967295 in decimal
// is refused with 2, while -1 and $FFFFFFFF are taken, mean that same offset and fail with 1. The
// end of the table is worked out without wrapping: 4294967295 + 7458 = 4294974753, which is more
// than 32 bits hold.
INSTANTIATE_TEST_SUITE_P(
    BadInput, ExportToolFailureTest,
    ::testing::Values(
        // Usage errors: exit code 2.
        ToolFailureCase{"NoArguments", [](const ToolPaths&) { return std::vector<std::string>{}; }, 2,
                        "no executable given"},
        ToolFailureCase{"UnknownOption",
                        [](const ToolPaths& p) {
                            return std::vector<std::string>{"--verbose", p.exe};
                        },
                        2, "unknown option '--verbose'"},
        ToolFailureCase{"OffsetNotANumber",
                        [](const ToolPaths& p) {
                            return std::vector<std::string>{"--offset", "abc", p.exe};
                        },
                        2, "the offset 'abc' is not a number"},
        ToolFailureCase{"OffsetWithTrailingBlank",
                        [](const ToolPaths& p) {
                            // Only a blank at the end is refused; one in front is accepted, as the
                            // row LeadingBlank shows.
                            return std::vector<std::string>{"--offset", "2975600 ", p.exe};
                        },
                        2, "is not a number"},
        ToolFailureCase{"OffsetWithNineHexDigits",
                        [](const ToolPaths& p) {
                            return std::vector<std::string>{"--offset", "$123456789", p.exe};
                        },
                        2, "is not a number"},
        ToolFailureCase{"OffsetAboveTheSignedRange",
                        [](const ToolPaths& p) {
                            return std::vector<std::string>{"--offset", "4294967295", p.exe};
                        },
                        2, "is not a number"},
        ToolFailureCase{"OffsetWithoutValue",
                        [](const ToolPaths& p) {
                            // The option has to come last. In front of the executable it would
                            // take that path as its value, and the message would be another one.
                            return std::vector<std::string>{p.exe, "--offset"};
                        },
                        2, "the option --offset needs a value"},
        ToolFailureCase{"GxtWithoutValue",
                        [](const ToolPaths& p) {
                            return std::vector<std::string>{p.exe, "--gxt"};
                        },
                        2, "the option --gxt needs a value"},
        ToolFailureCase{"GxtEmptyName",
                        [](const ToolPaths& p) {
                            return std::vector<std::string>{"--gxt=", p.exe};
                        },
                        2, "the option --gxt needs a file name"},
        ToolFailureCase{"TooManyArguments",
                        [](const ToolPaths& p) {
                            return std::vector<std::string>{p.exe, p.folder + "/a.txt", "b.txt"};
                        },
                        2, "too many arguments"},
        ToolFailureCase{"ExecutableFromStandardInput", [](const ToolPaths&) { return std::vector<std::string>{"-"}; },
                        2, "cannot be read from standard input"},
        ToolFailureCase{"OutputIsTheExecutable",
                        [](const ToolPaths& p) {
                            return std::vector<std::string>{p.exe, p.exe};
                        },
                        2, "is the executable itself"},
        ToolFailureCase{"OutputIsTheGxtFile",
                        [](const ToolPaths& p) {
                            return std::vector<std::string>{"--gxt", p.gxt, p.exe, p.gxt};
                        },
                        2, "is the GXT file itself"},
        // File errors: exit code 1.
        ToolFailureCase{"MissingExecutable",
                        [](const ToolPaths& p) {
                            return std::vector<std::string>{p.folder + "/gta3.exe", p.folder + kOut};
                        },
                        1, "/gta3.exe\": no such file or directory"},
        ToolFailureCase{"ExecutableIsAFolder",
                        [](const ToolPaths& p) {
                            return std::vector<std::string>{p.folder + "/sub", p.folder + kOut};
                        },
                        1, "it is a folder"},
        ToolFailureCase{"MissingGxtFile",
                        [](const ToolPaths& p) {
                            return std::vector<std::string>{"--gxt", p.folder + "/french.gxt", p.exe, p.folder + kOut};
                        },
                        1, "Cannot use the GXT file given with --gxt. Cannot open \""},
        ToolFailureCase{"GxtWithoutTablMagic",
                        [](const ToolPaths& p) {
                            return std::vector<std::string>{"--gxt", p.folder + "/magic.gxt", p.exe, p.folder + kOut};
                        },
                        1, "magic.gxt\" is not a GXT file: it does not begin with a TABL block."},
        ToolFailureCase{"GxtWithoutMainEntry",
                        [](const ToolPaths& p) {
                            return std::vector<std::string>{"--gxt", p.folder + "/nomain.gxt", p.exe, p.folder + kOut};
                        },
                        1, "nomain.gxt\" is not a GXT file: its table of blocks has no MAIN entry."},
        ToolFailureCase{"GxtMainNotAKeyBlock",
                        [](const ToolPaths& p) {
                            return std::vector<std::string>{"--gxt", p.folder + "/notkey.gxt", p.exe, p.folder + kOut};
                        },
                        1,
                        "notkey.gxt\" is not a GXT file: the MAIN entry of its table of blocks does not lead to a "
                        "TKEY block."},
        ToolFailureCase{
            "GxtKeyIndexOverTheLimit",
            [](const ToolPaths& p) {
                return std::vector<std::string>{"--gxt", p.folder + "/hugekeys.gxt", p.exe, p.folder + kOut};
            },
            1,
            "hugekeys.gxt\" is not a GXT file: its key index has 357913940 entries, more than the "
            "16777216 that are taken."},
        ToolFailureCase{"OffsetMinusOneIsFarBeyondTheEnd",
                        [](const ToolPaths& p) {
                            return std::vector<std::string>{"--offset", "-1", p.exe, p.folder + kOut};
                        },
                        1, "The menu table at offset 4294967295 ends at byte 4294974753, beyond the end of"},
        ToolFailureCase{"EightHexFsAreMinusOne",
                        [](const ToolPaths& p) {
                            return std::vector<std::string>{"--offset", "$FFFFFFFF", p.exe, p.folder + kOut};
                        },
                        1, "offset 4294967295"},
        ToolFailureCase{"TableOneByteTooLong",
                        [](const ToolPaths& p) {
                            // One more than the last offset that fits: 4096178 + 7458 = 4103636, a
                            // single byte past the file's 4103635.
                            return std::vector<std::string>{"--offset", "4096178", p.exe, p.folder + kOut};
                        },
                        1, "ends at byte 4103636, beyond the end of"},
        ToolFailureCase{"OutputFolderMissing",
                        [](const ToolPaths& p) {
                            // The tool does not make folders on the way to its output; the count
                            // of entries would show a new "none".
                            return std::vector<std::string>{p.exe, p.folder + "/none/menu.txt"};
                        },
                        1, "Cannot write"},
        ToolFailureCase{"OutputIsAFolder",
                        [](const ToolPaths& p) {
                            return std::vector<std::string>{p.exe, p.folder + "/sub"};
                        },
                        1, "Cannot write"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
