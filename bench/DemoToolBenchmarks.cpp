// quillmark-demo beside hostile files where its gta-vc.exe would go: a FIFO
// (where the system has them: not on Windows) and a 2 GB sparse file. The
// tool must leave them alone without reading them: within 5 s and 100 MB
// peak resident memory, the file untouched. Each run is the whole program,
// started as a child process.

#include "BenchFiles.h"

#include "FileBytes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
#include "files/WindowsApi.h"

#include <psapi.h>
#else
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kSparseSize = std::uintmax_t{2} << 30;

enum Hostile : std::int64_t { kFifo = 0, kSparse2GB = 1 };

// Runs the tool on folder with its output thrown away; returns its exit
// status (-1 when it did not exit normally) and its peak resident bytes, as
// the system tells them of the child (on Windows), or through
// quillmark-bench-peak (PeakOfChild.cpp), since a forked child counts what
// its parent held.
#ifdef _WIN32
int RunDemoTool(const std::string& folder, std::int64_t& peakBytes)
{
    const std::wstring tool = qm::WideFromUtf8(QUILLMARK_DEMO_TOOL).value_or(std::wstring());
    std::wstring command = L"\"" + tool + L"\" \"" + qm::WideFromUtf8(folder).value_or(std::wstring()) + L"\"";
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE null = ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inherit, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = null;
    PROCESS_INFORMATION process{};
    const BOOL started =
        ::CreateProcessW(tool.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    ::CloseHandle(null);
    if (!started)
        return -1;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    const BOOL exited = ::GetExitCodeProcess(process.hProcess, &status);
    PROCESS_MEMORY_COUNTERS memory{};
    if (::GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory))
        peakBytes = static_cast<std::int64_t>(memory.PeakWorkingSetSize);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return exited ? static_cast<int>(status) : -1;
}
#else
int RunDemoTool(const std::string& folder, std::int64_t& peakBytes)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        (void)::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::execl(QUILLMARK_BENCH_PEAK, QUILLMARK_BENCH_PEAK, QUILLMARK_DEMO_TOOL, folder.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(125);
    }
    ::close(pipeEnds[1]);
    std::string printed;
    char buffer[64];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 125)
        return -1;
    peakBytes = std::stoll(printed.empty() ? std::string("0") : printed) * 1024;
    return WEXITSTATUS(status);
}
#endif

void BM_DemoToolBesideHostileExe(benchmark::State& state)
{
    const bool fifo = state.range(0) == kFifo;
    const std::string folder = BenchFiles::Path(fifo ? "demo-beside-fifo" : "demo-beside-2gb");
    const std::string exe = folder + "/gta-vc.exe";
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::exists(fs::symlink_status(exe))) {
        if (fifo) {
#ifdef _WIN32
            state.SkipWithError("Windows has no FIFOs");
#else
            if (::mkfifo(exe.c_str(), 0600) != 0)
                state.SkipWithError("cannot make a FIFO here");
#endif
        } else {
            qm::fixtures::WriteBytes(exe, "MZ");
            fs::resize_file(exe, kSparseSize, error);
            if (error)
                state.SkipWithError("cannot make a 2 GB sparse file here");
        }
    }

    std::int64_t peak = 0;
    for (auto _ : state) {
        std::int64_t runPeak = 0;
        if (RunDemoTool(folder, runPeak) != 1)
            state.SkipWithError("the tool did not refuse the file");
        peak = std::max(peak, runPeak);
    }

    const fs::file_status status = fs::symlink_status(exe);
    const bool untouched = fifo ? status.type() == fs::file_type::fifo
                                : status.type() == fs::file_type::regular && fs::file_size(exe) == kSparseSize;
    if (!untouched || fs::exists(folder + "/demo.gxt"))
        state.SkipWithError("the file was changed or a demo file written");
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
}
BENCHMARK(BM_DemoToolBesideHostileExe)->Arg(kFifo)->Arg(kSparse2GB)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
