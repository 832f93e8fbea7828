/*
 * Runs a child program on the null device and waits for its exit status, with one version for
 * Windows and one for POSIX systems. The first joins the arguments into one command line and asks
 * the system for the peak; the second forks and, when a peak is wanted, reads it through a pipe
 * from the helper that runs the program.
 */
#include "ChildProcess.h"

#ifdef _WIN32
#include "files/WindowsApi.h"

#include <psapi.h>
#else
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#ifdef _WIN32

int RunQuietly(const std::vector<std::string>& args, std::int64_t* peakBytes)
{
    if (args.empty())
        return -1;
    const std::wstring program = qm::WideFromUtf8(args.front()).value_or(std::wstring());
    // Quotes keep an argument with spaces whole: a b and c become "a b" "c".
    std::wstring command;
    for (const std::string& arg : args)
        command += (command.empty() ? L"\"" : L" \"") + qm::WideFromUtf8(arg).value_or(std::wstring()) + L"\"";
    // The child can use the null handle only because it is marked inheritable here and
    // CreateProcessW is told to inherit handles.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE null = ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inherit, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = null;
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                          &startup, &process);
    ::CloseHandle(null);
    if (!started)
        return -1;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    const BOOL exited = ::GetExitCodeProcess(process.hProcess, &status);
    // The counters can still be read after the child has exited, but only while its process handle
    // is open. If the query fails, peakBytes keeps its old value.
    PROCESS_MEMORY_COUNTERS memory{};
    if (peakBytes != nullptr && ::GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory))
        *peakBytes = static_cast<std::int64_t>(memory.PeakWorkingSetSize);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return exited ? static_cast<int>(status) : -1;
}

#else

int RunQuietly(const std::vector<std::string>& args, std::int64_t* peakBytes)
{
    if (args.empty())
        return -1;
    // With the peak asked for, quillmark-bench-peak runs the program and prints its peak.
    std::vector<std::string> command = args;
    if (peakBytes != nullptr)
        command.insert(command.begin(), QUILLMARK_BENCH_PEAK);
    // These pointers lead into the strings of command, which must not change from here until
    // execv.
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (std::string& arg : command)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            (void)::dup2(null, STDIN_FILENO);
            (void)::dup2(null, STDERR_FILENO);
            (void)::dup2(peakBytes != nullptr ? pipeEnds[1] : null, STDOUT_FILENO);
        }
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::execv(argv[0], argv.data());
        ::_exit(125);
    }
    ::close(pipeEnds[1]);
    // Reading ends once every write end is closed, which is why the parent closes its own first.
    // Waiting only afterwards means a full pipe cannot block the child.
    std::string printed;
    char buffer[64];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    // The forked child exits with 125 when execv fails, so a program that itself ends with 125
    // also gives -1.
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 125)
        return -1;
    // The printed number counts units of 1024 bytes: 2048 becomes 2097152. No output gives 0.
    if (peakBytes != nullptr)
        *peakBytes = std::stoll(printed.empty() ? std::string("0") : printed) * 1024;
    return WEXITSTATUS(status);
}

#endif
