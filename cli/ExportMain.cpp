// quillmark-export: writes the menu table of a game executable as the same
// text file that the editor's File > Save as Text writes.

#include "ExportTexts.h"
#include "OffsetHelp.h"
#include "ToolCommandLine.h"
#include "executable/MenuTableFile.h"
#include "executable/OffsetCheck.h"
#include "export/ExportTarget.h"
#include "export/MenuExport.h"
#include "files/FileSystem.h"
#include "format/MenuFormat.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

using namespace qm::cli;

// Runs one export in a single pass. RunTool hands the parsed command line to Export, which turns
// it into Options, loads the texts, reads the table and builds the whole text in memory before a
// byte goes out. A failure while reading or building therefore leaves an existing output as it
// was. Errors leave these functions as exceptions: UsageError for bad arguments, FileError when
// standard output cannot be written.
constexpr const char* kProgram = "quillmark-export";

// The help, in two parts around the offsets, which come from the core's table (OffsetHelp.h).
constexpr const char* kUsageHead =
    "Usage: quillmark-export [--offset N] [--gxt FILE] EXE [OUTPUT]\n"
    "\n"
    "Writes the 33 menus of the menu table inside the game executable EXE as\n"
    "text, exactly as the editor's File > Save as Text does. The text goes to\n"
    "OUTPUT, or to standard output when OUTPUT is omitted or \"-\". An existing\n"
    "OUTPUT is replaced only once the whole text has been written; an OUTPUT\n"
    "that is a folder, a device, a pipe, a read-only file or a symbolic link\n"
    "leading nowhere is refused, and through a symbolic link the file it leads\n"
    "to is replaced. EXE and the GXT file are only read; EXE may be open in the\n"
    "editor meanwhile.\n"
    "\n"
    "Options:\n"
    "  --offset N   ";
// Starts with a full stop because it ends the sentence that OffsetOptionText() leaves open in
// Usage().
constexpr const char* kUsageOffsetForms =
    ". Decimal with an\n"
    "               optional sign, or hexadecimal after $, x, X, 0x or 0X:\n"
    "               2975600, $2D6770 and 0x2D6770 are the same offset. A\n"
    "               negative number keeps its 32 bits (-1 is 4294967295).\n";
constexpr const char* kUsageTail =
    "  --gxt FILE   GXT language file whose texts are shown. Without it every\n"
    "               key shows as [KEY] (a blank key as nothing), and the\n"
    "               \"Language file:\" line stays empty. A GXT file without\n"
    "               any key also gives [KEY] texts.\n"
    "  -h, --help   show this help and exit.\n"
    "  --version    show the program's name and version and exit.\n"
    "\n"
    "Exit status:\n"
    "  0  the text was written;\n"
    "  1  a file error: EXE or the GXT file is missing or cannot be read, the\n"
    "     GXT file is not a GXT file, the table does not lie wholly inside\n"
    "     EXE, or OUTPUT cannot be written;\n"
    "  2  a usage error: an unknown option, a missing or extra argument, an\n"
    "     offset that is not a number, or OUTPUT naming EXE or the GXT file.\n"
    "\n"
    "Example:\n"
    "  quillmark-export --gxt Text/american.gxt gta-vc.exe menus.txt\n";

[[nodiscard]] std::string Usage()
{
    return kUsageHead + OffsetOptionText() + kUsageOffsetForms + KnownOffsetLines(15) + kUsageTail;
}

struct Options {
    std::uint32_t menuOffset = qm::kDefaultMenuOffset;
    // nullopt: no --gxt, so no texts are loaded
    std::optional<std::string> gxtPath;
    std::string exePath;
    std::optional<std::string> outputPath; // nullopt: standard output
};

[[nodiscard]] Options TakeOptions(const CommandLine& line)
{
    Options options;
    // Options are taken in order, so the last of a repeated option wins. The else branch takes
    // every name but --offset as --gxt, which holds while main lists just these two; a third
    // option needs a branch of its own here.
    for (const auto& [name, value] : line.options) {
        // The cast wraps modulo 2^32, so -1 becomes 4294967295, as the help promises.
        if (name == "--offset")
            options.menuOffset = static_cast<std::uint32_t>(NumberArgument(value, "offset"));
        else
            options.gxtPath = GxtArgument(value);
    }

    const std::vector<std::string>& operands = line.operands;
    if (operands.empty())
        throw UsageError{"no executable given."};
    if (operands.size() > 2)
        throw UsageError{"too many arguments: '" + operands[2] + "' follows the output file."};
    options.exePath = ExecutableArgument(operands[0]);
    // "-" and a missing operand both leave outputPath at nullopt, so Export has one test for
    // standard output. An empty name is refused here, since it would otherwise count as a file to
    // write.
    if (operands.size() == 2 && operands[1] != "-") {
        if (operands[1].empty())
            throw UsageError{"the output file name is empty; use - for standard output."};
        options.outputPath = operands[1];
    }
    return options;
}

void WriteToStandardOutput(const std::string& text)
{
#ifdef _WIN32
    (void)_setmode(_fileno(stdout), _O_BINARY); // CR LF stays CR LF
#endif
    const std::size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
    // fwrite may only fill the buffer, so a full disk can first show at the flush; success is
    // reported only after both.
    if (written != text.size() || std::fflush(stdout) != 0 || std::ferror(stdout))
        throw qm::FileError{"Cannot write the text to standard output."};
}

int Export(const CommandLine& line)
{
    const Options options = TakeOptions(line);
    qm::FileSystem& fs = qm::FileSystem::Native();
    // Comes before any file is opened for the export: an OUTPUT naming EXE would replace the game
    // executable with text.
    if (options.outputPath)
        RefuseOutputOverInputs(fs, *options.outputPath, options.exePath, options.gxtPath);

    // Declared outside the block below because input.textOf keeps a reference to it while the text
    // is built.
    ExportTexts texts(fs);
    if (options.gxtPath)
        texts.Load(*options.gxtPath);

    // Outlives the block, whose end releases the executable before the output is written.
    std::string text;
    {
        // Read beside an editor that has the executable open for writing.
        const std::unique_ptr<qm::BinaryFile> exe = fs.Open(options.exePath, qm::OpenMode::ReadBesideWriters);
        // The export is built from these raw bytes; the decoded records serve only the offset
        // warning.
        const qm::MenuTableBytes table = qm::ReadMenuTable(*exe, options.menuOffset);
        // What the editor warns of when it opens the file: the export is written all the same.
        ReportWarning(kProgram, qm::OffsetWarning(exe->Size(), options.menuOffset, qm::DecodeMenuTable(table)));
        qm::ExportInput input;
        input.exePath = options.exePath;
        input.gxtPath = options.gxtPath.value_or(std::string());
        input.menuOffset = options.menuOffset;
        input.textOf = [&texts](const qm::TextKey& key) { return texts.TextOf(key); };
        text = qm::BuildMenuExport(table, input);
    }

    if (options.outputPath)
        qm::WriteExportFile(fs, *options.outputPath, text, "the text");
    else
        WriteToStandardOutput(text);
    return kSuccess;
}

} // namespace

int main(int argc, char* argv[])
{
    // Both options take a value and so stand in the first list; the second, for switches without
    // one, is empty.
    const ToolDescription tool{kProgram, Usage(), {"--offset", "--gxt"}, {}};
    return RunTool(tool, argc, argv, Export);
}
