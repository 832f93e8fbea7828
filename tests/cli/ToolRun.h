#pragma once
// Runs one of the built command-line tools and collects what it printed.

#include "FileBytes.h"
#include "TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef _WIN32
#include "WindowsText.h"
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

// Runs tool with args in the current folder, standard input empty. The tool
// is started directly, without a command shell, and gets its arguments as
// wide text, so that any letter in them arrives.
inline ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args)
{
    const qm::fixtures::TempDir capture;
    const std::string outPath = capture.Path("out");
    const std::string errPath = capture.Path("err");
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
    const BOOL started =
        ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    ::CloseHandle(startup.hStdInput);
    ::CloseHandle(startup.hStdOutput);
    ::CloseHandle(startup.hStdError);
    if (!started)
        throw std::runtime_error("Cannot start " + tool + ": error " + std::to_string(::GetLastError()));

    ToolRun run;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    if (::GetExitCodeProcess(process.hProcess, &exitCode))
        run.exitCode = static_cast<int>(exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    run.out = qm::fixtures::ReadBytes(outPath);
    run.err = qm::fixtures::ReadBytes(errPath);
    return run;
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

// Runs tool with args in the current folder, standard input empty.
inline ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args)
{
    const qm::fixtures::TempDir capture;
    const std::string outPath = capture.Path("out");
    const std::string errPath = capture.Path("err");
    std::string command = ShellQuoted(tool);
    for (const std::string& arg : args)
        command += " " + ShellQuoted(arg);
    command += " </dev/null >" + ShellQuoted(outPath) + " 2>" + ShellQuoted(errPath);

    ToolRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = qm::fixtures::ReadBytes(outPath);
    run.err = qm::fixtures::ReadBytes(errPath);
    return run;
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
