// quillmark-export: writes the menu table of a game executable as the same
// text file that the editor's File > Save as Text writes.

#include "ExportTexts.h"
#include "FileSystem.h"
#include "IntegerConversion.h"
#include "MenuExport.h"
#include "MenuFormat.h"
#include "ProgramArguments.h"
#include "QuillmarkVersion.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr const char* kProgram = "quillmark-export";

enum ExitCode : int {
    kSuccess = 0,
    kFileFailure = 1, // a file is missing, cannot be read or written, or holds no usable table
    kUsageFailure = 2, // the command line is wrong
};

constexpr const char* kUsage =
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
    "  --offset N   file offset of menu 0 (default 2975600). Decimal with an\n"
    "               optional sign, or hexadecimal after $, x, X, 0x or 0X:\n"
    "               2975600, $2D6770 and 0x2D6770 are the same offset. A\n"
    "               negative number keeps its 32 bits (-1 is 4294967295).\n"
    "               Known offsets: 2975600 (Ver. 1.0 Orig, 4103635 bytes),\n"
    "               2975088 (Ver. 1.0 Crack, 3088896 bytes),\n"
    "               2975560 (Ver. 1.1 Orig, 4517331 bytes).\n"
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

struct Options {
    std::uint32_t menuOffset = qm::kDefaultMenuOffset;
    std::optional<std::string> gxtPath;
    std::string exePath;
    std::optional<std::string> outputPath; // nullopt: standard output
    bool help = false;
    bool version = false;
};

// A wrong command line; the text says what is wrong.
struct UsageError {
    std::string message;
};

[[nodiscard]] bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

[[nodiscard]] std::uint32_t ParseOffset(const std::string& text)
{
    const std::optional<std::int32_t> value = qm::TryParseInteger(text);
    if (!value) {
        throw UsageError{"the offset '" + text
                         + "' is not a number: use decimal digits with an optional sign, or hexadecimal "
                           "digits after $, x, X, 0x or 0X."};
    }
    return static_cast<std::uint32_t>(*value);
}

[[nodiscard]] Options ParseArguments(const std::vector<std::string>& args)
{
    Options options;
    std::vector<std::string> operands;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || !StartsWith(arg, "-")) {
            operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            return options;
        }
        if (arg == "--version") {
            options.version = true;
            return options;
        }

        // --offset N, --offset=N, --gxt FILE, --gxt=FILE. The value after a
        // separate option is taken as it is, so "--offset -1" works.
        std::string name = arg;
        std::optional<std::string> value;
        const std::size_t equals = arg.find('=');
        if (StartsWith(arg, "--") && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        if (name != "--offset" && name != "--gxt")
            throw UsageError{"unknown option '" + arg + "'."};
        if (!value) {
            if (i + 1 >= args.size())
                throw UsageError{"the option " + name + " needs a value."};
            value = args[++i];
        }

        if (name == "--offset") {
            options.menuOffset = ParseOffset(*value);
        } else {
            if (value->empty())
                throw UsageError{"the option --gxt needs a file name."};
            options.gxtPath = *value;
        }
    }

    if (operands.empty())
        throw UsageError{"no executable given."};
    if (operands.size() > 2)
        throw UsageError{"too many arguments: '" + operands[2] + "' follows the output file."};
    options.exePath = operands[0];
    if (options.exePath == "-")
        throw UsageError{"the executable must be a file; it cannot be read from standard input."};
    if (options.exePath.empty())
        throw UsageError{"the executable's file name is empty."};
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
    if (written != text.size() || std::fflush(stdout) != 0 || std::ferror(stdout))
        throw qm::FileError{"Cannot write the text to standard output."};
}

int Run(const std::vector<std::string>& args)
{
    const Options options = ParseArguments(args);
    if (options.help || options.version) {
        if (options.help)
            std::fputs(kUsage, stdout);
        else
            std::printf("%s %s\n", kProgram, kQuillmarkVersion);
        return std::fflush(stdout) == 0 ? kSuccess : kFileFailure;
    }

    qm::FileSystem& fs = qm::FileSystem::Native();
    if (options.outputPath) {
        if (qm::SameFile(fs, *options.outputPath, options.exePath))
            throw UsageError{"the output file '" + *options.outputPath + "' is the executable itself."};
        if (options.gxtPath && qm::SameFile(fs, *options.outputPath, *options.gxtPath))
            throw UsageError{"the output file '" + *options.outputPath + "' is the GXT file itself."};
    }

    ExportTexts texts(fs);
    if (options.gxtPath)
        texts.Load(*options.gxtPath);

    std::string text;
    {
        // Read beside an editor that has the executable open for writing.
        const std::unique_ptr<qm::BinaryFile> exe = fs.Open(options.exePath, qm::OpenMode::ReadBesideWriters);
        qm::ExportInput input;
        input.exePath = options.exePath;
        input.gxtPath = options.gxtPath.value_or(std::string());
        input.menuOffset = options.menuOffset;
        input.textOf = [&texts](const qm::TextKey& key) { return texts.TextOf(key); };
        text = qm::BuildMenuExport(*exe, input);
    }

    if (options.outputPath)
        fs.ReplaceFile(*options.outputPath, text);
    else
        WriteToStandardOutput(text);
    return kSuccess;
}

void Report(const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
}

} // namespace

int main(int argc, char* argv[])
{
    try {
        return Run(qm::ProgramArguments(argc, argv));
    } catch (const UsageError& error) {
        Report(error.message);
        std::fprintf(stderr, "Try '%s --help' for more information.\n", kProgram);
        return kUsageFailure;
    } catch (const qm::FileError& error) {
        Report(error.what());
        return kFileFailure;
    } catch (const std::bad_alloc&) {
        Report("out of memory.");
        return kFileFailure;
    } catch (const std::exception& error) {
        Report(error.what());
        return kFileFailure;
    }
}
