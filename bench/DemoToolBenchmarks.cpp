// quillmark-demo beside hostile files where its gta-vc.exe would go: a FIFO
// (where the system has them: not on Windows) and a 2 GB sparse file. The
// tool must leave them alone without reading them: within 5 s and 100 MB
// peak resident memory, the file untouched. Each run is the whole program,
// started as a child process.

#include "BenchFiles.h"
#include "ChildProcess.h"

#include "FileBytes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h> // mkfifo
#endif

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kSparseSize = std::uintmax_t{2} << 30;

enum Hostile : std::int64_t { kFifo = 0, kSparse2GB = 1 };

// Runs the tool on folder with its output thrown away; its exit status and its peak resident bytes.
int RunDemoTool(const std::string& folder, std::int64_t& peakBytes)
{
    return RunQuietly({QUILLMARK_DEMO_TOOL, folder}, &peakBytes);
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
