// quillmark-check, run as a program: what it reports of the demo files in
// their two languages, of a table built the game's way and of a small table
// made to fail in known ways, the order and words of its lines, the shapes
// of --boxes, its exit codes and messages, and that it needs no display and
// only reads.

#include "DemoFilesTest.h"
#include "ExeBuilder.h"
#include "FileBytes.h"
#include "GameLikeTable.h"
#include "GxtBuilder.h"
#include "ScopedEnvironment.h"
#include "ToolRun.h"
#include "format/MenuFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fx = qm::fixtures;
namespace fs = std::filesystem;

// The program that every RunTool call in this file starts. The macro has to expand to something a
// std::string can be built from.
const std::string kTool = QUILLMARK_CHECK_TOOL;

// Splits what a run printed into lines without their ends. Empty output gives an empty vector and
// a blank line gives an empty string, so comparing the whole vector also catches stray lines. A
// missing line end after the last line does not show here; a test that cares about it compares the
// whole text instead.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(PrintedText(text));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Adds nothing of its own: exePath_, gxtPath_ and germanGxtPath_ come from the base. The name only
// groups the tests that work on the demo files.
class CheckToolTest : public DemoFilesTest {};

TEST_F(CheckToolTest, TheDemoFitsInEnglish)
{
    const ToolRun run = RunTool(kTool, {exePath_, gxtPath_});
    // Both streams are put into the failure message, as an unexpected code may come from a printed
    // problem or from an error.
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

// The demo's German file fails where German texts fail in the game: a long
// centred row wraps onto the row below, a long option text runs into its
// value, and a text is missing.
TEST_F(CheckToolTest, TheDemoOverflowsInGermanOnly)
{
    // Both languages are given, so the run also shows that the English file adds no line: each
    // expected line names demo-de.gxt. Exit code 3 stands for problems found, not for a failed
    // run, which is why stderr has to stay empty.
    const ToolRun run = RunTool(kTool, {exePath_, gxtPath_, germanGxtPath_});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(
        Lines(run.out),
        (std::vector<std::string>{
            "menu 12 QDISPLAY, item 4 QSUBTITL (demo-de.gxt): overlaps its value",
            "menu 12 QDISPLAY, item 7 QHUD (demo-de.gxt): has no text in demo-de.gxt; the game draws nothing there",
            "menu 24 QCREDTTL, item 2 QCRED2 (demo-de.gxt): overlaps item 3 QCRED3",
        }));
}

// The examples of the help are what the tool prints of the demo: its German
// faults, one more after item 5 of the start menu is moved to X 0, Y 300,
// and a shape of --boxes in English.
TEST_F(CheckToolTest, TheHelpsExamplesAreLinesItPrintsOfTheDemo)
{
    // The tool puts the GXT file's name into its lines, so the copies carry the names that the
    // help's examples use. Under the names of the demo files the same problems would print as
    // different lines.
    const fx::TempDir copies;
    std::string exe = fx::ReadBytes(exePath_);
    // The start of item 5 of menu 29: the records of menus 0 to 28 are passed over, then the
    // menu's header, then four items. Menus count from 0 but the tool numbers items from 1, hence
    // 29 and 4.
    const std::size_t item5 = fx::kDemoMenuOffset + 29 * qm::kRecordSize + qm::kHeaderSize + 4 * qm::kItemSize;
    // X and Y are two bytes each, low byte first: 2C 01 is 0x012C, which is 300. The length 4 has
    // to be given, because a string built from the literal alone would end at its first zero byte
    // and be empty. Four bytes replace four, so nothing behind them moves.
    exe.replace(item5 + 12, 4, std::string("\x00\x00\x2C\x01", 4)); // X 0, Y 300
    fx::WriteBytes(copies.Path("gta-vc.exe"), exe);
    fx::WriteBytes(copies.Path("german.gxt"), fx::ReadBytes(germanGxtPath_));
    fx::WriteBytes(copies.Path("american.gxt"), fx::ReadBytes(gxtPath_));
    const std::vector<std::string> problems =
        Lines(RunTool(kTool, {copies.Path("gta-vc.exe"), copies.Path("german.gxt")}).out);
    // This run prints the shapes first and any problems after them; the examples without an item
    // comma are looked up in it.
    const std::vector<std::string> boxes =
        Lines(RunTool(kTool, {"--boxes", copies.Path("gta-vc.exe"), copies.Path("american.gxt")}).out);

    bool problemExample = false;
    bool boxExample = false;
    // The examples are found by their form, so that the help can change around them: a line counts
    // when "menu " is the first thing in it after the blanks. In "  the menu table" the word
    // stands at 6 but the first letter at 2, so the line is passed over. A line of prose that
    // began with "menu " would be taken for an example and fail.
    for (const std::string& line : Lines(RunTool(kTool, {"--help"}).out)) {
        const std::size_t menu = line.find("menu ");
        if (menu == std::string::npos || line.find_first_not_of(' ') != menu)
            continue;
        const std::string example = line.substr(menu);
        // The comma tells the two kinds apart: a problem reads "menu 12 QDISPLAY, item 4", a shape
        // reads "menu 29 item 1".
        const bool problem = example.find(", item ") != std::string::npos;
        (problem ? problemExample : boxExample) = true;
        const std::vector<std::string>& printed = problem ? problems : boxes;
        // The whole line has to match, so a change of wording or of a distance in the tool's
        // output fails here until the help is changed as well.
        EXPECT_NE(std::find(printed.begin(), printed.end(), example), printed.end()) << example;
    }
    // Without these two checks a help text with no examples would pass, as the loop would then
    // compare nothing.
    EXPECT_TRUE(problemExample);
    EXPECT_TRUE(boxExample);
}

TEST_F(CheckToolTest, AnOffsetThatDoesNotFitIsWarnedOfAndTheCheckRunsAllTheSame)
{
    // The offset of Ver. 1.0 Crack, in a file of the size of Ver. 1.0 Orig.
    const ToolRun run = RunTool(kTool, {"--offset", "2975088", exePath_, gxtPath_});
    // The offset given lies 512 bytes before the demo's table at 2975600, so the records read
    // there are not the demo's menus and may or may not show problems. Both codes mean that the
    // check ran to its end; 1 or 2 would mean that it gave up.
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3) << run.exitCode;
    // rfind with position 0 can only match at the very start, so this asks whether the text begins
    // with the warning.
    EXPECT_EQ(PrintedText(run.err).rfind("quillmark-check: warning: The open file has the size of Ver. 1.0 Orig", 0),
              0u)
        << run.err;
    // One line end per line: the tool's own text holds no CR LF of its own
    // (on Windows the text stream turns each line end into one CR LF).
    EXPECT_EQ(PrintedText(run.err).find("\r\n"), std::string::npos);
}

// --- a table made to fail ---------------------------------------------------------------

class CheckToolMadeTableTest : public ::testing::Test {
protected:
    // Writes one executable and two GXT files with the same keys, which differ in the length of
    // QLONG. The titles QTITLE3 and QTITLE7 are in neither file, and the tests expect no line
    // about them: a title without a text is not reported. The members are already initialised when
    // this body runs, so dir and exePath can be used.
    CheckToolMadeTableTest()
    {
        using fx::MakeItem;
        fx::ExeBuilder exe;
        // Each item is placed for one outcome. QLONG depends on the length of its text. QSAME at Y
        // 200 is 20 units high and reaches 220, past QSAME2 at 205. QLOW at Y 440 reaches 460,
        // below the screen's 448.
        exe.SetMenu(3, fx::MakeMenu("QTITLE3", 0, 0,
                                    {MakeItem("QLONG", 4, 0, 0, 60, 100, 1), MakeItem("QSAME", 4, 0, 0, 300, 200, 3),
                                     MakeItem("QSAME2", 4, 0, 0, 300, 205, 3), MakeItem("QLOW", 4, 0, 0, 60, 440, 1)}));
        // No GXT file of this fixture has the key QMISSING, so this item gives one line for each
        // language.
        exe.SetMenu(7, fx::MakeMenu("QTITLE7", 3, 0, {MakeItem("QMISSING", 4, 0, 0, 60, 100, 1)}));
        exe.WriteTo(exePath);
        fx::GxtBuilder()
            .Add("QLONG", "Short")
            .Add("QSAME", "Same")
            .Add("QSAME2", "Same too")
            .Add("QLOW", "Low")
            .WriteTo(dir.Path("a.gxt"));
        // 80 W's make QLONG too wide in this language only. The other texts differ from those of
        // a.gxt but stay short, so their problems are the same in both files.
        fx::GxtBuilder()
            .Add("QLONG", std::string(80, 'W'))
            .Add("QSAME", "Gleich")
            .Add("QSAME2", "Auch gleich")
            .Add("QLOW", "Tief")
            .WriteTo(dir.Path("b.gxt"));
    }

    // Has to stay declared before exePath, whose initialiser calls dir.Path; members are
    // initialised in the order of their declaration.
    fx::TempDir dir;
    std::string exePath = dir.Path("gta-vc.exe");
};

TEST_F(CheckToolMadeTableTest, ReportsMenuByMenuItemByItemInTheLanguagesGiven)
{
    // The order of the GXT files matters here: within an item, a.gxt has to be reported before
    // b.gxt.
    const ToolRun run = RunTool(kTool, {exePath, dir.Path("a.gxt"), dir.Path("b.gxt")});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    // Stops the test on a wrong count, as the code below reads lines[0] and takes lines.begin() +
    // 1.
    ASSERT_EQ(lines.size(), 7u) << run.out;
    // 80 W's of 19.2 units from X 60.
    EXPECT_EQ(lines[0], "menu 03 QTITLE3, item 1 QLONG (b.gxt): leaves the screen on the right by 956 units");
    // An overlap is reported once, at the earlier of the two items: item 2 names item 3, and item
    // 3 has no line of its own. QLOW's 12 units are 440 plus a height of 20, less 448.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              (std::vector<std::string>{
                  "menu 03 QTITLE3, item 2 QSAME (a.gxt): overlaps item 3 QSAME2",
                  "menu 03 QTITLE3, item 2 QSAME (b.gxt): overlaps item 3 QSAME2",
                  "menu 03 QTITLE3, item 4 QLOW (a.gxt): leaves the screen at the bottom by 12 units",
                  "menu 03 QTITLE3, item 4 QLOW (b.gxt): leaves the screen at the bottom by 12 units",
                  "menu 07 QTITLE7, item 1 QMISSING (a.gxt): has no text in a.gxt; the game draws nothing there",
                  "menu 07 QTITLE7, item 1 QMISSING (b.gxt): has no text in b.gxt; the game draws nothing there",
              }));

    // The other order of the languages: within an item, their lines follow it.
    const ToolRun swapped = RunTool(kTool, {exePath, dir.Path("b.gxt"), dir.Path("a.gxt")});
    const std::vector<std::string> swappedLines = Lines(swapped.out);
    ASSERT_EQ(swappedLines.size(), 7u);
    // Only the languages change places. The line at index 0 is still the one about QLONG, since
    // menus and items keep their order whatever the order of the files.
    EXPECT_EQ(swappedLines[1], "menu 03 QTITLE3, item 2 QSAME (b.gxt): overlaps item 3 QSAME2");
    EXPECT_EQ(swappedLines[2], "menu 03 QTITLE3, item 2 QSAME (a.gxt): overlaps item 3 QSAME2");
}

TEST_F(CheckToolMadeTableTest, AnItemFarOffTheScreenIsReportedWithItsDistance)
{
    // A fresh builder writes over the executable of the constructor, so menus 3 and 7 with their
    // problems are gone and one line is left to expect.
    fx::ExeBuilder exe;
    // 60000 is more than a signed 16-bit number can hold. Read as signed it would be -5536, above
    // the screen; as unsigned it gives 60000 + 20 - 448 = 59572 below it.
    exe.SetMenu(0, fx::MakeMenu("QTITLE0", -1, 0, {fx::MakeItem("QLOW", 4, 0, 0, 60, 60000, 1)}));
    exe.WriteTo(exePath);
    // $2D6770 is hexadecimal for 2975600, the offset of the demo's table. The run covers two more
    // ways of writing the option: the value joined with an equals sign, and the dollar sign for
    // hexadecimal.
    const ToolRun run = RunTool(kTool, {"--offset=$2D6770", exePath, dir.Path("a.gxt")});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    // Compared as a whole text and not through Lines, so that the line end after the last line is
    // checked too.
    EXPECT_EQ(PrintedText(run.out),
              "menu 00 QTITLE0, item 1 QLOW (a.gxt): leaves the screen at the bottom by 59572 units\n");
}

TEST_F(CheckToolMadeTableTest, BoxesListEveryDrawnShapeBeforeTheProblems)
{
    using fx::MakeItem;
    fx::ExeBuilder exe;
    // Items 2 and 3 are stored with X 0 and Y 0. Item 2 is still expected at Y 199, 29 below item
    // 1 at Y 170, and centred on X 320 like it: left 272 plus half of the width 96. Stored zeros
    // therefore follow on from the item before instead of drawing in the corner.
    exe.SetMenu(29, fx::MakeMenu("QTITLE3", -1, 0,
                                 {MakeItem("QSAME", 4, 0, 0, 320, 170, 3), MakeItem("QSAME2", 10, 0, 0, 0, 0, 0),
                                  MakeItem("QMISSING", 13, 0, 0, 0, 0, 0)}));
    exe.WriteTo(exePath);
    // QTITLE3 and FEM_ON are in this file but not in a.gxt. That is why the title and the value
    // "On" have boxes for c.gxt only. QMISSING is in neither.
    fx::GxtBuilder()
        .Add("QTITLE3", "Options")
        .Add("QSAME", "Same")
        .Add("QSAME2", "Same too")
        .Add("FEM_ON", "On")
        .WriteTo(dir.Path("c.gxt"));
    const ToolRun run = RunTool(kTool, {"--boxes", exePath, dir.Path("c.gxt"), dir.Path("a.gxt")});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_EQ(run.err, "");
    // The shapes go language by language, the problems after them item by item and then by
    // language. The slider of item 3 is listed although the item has no text, because it is drawn
    // without one. Value and slider both end at X 600: 577.2 + 22.8 and 500 + 100.
    EXPECT_EQ(Lines(run.out),
              (std::vector<std::string>{
                  "menu 29 title QTITLE3 line 1 (c.gxt): left 505 top 10 width 125 height 40",
                  "menu 29 item 1 QSAME line 1 (c.gxt): left 294.2 top 170 width 51.6 height 20",
                  "menu 29 item 2 QSAME2 line 1 (c.gxt): left 272 top 199 width 96 height 20",
                  "menu 29 value 2 line 1 (c.gxt): left 577.2 top 199 width 22.8 height 20",
                  "menu 29 slider 3 (c.gxt): left 500 top 70 width 100 height 25",
                  "menu 29 item 1 QSAME line 1 (a.gxt): left 294.2 top 170 width 51.6 height 20",
                  "menu 29 item 2 QSAME2 line 1 (a.gxt): left 272 top 199 width 96 height 20",
                  "menu 29 slider 3 (a.gxt): left 500 top 70 width 100 height 25",
                  "menu 29 QTITLE3, item 3 QMISSING (c.gxt): has no text in c.gxt; the game draws nothing there",
                  "menu 29 QTITLE3, item 3 QMISSING (a.gxt): has no text in a.gxt; the game draws nothing there",
              }));
}

// The unmodified game's way of storing its menus, with texts that fit: no
// warning, no problem.
TEST(CheckTool, TheGamesWayOfTableFitsAndWarnsOfNothing)
{
    const fx::TempDir dir;
    // Table and texts come from a builder of their own, not from the demo, so this catches a check
    // that complains about data laid out like the game's.
    fx::GameLikeExe().WriteTo(dir.Path("gta-vc.exe"));
    fx::GameLikeGxt().WriteTo(dir.Path("american.gxt"));
    const ToolRun run = RunTool(kTool, {dir.Path("gta-vc.exe"), dir.Path("american.gxt")});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST_F(CheckToolMadeTableTest, NeedsNoDisplayAndOnlyReads)
{
    const std::string exeBefore = fx::ReadBytes(exePath);
    const std::string gxtBefore = fx::ReadBytes(dir.Path("a.gxt"));
    // Declared outside the block, so that the result outlives the two changes to the environment
    // and is checked after they are undone.
    ToolRun run;
    {
        // With DISPLAY unset and the xcb platform asked for, a program that started Qt's graphical
        // side would stop at once. Getting the usual exit code 3 with an empty stderr shows that
        // the tool does not depend on it.
        const fx::ScopedEnvironment noDisplay("DISPLAY", std::nullopt);
        const fx::ScopedEnvironment platform("QT_QPA_PLATFORM", "xcb");
        run = RunTool(kTool, {exePath, dir.Path("a.gxt")});
    }
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_EQ(run.err, "");
    // The run found problems in these files, and even so both have to hold the same bytes as
    // before.
    EXPECT_EQ(fx::ReadBytes(exePath), exeBefore);
    EXPECT_EQ(fx::ReadBytes(dir.Path("a.gxt")), gxtBefore);
}

TEST(CheckTool, Help)
{
    // Both spellings are tried without an executable or a GXT file, so the help has to come before
    // the check for missing arguments.
    for (const char* option : {"--help", "-h"}) {
        const ToolRun run = RunTool(kTool, {option});
        EXPECT_EQ(run.exitCode, 0) << option;
        const std::string help = PrintedText(run.out);
        EXPECT_EQ(help.rfind("Usage: quillmark-check [--offset N] [--boxes] EXE GXT...\n", 0), 0u);
        // Keeps the help in step with the exit code that the tests above rely on.
        EXPECT_NE(help.find("  3  problems were found and printed.\n"), std::string::npos);
        EXPECT_EQ(run.err, "");
    }
}

// --- wrong input ------------------------------------------------------------------

class CheckToolFailureTest : public DemoFilesTest, public ::testing::WithParamInterface<ToolFailureCase> {};

TEST_P(CheckToolFailureTest, ExitsWithAMessageAndPrintsNothing)
{
    // The folder and the text file are made for every case, though only the cases NotAGxtFile and
    // AFolderForAGxtFile name them.
    fs::create_directory(dir.Path("sub"));
    fx::WriteBytes(dir.Path("notes.gxt"), "not a GXT file");
    // A case holds a function and not a finished list, because the paths are known only once the
    // fixture has made its temporary folder.
    const ToolRun run = RunTool(kTool, GetParam().args(ToolPaths{exePath_, gxtPath_, dir.Root()}));
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.rfind("quillmark-check: ", 0), 0u) << run.err;
    // Compares two truth values, so it checks both directions: the hint to --help has to be there
    // for exit code 2, a wrong command line, and must be absent for exit code 1, a file that
    // cannot be used.
    EXPECT_EQ(run.err.find("Try 'quillmark-check --help'") != std::string::npos, GetParam().exitCode == 2) << run.err;
    EXPECT_EQ(run.out, "");
}

// Gives the lambdas below a return type. A lambda without a declared one cannot return a braced
// list, not even an empty one.
std::vector<std::string> Args(std::initializer_list<std::string> list)
{
    return list;
}

INSTANTIATE_TEST_SUITE_P(BadInput, CheckToolFailureTest,
                         ::testing::Values(ToolFailureCase{"NoArguments", [](const ToolPaths&) { return Args({}); }, 2,
                                                           "no executable given"},
                                           ToolFailureCase{"NoGxtFile",
                                                           [](const ToolPaths& p) { return Args({p.exe}); }, 2,
                                                           "no GXT file given"},
                                           ToolFailureCase{"UnknownOption",
                                                           [](const ToolPaths& p) {
                                                               return Args({"--gxt", p.gxt, p.exe});
                                                           },
                                                           2, "unknown option '--gxt'"},
                                           ToolFailureCase{"OffsetNotANumber",
                                                           [](const ToolPaths& p) {
                                                               return Args({"--offset", "abc", p.exe, p.gxt});
                                                           },
                                                           2, "the offset 'abc' is not a number"},
                                           ToolFailureCase{"GxtFromStandardInput",
                                                           [](const ToolPaths& p) {
                                                               return Args({p.exe, "-"});
                                                           },
                                                           2, "cannot be read from standard input"},
                                           ToolFailureCase{"EmptyGxtName",
                                                           [](const ToolPaths& p) {
                                                               // The empty name comes after a good file, and stdout
                                                               // still has to stay empty: the names are checked
                                                               // before any result is printed.
                                                               return Args({p.exe, p.gxt, ""});
                                                           },
                                                           2, "a GXT file's name is empty"},
                                           ToolFailureCase{"MissingExecutable",
                                                           [](const ToolPaths& p) {
                                                               return Args({p.folder + "/gta3.exe", p.gxt});
                                                           },
                                                           1, "/gta3.exe\": no such file or directory"},
                                           ToolFailureCase{"MissingGxtFile",
                                                           [](const ToolPaths& p) {
                                                               // The first GXT file is good and the second is
                                                               // missing. As nothing may be printed, a fault in a
                                                               // later file has to be found before results for an
                                                               // earlier one go out.
                                                               return Args({p.exe, p.gxt, p.folder + "/french.gxt"});
                                                           },
                                                           1, "french.gxt\": no such file or directory"},
                                           ToolFailureCase{"NotAGxtFile",
                                                           [](const ToolPaths& p) {
                                                               return Args({p.exe, p.folder + "/notes.gxt"});
                                                           },
                                                           1, "is not a GXT file"},
                                           ToolFailureCase{"AFolderForAGxtFile",
                                                           [](const ToolPaths& p) {
                                                               // Only the quoted name is compared, so the reason
                                                               // given for the folder may differ between systems.
                                                               return Args({p.exe, p.folder + "/sub"});
                                                           },
                                                           1, "/sub\""},
                                           ToolFailureCase{"TableBeyondTheEnd",
                                                           [](const ToolPaths& p) {
                                                               // The nearest offset that fails. The table takes
                                                               // 4103636 - 4096178 = 7458 bytes and the demo
                                                               // executable has 4103635, so the table ends one byte
                                                               // too late; with 4096177 it would just fit.
                                                               return Args({"--offset", "4096178", p.exe, p.gxt});
                                                           },
                                                           1, "ends at byte 4103636, beyond the end of"}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
