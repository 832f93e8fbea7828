#pragma once
// What the menu table tools share on their command line: the exit statuses,
// the reading of options and operands, numbers typed as in the editor, the
// refusal of an output that is one of the inputs, and the way --help,
// --version and errors reach the user.

#include "export/ExportTarget.h"
#include "files/FileSystem.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm::cli {

enum ExitCode : int {
    kSuccess = 0,
    kFileFailure = 1,  // a file is missing, cannot be read or written, or holds no usable table
    kUsageFailure = 2, // the command line is wrong
};

// A wrong command line; the text says what is wrong.
struct UsageError {
    std::string message;
};

// A failure with an exit status of a tool's own; the text says what failed,
// and may go on in further lines.
struct ToolFailure {
    int exitCode;
    std::string message;
};

// A command line taken apart.
struct CommandLine {
    // The options in the order given, with their values (empty for a flag).
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> operands;
};

struct ToolDescription {
    const char* program; // "quillmark-export"
    std::string usage;   // the text of --help
    // Options that take a value: "--offset N" or "--offset=N". The value after
    // a separate option is taken as it is, so "--offset -1" works.
    std::vector<std::string> valueOptions;
    // Options that take none: "--grid".
    std::vector<std::string> flagOptions;
};

// Splits args into options and operands ("--" ends the options, "-" is an
// operand). Throws UsageError for an unknown option or a missing value.
[[nodiscard]] CommandLine ReadCommandLine(const ToolDescription& tool, const std::vector<std::string>& args);

// A number as the editor takes it: decimal with an optional sign, or
// hexadecimal after $, x, X, 0x or 0X. what names it in the message.
[[nodiscard]] std::int32_t NumberArgument(const std::string& text, const std::string& what);

// The value of --gxt: a file name, never empty.
[[nodiscard]] std::string GxtArgument(const std::string& value);

// The executable operand: a file name, never empty and never "-".
[[nodiscard]] std::string ExecutableArgument(const std::string& operand);

// Refuses, as a usage error, an output that is one of the inputs under any
// name: "the output file 'OUT' is " + the input's name + ".".
void RefuseOutputOverInputs(FileSystem& fs, const std::string& output, const std::vector<ExportSource>& inputs);
// The same for the inputs of most tools: the executable and the GXT file.
void RefuseOutputOverInputs(FileSystem& fs, const std::string& output, const std::string& exePath,
                            const std::optional<std::string>& gxtPath);

// Prints a warning on standard error as "program: warning: text", its CR LF
// line ends as plain line breaks; nothing when text is empty.
void ReportWarning(const char* program, std::string text);

// Runs a tool: answers -h/--help and --version (anywhere among the options),
// otherwise hands the command line to run. Whatever run throws is reported
// on standard error as "program: message" (a usage error with a pointer to
// --help) and becomes the exit status: kUsageFailure for a UsageError, its
// own for a ToolFailure, kFileFailure for anything else.
[[nodiscard]] int RunTool(const ToolDescription& tool, int argc, char* argv[],
                          const std::function<int(const CommandLine&)>& run);

} // namespace qm::cli
