// quillmark-preview, run as a program: the size of its picture at each
// scale, that it needs no display, its exit codes and messages, and that it
// leaves the game's files and an old picture alone when it fails.

#include "DemoData.h"
#include "DemoFilesTest.h"
#include "FakeView.h"
#include "FileBytes.h"
#include "FileChecks.h"
#include "GxtBuilder.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"
#include "ToolRun.h"
#include "editor/EditorState.h"
#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fx = qm::fixtures;
namespace fs = std::filesystem;

// The path comes from a macro, so the build has to define QUILLMARK_PREVIEW_TOOL as a string
// literal for this file to compile.
const std::string kTool = QUILLMARK_PREVIEW_TOOL;

// Width and height from the header of a PNG file; nullopt when it is no PNG.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(const std::string& bytes)
{
    // The \x89 escape ends before P, which is no hex digit, so the literal holds exactly the eight
    // bytes counted by the second argument.
    static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
    // 24 bytes are the least that hold what is read here: the signature at 0 to 7, the chunk
    // length at 8 to 11, the chunk type at 12 to 15, the width at 16 to 19 and the height at 20 to
    // 23. The size is tested first because compare at position 12 would throw on a shorter string.
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    // PNG stores its numbers with the high byte first. The cast to an unsigned byte matters where
    // char is signed: the width 640 is 00 00 02 80, and without the cast the 80 would be widened
    // to FFFFFF80 and fill the upper bits with ones.
    const auto big = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
        return v;
    };
    return std::make_pair(big(16), big(20));
}

// Adds the usual successful run to the demo files of the base class, whose exePath_, gxtPath_ and
// dir it uses. The picture goes to dir, and the tests count the entries there to see that nothing
// else was written.
class PreviewToolTest : public DemoFilesTest {
protected:
    // The picture of menu with extra options, written into the test's folder.
    std::string Picture(int menu, const std::vector<std::string>& options = {})
    {
        // The extra options come first and the three positional arguments last. Each call writes
        // to the same menu.png, so a later picture replaces the earlier file. Comparing two
        // pictures still works because the bytes are returned.
        std::vector<std::string> args = options;
        const std::string out = dir.Path("menu.png");
        args.insert(args.end(), {"--gxt", gxtPath_, exePath_, std::to_string(menu), out});
        const ToolRun run = RunTool(kTool, args);
        // EXPECT is used, not ASSERT: a fatal GoogleTest assertion returns without a value, which
        // a function returning a string cannot do. After a failure the bytes are therefore still
        // read and returned.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "");
        return fx::ReadBytes(out);
    }
};

// An offset the editor warns about is no failure for the tool: it prints the same warning, still
// writes the picture and exits with 0.
TEST_F(PreviewToolTest, OffsetWarningsOfTheEditorGoToStandardError)
{
    const std::string out = dir.Path("menu.png");
    const ToolRun run = RunTool(kTool, {"--offset", "12", exePath_, "3", out});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(PngSize(fx::ReadBytes(out)).has_value()) << "no picture written";
    const std::string warning = EditorWarningAsPrinted("quillmark-preview", 12);
    // An empty expected warning would let the comparison below pass for a tool that prints
    // nothing, so the test stops here in that case.
    ASSERT_FALSE(warning.empty());
    EXPECT_EQ(PrintedText(run.err), warning);
}

// Joins the fixture with an int parameter, so that GetParam() gives the scale while Picture()
// stays at hand.
class PreviewToolScaleTest : public PreviewToolTest, public ::testing::WithParamInterface<int> {};

TEST_P(PreviewToolScaleTest, PictureIs640By448TimesTheScale)
{
    const int k = GetParam();
    // Scale 1 is asked for by leaving --scale out, which makes the first parameter a test of the
    // default. For k = 3 the picture must be 1920 by 1344.
    const std::string png =
        Picture(29, k == 1 ? std::vector<std::string>{} : std::vector<std::string>{"--scale", std::to_string(k)});
    const auto size = PngSize(png);
    ASSERT_TRUE(size.has_value()) << "no PNG written";
    EXPECT_EQ(size->first, 640u * static_cast<std::uint32_t>(k));
    EXPECT_EQ(size->second, 448u * static_cast<std::uint32_t>(k));
    // The single entry is menu.png itself, so the demo files must not lie in this folder.
    EXPECT_EQ(FolderEntries(dir.Root()).size(), 1u) << "a file was left beside the picture";
}

// These are the scales the tool accepts; 0 and 5, just outside them, are among the failure cases
// below.
INSTANTIATE_TEST_SUITE_P(Scales, PreviewToolScaleTest, ::testing::Values(1, 2, 3, 4));

TEST_F(PreviewToolTest, PictureFollowsMenuGridAndTexts)
{
    const std::string menu0 = Picture(0);
    // The inequalities that follow mean something only if two equal runs give equal bytes, so that
    // is checked first.
    EXPECT_EQ(Picture(0), menu0) << "the same menu gives the same picture";
    EXPECT_NE(Picture(2), menu0);
    EXPECT_NE(Picture(0, {"--grid"}), menu0);
    // $2D6770 is 2975600 in decimal. The line also covers the form --scale=1 with an equals sign
    // and an explicit scale equal to the default.
    EXPECT_EQ(Picture(0, {"--offset", "$2D6770", "--scale=1"}), menu0); // the default offset, written in hex

    // Without --gxt the keys are drawn instead of the texts.
    const std::string out = dir.Path("keys.png");
    const ToolRun run = RunTool(kTool, {exePath_, "0", out});
    // Stops here on failure, since a missing or broken picture would also differ from menu0 and
    // let the last check pass.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(fx::ReadBytes(out), menu0);
}

TEST_F(PreviewToolTest, NeedsNoDisplayWhateverTheEnvironmentSays)
{
    std::string png;
    {
        const fx::ScopedEnvironment noDisplay("DISPLAY", std::nullopt);
        // The xcb platform of Qt needs an X server, so a tool that followed this variable with no
        // DISPLAY could not start.
        const fx::ScopedEnvironment platform("QT_QPA_PLATFORM", "xcb");
        png = Picture(29);
    }
    // Both variables are back at their old values here, and the next line draws the menu again for
    // comparison. Checking for a PNG first keeps two equally useless results from counting as a
    // match.
    EXPECT_TRUE(PngSize(png).has_value());
    EXPECT_EQ(png, Picture(29));
}

TEST_F(PreviewToolTest, FailsWithoutAFontInsteadOfDrawingEmptyBoxes)
{
    const std::string out = dir.Path("menu.png");
    fx::WriteBytes(out, "an older picture");
    // Declared outside the block so that the result can be checked after the font variable has
    // been put back.
    ToolRun run;
    {
        // Qt without fonts: an empty font folder on Windows, a fontconfig without folders elsewhere.
#ifdef _WIN32
        fs::create_directory(dir.Path("no-fonts"));
        const fx::ScopedEnvironment fonts("QT_QPA_FONTDIR", dir.Path("no-fonts"));
#else
        // The configuration is valid but names no font folder. It has to be written before the
        // tool starts, because the child process reads it through FONTCONFIG_FILE.
        fx::WriteBytes(dir.Path("fonts.conf"), "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
        const fx::ScopedEnvironment fonts("FONTCONFIG_FILE", dir.Path("fonts.conf"));
#endif
        run = RunTool(kTool, {"--gxt", gxtPath_, exePath_, "29", out});
    }
    EXPECT_EQ(run.exitCode, 1);
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the text, without searching the rest.
    EXPECT_EQ(run.err.rfind("quillmark-preview: Qt finds no font to draw the texts with", 0), 0u) << run.err;
    EXPECT_EQ(fx::ReadBytes(out), "an older picture");
}

TEST_F(PreviewToolTest, ReplacesAnOlderPictureWhole)
{
    const std::string out = dir.Path("menu.png");
    // The old file is made longer than any picture expected here. If the tool wrote over its start
    // without cutting it off, the result would still be 3000000 bytes long.
    fx::WriteBytes(out, std::string(3000000, 'x'));
    const std::string png = Picture(5);
    // PngSize looks only at the header and would not notice old bytes behind the picture; the
    // length check below does.
    EXPECT_TRUE(PngSize(png).has_value());
    EXPECT_LT(png.size(), 3000000u);
    EXPECT_EQ(FolderEntries(dir.Root()).size(), 1u);
}

TEST_F(PreviewToolTest, DrawsAnExecutableThatTheEditorHoldsOpen)
{
    const std::string alone = Picture(29);
    FakeView view;
    // The editor stays alive until the end of the test, so it holds the executable during the
    // second run. The view is declared before it and is therefore destroyed after it.
    const std::unique_ptr<qm::EditorState> editor = EditorHoldingTheDemo(view);
    EXPECT_EQ(Picture(29), alone);
}

TEST_F(PreviewToolTest, Help)
{
    // Help that was asked for is a success: it goes to standard output, standard error stays empty
    // and the exit code is 0.
    for (const char* option : {"--help", "-h"}) {
        const ToolRun run = RunTool(kTool, {option});
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_EQ(PrintedText(run.out).rfind(
                      "Usage: quillmark-preview [--offset N] [--gxt FILE] [--scale K] [--grid] EXE MENU "
                      "OUTPUT.png\n",
                      0),
                  0u);
        EXPECT_NE(run.out.find("Exit status"), std::string::npos);
        EXPECT_EQ(run.err, "");
    }
}

// --- wrong input ------------------------------------------------------------------

class PreviewToolFailureTest : public PreviewToolTest, public ::testing::WithParamInterface<ToolFailureCase> {};

TEST_P(PreviewToolFailureTest, ExitsWithAMessageAndWritesNothing)
{
    // The folder serves the case that names sub as its output. Together with menu.png it makes up
    // the two entries counted at the end.
    fs::create_directory(dir.Path("sub"));
    const std::string output = dir.Path("menu.png");
    // The old picture shows whether a failed run touched it, and it is also the plain file that
    // OutputInsideAFile uses as if it were a folder.
    fx::WriteBytes(output, "an older picture");

    // The arguments come from a function because the paths are known only once the fixture exists,
    // long after the table of cases was built.
    const ToolRun run = RunTool(kTool, GetParam().args(ToolPaths{exePath_, gxtPath_, dir.Root()}));
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.rfind("quillmark-preview: ", 0), 0u) << run.err;
    // Compares two truths, so it checks both ways: the hint must be there for exit code 2 and must
    // be absent for exit code 1.
    EXPECT_EQ(run.err.find("Try 'quillmark-preview --help'") != std::string::npos, GetParam().exitCode == 2) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(fx::ReadBytes(output), "an older picture");
    EXPECT_EQ(FolderEntries(dir.Root()).size(), 2u) << "a file was left";
}

// Gives the lambdas below a return type, since a lambda cannot deduce one from a bare braced list.
std::vector<std::string> Args(std::initializer_list<std::string> list)
{
    return list;
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, PreviewToolFailureTest,
    ::testing::Values(
        // Usage errors: exit code 2.
        ToolFailureCase{"MenuAboveTheTable",
                        [](const ToolPaths& p) {
                            // 33 is the first number past the last menu, 32.
                            return Args({p.exe, "33", p.folder + "/menu.png"});
                        },
                        2, "there is no menu 33: the table holds menus 0 to 32"},
        ToolFailureCase{"MenuInHexAboveTheTable",
                        [](const ToolPaths& p) {
                            // $21 is 33 in hex; the message repeats the number as it was typed.
                            return Args({p.exe, "$21", p.folder + "/menu.png"});
                        },
                        2, "there is no menu $21"},
        ToolFailureCase{"NegativeMenuTakenForAnOption",
                        [](const ToolPaths& p) {
                            return Args({p.exe, "-1", p.folder + "/menu.png"});
                        },
                        2, "unknown option '-1'"},
        ToolFailureCase{"NegativeMenuAfterOptions",
                        [](const ToolPaths& p) {
                            // After -- nothing is read as an option, so the same -1 now reaches
                            // the check of the menu number.
                            return Args({"--", p.exe, "-1", p.folder + "/menu.png"});
                        },
                        2, "there is no menu -1"},
        ToolFailureCase{"MenuNotANumber",
                        [](const ToolPaths& p) {
                            return Args({p.exe, "main", p.folder + "/menu.png"});
                        },
                        2, "the menu number 'main' is not a number"},
        ToolFailureCase{"NoArguments", [](const ToolPaths&) { return Args({}); }, 2, "no executable given"},
        ToolFailureCase{"NoMenu", [](const ToolPaths& p) { return Args({p.exe}); }, 2, "no menu number given"},
        ToolFailureCase{"TooManyArguments",
                        [](const ToolPaths& p) {
                            return Args({p.exe, "1", p.folder + "/menu.png", "x.png"});
                        },
                        2, "too many arguments"},
        ToolFailureCase{"ScaleZero",
                        [](const ToolPaths& p) {
                            return Args({"--scale", "0", p.exe, "1", p.folder + "/menu.png"});
                        },
                        2, "the scale 0 is out of range: use 1 to 4"},
        ToolFailureCase{"ScaleFive",
                        [](const ToolPaths& p) {
                            return Args({"--scale=5", p.exe, "1", p.folder + "/menu.png"});
                        },
                        2, "the scale 5 is out of range"},
        ToolFailureCase{"ScaleNotANumber",
                        [](const ToolPaths& p) {
                            // Digits at the start are not enough: the whole text has to be a
                            // number.
                            return Args({"--scale", "2x", p.exe, "1", p.folder + "/menu.png"});
                        },
                        2, "the scale '2x' is not a number"},
        ToolFailureCase{"ScaleWithoutValue",
                        [](const ToolPaths& p) {
                            // Options may follow the positional arguments, which leaves --scale
                            // last here with nothing to take as its value.
                            return Args({p.exe, "1", p.folder + "/menu.png", "--scale"});
                        },
                        2, "the option --scale needs a value"},
        ToolFailureCase{"UnknownOption",
                        [](const ToolPaths& p) {
                            return Args({"--dpi", "2", p.exe, "1", p.folder + "/menu.png"});
                        },
                        2, "unknown option '--dpi'"},
        ToolFailureCase{"OffsetNotANumber",
                        [](const ToolPaths& p) {
                            return Args({"--offset", "abc", p.exe, "1", p.folder + "/menu.png"});
                        },
                        2, "the offset 'abc' is not a number"},
        ToolFailureCase{"OutputIsTheExecutable",
                        [](const ToolPaths& p) {
                            // Writing the picture here would destroy the input, so the tool treats
                            // it as wrong usage.
                            return Args({p.exe, "1", p.exe});
                        },
                        2, "is the executable itself"},
        ToolFailureCase{"OutputIsTheGxtFile",
                        [](const ToolPaths& p) {
                            return Args({"--gxt", p.gxt, p.exe, "1", p.gxt});
                        },
                        2, "is the GXT file itself"},
        ToolFailureCase{"OutputToStandardOutput",
                        [](const ToolPaths& p) {
                            return Args({p.exe, "1", "-"});
                        },
                        2, "the picture goes to a file"},
        // File errors: exit code 1.
        ToolFailureCase{"MissingExecutable",
                        [](const ToolPaths& p) {
                            // The expected text starts at the file name because the folder before
                            // it differs from run to run.
                            return Args({p.folder + "/gta3.exe", "1", p.folder + "/menu.png"});
                        },
                        1, "/gta3.exe\": no such file or directory"},
        ToolFailureCase{"MissingGxtFile",
                        [](const ToolPaths& p) {
                            return Args({"--gxt", p.folder + "/french.gxt", p.exe, "1", p.folder + "/menu.png"});
                        },
                        1, "Cannot use the GXT file given with --gxt"},
        ToolFailureCase{"TableBeyondTheEnd",
                        [](const ToolPaths& p) {
                            // The table would run 7458 bytes on from its offset: 4096178 + 7458 =
                            // 4103636.
                            return Args({"--offset", "4096178", p.exe, "0", p.folder + "/menu.png"});
                        },
                        1, "ends at byte 4103636, beyond the end of"},
        ToolFailureCase{"OutputFolderMissing",
                        [](const ToolPaths& p) {
                            // The tool does not create missing folders for its output.
                            return Args({p.exe, "1", p.folder + "/none/menu.png"});
                        },
                        1, "Cannot write"},
        ToolFailureCase{"OutputIsAFolder",
                        [](const ToolPaths& p) {
                            return Args({p.exe, "1", p.folder + "/sub"});
                        },
                        1, "Cannot write"},
        ToolFailureCase{"OutputInsideAFile",
                        [](const ToolPaths& p) {
                            return Args({p.exe, "1", p.folder + "/menu.png/x.png"});
                        },
                        1, "Cannot write"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
