#pragma once
// Runs one of the built command-line tools and collects what it printed.

#include "FileBytes.h"
#include "TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef _WIN32
#include "files/WindowsApi.h"
#else
#include <sys/wait.h>
#endif

struct ToolRun {
    int exitCode = -1;
    std::string out; // standard output, bytes as written
    std::string err; // standard error
};

#ifdef _WIN32

// A tool's path or argument for the wide API; the tests' texts are UTF-8.
inline std::wstring Wide(const std::string& text)
{
    return qm::WideFromUtf8(text).value_or(std::wstring());
}

// Quotes one argument so that the C runtime of the started program reads it
// back unchanged: backslashes count only in front of a double quote.
inline std::wstring QuotedArgument(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return arg;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// An inheritable handle for the started program's standard input or output.
inline HANDLE InheritableFile(const std::wstring& path, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE handle = ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw std::runtime_error("Cannot open a file for the tool's standard streams");
    return handle;
}

// A started tool, its standard output and error going to files.
struct StartedTool {
    HANDLE process = nullptr;
    std::string outPath;
    std::string errPath;
};

// Starts tool with args in the current folder, standard input empty. The
// tool is started directly, without a command shell, and gets its
// arguments as wide text, so that any letter in them arrives.
inline StartedTool StartTool(const std::string& tool, const std::vector<std::string>& args, std::string outPath,
                             std::string errPath)
{
    std::wstring command = QuotedArgument(Wide(tool));
    for (const std::string& arg : args)
        command += L" " + QuotedArgument(Wide(arg));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = InheritableFile(L"NUL", GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = InheritableFile(Wide(outPath), GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = InheritableFile(Wide(errPath), GENERIC_WRITE, CREATE_ALWAYS);
    PROCESS_INFORMATION process{};
    // Wine now and then refuses a start with ERROR_INTERNAL_ERROR while many
    // programs start at once (seen under load); that start is tried again.
    BOOL started = FALSE;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        if (attempt > 0) {
            if (::GetLastError() != ERROR_INTERNAL_ERROR)
                break;
            ::Sleep(50);
        }
        started =
            ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    }
    ::CloseHandle(startup.hStdInput);
    ::CloseHandle(startup.hStdOutput);
    ::CloseHandle(startup.hStdError);
    if (!started)
        throw std::runtime_error("Cannot start " + tool + ": error " + std::to_string(::GetLastError()));
    ::CloseHandle(process.hThread);
    return StartedTool{process.hProcess, std::move(outPath), std::move(errPath)};
}

// Waits for a started tool to end, and collects what it printed.
inline ToolRun FinishTool(const StartedTool& started)
{
    ToolRun run;
    ::WaitForSingleObject(started.process, INFINITE);
    DWORD exitCode = 0;
    if (::GetExitCodeProcess(started.process, &exitCode))
        run.exitCode = static_cast<int>(exitCode);
    ::CloseHandle(started.process);
    run.out = qm::fixtures::ReadBytes(started.outPath);
    run.err = qm::fixtures::ReadBytes(started.errPath);
    return run;
}

inline ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args)
{
    const qm::fixtures::TempDir capture;
    return FinishTool(StartTool(tool, args, capture.Path("out"), capture.Path("err")));
}

// Starts tool once for each list of arguments, all at the same moment, and
// waits for all of them.
inline std::vector<ToolRun> RunToolsTogether(const std::string& tool, const std::vector<std::vector<std::string>>& runs)
{
    const qm::fixtures::TempDir capture;
    std::vector<StartedTool> started;
    for (std::size_t i = 0; i < runs.size(); ++i)
        started.push_back(
            StartTool(tool, runs[i], capture.Path("out" + std::to_string(i)), capture.Path("err" + std::to_string(i))));
    std::vector<ToolRun> finished;
    for (const StartedTool& one : started)
        finished.push_back(FinishTool(one));
    return finished;
}

#else

// Quotes one argument for the command shell.
inline std::string ShellQuoted(const std::string& arg)
{
    std::string quoted = "'";
    for (const char c : arg) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// The shell's command that runs tool with args, standard input empty, and
// writes what it prints into outPath and errPath.
inline std::string ToolCommand(const std::string& tool, const std::vector<std::string>& args,
                               const std::string& outPath, const std::string& errPath)
{
    std::string command = ShellQuoted(tool);
    for (const std::string& arg : args)
        command += " " + ShellQuoted(arg);
    return command + " </dev/null >" + ShellQuoted(outPath) + " 2>" + ShellQuoted(errPath);
}

// Runs tool with args in the current folder, standard input empty.
inline ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args)
{
    const qm::fixtures::TempDir capture;
    const std::string outPath = capture.Path("out");
    const std::string errPath = capture.Path("err");
    ToolRun run;
    const int status = std::system(ToolCommand(tool, args, outPath, errPath).c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = qm::fixtures::ReadBytes(outPath);
    run.err = qm::fixtures::ReadBytes(errPath);
    return run;
}

// Starts tool once for each list of arguments, all at the same moment (as
// jobs of one shell), and waits for all of them.
inline std::vector<ToolRun> RunToolsTogether(const std::string& tool, const std::vector<std::vector<std::string>>& runs)
{
    const qm::fixtures::TempDir capture;
    const auto path = [&capture](const char* what, std::size_t i) { return capture.Path(what + std::to_string(i)); };
    std::string command;
    for (std::size_t i = 0; i < runs.size(); ++i)
        command += "(" + ToolCommand(tool, runs[i], path("out", i), path("err", i)) + "; echo $? >" +
                   ShellQuoted(path("status", i)) + ") & ";
    command += "wait";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("Cannot run the tools: " + command);
    std::vector<ToolRun> finished(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        finished[i].exitCode = std::stoi(qm::fixtures::ReadBytes(path("status", i)));
        finished[i].out = qm::fixtures::ReadBytes(path("out", i));
        finished[i].err = qm::fixtures::ReadBytes(path("err", i));
    }
    return finished;
}

#endif

// What a tool printed as text: on Windows a program's text ends its lines
// with CR LF, which count as plain line ends here. (The export's own bytes
// are compared as they are.)
inline std::string PrintedText(std::string printed)
{
#ifdef _WIN32
    for (std::size_t at = printed.find("\r\n"); at != std::string::npos; at = printed.find("\r\n", at))
        printed.erase(at, 1);
#endif
    return printed;
}

// How often part occurs in text, counted without overlaps.
inline std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}
