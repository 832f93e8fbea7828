/*
 * Turns a tool's argument list into an exit status. RunTool drives it: the arguments are first
 * scanned for a help or version request, then split into options and operands by the tool's own
 * option lists, and the result goes to the callback. Both passes step over option values, and they
 * must agree on what counts as a value. The checks on numbers, file names and outputs throw
 * UsageError instead of printing, so that message and exit status are settled in one place, the
 * catch clauses of RunTool.
 */
#include "ToolCommandLine.h"

#include "ProgramArguments.h"
#include "QuillmarkVersion.h"
#include "base/IntegerConversion.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>

namespace qm::cli {
namespace {

// A text shorter than the prefix, the empty one included, compares unequal, so no length check is
// needed first.
[[nodiscard]] bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

[[nodiscard]] bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

void Report(const char* program, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", program, message.c_str());
}

// What the command line asks before anything else: -1 none, otherwise the exit status of the answer.
[[nodiscard]] int AnswerHelpOrVersion(const ToolDescription& tool, const std::vector<std::string>& args)
{
    // This scan runs before ReadCommandLine, so "--bogus --help" prints the help instead of
    // failing on the unknown option.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--")
            return -1;
        if (arg == "-h" || arg == "--help") {
            std::fputs(tool.usage.c_str(), stdout);
            // The output is buffered, so a full disk or a closed pipe may show up only at the
            // flush; its result decides the exit status.
            return std::fflush(stdout) == 0 ? kSuccess : kFileFailure;
        }
        if (arg == "--version") {
            std::printf("%s %s\n", tool.program, kQuillmarkVersion);
            return std::fflush(stdout) == 0 ? kSuccess : kFileFailure;
        }
        // Without this skip, "--offset -h" would print the help here, while ReadCommandLine takes
        // -h as the value of --offset.
        if (Contains(tool.valueOptions, arg))
            ++i; // its value, whatever it looks like
    }
    return -1;
}

} // namespace

CommandLine ReadCommandLine(const ToolDescription& tool, const std::vector<std::string>& args)
{
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument does not start with "-" and so becomes an operand; ExecutableArgument
        // turns it down later with its own message.
        if (optionsEnded || arg == "-" || !StartsWith(arg, "-")) {
            line.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Flags are matched whole, before any split at "=". "--grid=1" therefore fails here, is
        // split into --grid and 1, and ends as an unknown option, since --grid is not among the
        // value options.
        if (Contains(tool.flagOptions, arg)) {
            line.options.emplace_back(arg, std::string());
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        // The split is at the first "=", so "--gxt=a=b" gives the value "a=b". "--gxt=" gives an
        // empty value that still counts as present, so the next argument is not taken in its
        // place. An option with a single dash is not split.
        if (const std::size_t equals = arg.find('='); StartsWith(arg, "--") && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        if (!Contains(tool.valueOptions, name))
            throw UsageError{"unknown option '" + arg + "'."};
        if (!value) {
            if (i + 1 >= args.size())
                throw UsageError{"the option " + name + " needs a value."};
            value = args[++i];
        }
        line.options.emplace_back(name, *value);
    }
    return line;
}

std::int32_t NumberArgument(const std::string& text, const std::string& what)
{
    const std::optional<std::int32_t> value = TryParseInteger(text);
    if (!value) {
        throw UsageError{"the " + what + " '" + text +
                         "' is not a number: use decimal digits with an optional sign, or hexadecimal "
                         "digits after $, x, X, 0x or 0X."};
    }
    return *value;
}

std::string GxtArgument(const std::string& value)
{
    // An empty value gets this far through "--gxt=" or a separate empty argument; ReadCommandLine
    // accepts both.
    if (value.empty())
        throw UsageError{"the option --gxt needs a file name."};
    return value;
}

std::string ExecutableArgument(const std::string& operand)
{
    if (operand == "-")
        throw UsageError{"the executable must be a file; it cannot be read from standard input."};
    if (operand.empty())
        throw UsageError{"the executable's file name is empty."};
    return operand;
}

void RefuseOutputOverInputs(FileSystem& fs, const std::string& output, const std::vector<ExportSource>& inputs)
{
    if (const ExportSource* input = SourceAt(fs, output, inputs))
        throw UsageError{"the output file '" + output + "' is " + input->name + "."};
}

void RefuseOutputOverInputs(FileSystem& fs, const std::string& output, const std::string& exePath,
                            const std::optional<std::string>& gxtPath)
{
    // The second member completes the sentence of the refusal: "the output file 'OUT' is the
    // executable itself."
    std::vector<ExportSource> inputs = {{exePath, "the executable itself", std::nullopt, false}};
    if (gxtPath)
        inputs.push_back({*gxtPath, "the GXT file itself", std::nullopt, false});
    RefuseOutputOverInputs(fs, output, inputs);
}

void ReportWarning(const char* program, std::string text)
{
    if (text.empty())
        return;
    // Erasing the CR leaves at on the LF, from where the search goes on. A CR without an LF after
    // it stays in the text.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    std::fprintf(stderr, "%s: warning: %s\n", program, text.c_str());
}

int RunTool(const ToolDescription& tool, int argc, char* argv[], const std::function<int(const CommandLine&)>& run)
{
    // UsageError and ToolFailure do not derive from std::exception and need handlers of their own.
    // std::bad_alloc does derive from it, so its handler has to stand before the general one to be
    // reached.
    try {
        const std::vector<std::string> args = ProgramArguments(argc, argv);
        if (const int answered = AnswerHelpOrVersion(tool, args); answered >= 0)
            return answered;
        return run(ReadCommandLine(tool, args));
    } catch (const UsageError& error) {
        Report(tool.program, error.message);
        std::fprintf(stderr, "Try '%s --help' for more information.\n", tool.program);
        return kUsageFailure;
    } catch (const ToolFailure& failure) {
        Report(tool.program, failure.message);
        return failure.exitCode;
    } catch (const std::bad_alloc&) {
        Report(tool.program, "out of memory.");
        return kFileFailure;
    } catch (const std::exception& error) {
        Report(tool.program, error.what());
        return kFileFailure;
    }
}

} // namespace qm::cli
