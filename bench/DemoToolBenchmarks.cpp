// quillmark-demo beside hostile files where its gta-vc.exe would go: a FIFO
// and a 2 GB sparse file. The tool must leave them alone without reading
// them: within 5 s and 100 MB peak resident memory, the file untouched.
// Each run is the whole program, started as a child process.

#include "BenchFiles.h"

#include "FileBytes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kSparseSize = std::uintmax_t{2} << 30;

enum Hostile : std::int64_t { kFifo = 0, kSparse2GB = 1 };

// Runs the tool on folder with its output thrown away, through
// quillmark-bench-peak (PeakOfChild.cpp); returns its exit status (-1 when
// it did not exit normally) and its peak resident bytes.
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

void BM_DemoToolBesideHostileExe(benchmark::State& state)
{
    const bool fifo = state.range(0) == kFifo;
    const std::string folder = BenchFiles::Path(fifo ? "demo-beside-fifo" : "demo-beside-2gb");
    const std::string exe = folder + "/gta-vc.exe";
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::exists(fs::symlink_status(exe))) {
        if (fifo) {
            if (::mkfifo(exe.c_str(), 0600) != 0)
                state.SkipWithError("cannot make a FIFO here");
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
