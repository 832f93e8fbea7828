// Benchmarks of hostile input, which must end in bounded time and memory:
// GXT files of 256 MB whose sizes lie (a table of blocks that claims 4 GB
// and holds no "MAIN", a key index that claims 4 GB) and a settings file of
// 30 million empty lines. The GXT files are sparse: the disk holds only
// their first bytes, and a read of the rest costs no disk time.

#include "BenchFiles.h"
#include "ResidentMemory.h"

#include "FileBytes.h"
#include "editor/Settings.h"
#include "files/FileSystem.h"
#include "format/GxtTextTable.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

constexpr std::uint64_t kHostileGxtSize = std::uint64_t{256} << 20;
constexpr std::size_t kSettingsLines = 30'000'000;

std::string Le32(std::uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A sparse file of size bytes that begins with header, made once per run.
std::string SparseFile(const std::string& name, const std::string& header, std::uint64_t size)
{
    std::string path = BenchFiles::Path(name);
    if (!std::filesystem::exists(path)) {
        qm::fixtures::WriteBytes(path, header);
        std::filesystem::resize_file(path, size);
    }
    return path;
}

// "TABL" and the one table entry "MAIN" pointing at a "TKEY" header of keySize.
std::string KeyIndexHeader(std::uint32_t keySize)
{
    return "TABL" + Le32(12) + std::string("MAIN\0\0\0\0", 8) + Le32(20) + "TKEY" + Le32(keySize);
}

void Load(benchmark::State& state, const std::string& path, qm::LoadOutcome expected)
{
    const qm::LoadResult result = qm::GxtTextTable(qm::FileSystem::Native()).Load(path);
    if (result.outcome != expected)
        state.SkipWithError("unexpected outcome");
}

// The scan for "MAIN" runs to the end of the file: about one read of it.
void BM_LoadGxtTableWithoutMain(benchmark::State& state)
{
    const std::string path = SparseFile("no-main.gxt", "TABL" + Le32(0xFFFFFFFFu), kHostileGxtSize);
    for (auto _ : state)
        Load(state, path, qm::LoadOutcome::Malformed);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kHostileGxtSize));
}
BENCHMARK(BM_LoadGxtTableWithoutMain)->Unit(benchmark::kMillisecond);

// A key index that claims 4 GB lies beyond the ceiling: refused before it is read.
void BM_LoadGxtKeyIndexClaiming4GB(benchmark::State& state)
{
    const std::string path = SparseFile("huge-keys.gxt", KeyIndexHeader(0xFFFFFFF0u), kHostileGxtSize);
    for (auto _ : state)
        Load(state, path, qm::LoadOutcome::Malformed);
}
BENCHMARK(BM_LoadGxtKeyIndexClaiming4GB)->Unit(benchmark::kMillisecond);

// The largest key index taken, 16,777,216 entries (192 MiB), in the same
// file: read into memory of its own size, with the peak resident memory of a load.
void BM_LoadGxtKeyIndexAtTheCeiling(benchmark::State& state)
{
    const std::uint32_t keySize = qm::kMaxKeyEntries * 12u;
    const std::string path = SparseFile("ceiling-keys.gxt", KeyIndexHeader(keySize), kHostileGxtSize);
    double peakGrowth = -1;
    for (auto _ : state) {
        const std::int64_t before = ResidentBytes();
        ResetPeakResident();
        Load(state, path, qm::LoadOutcome::Loaded);
        const std::int64_t peak = PeakResidentBytes();
        if (before >= 0 && peak >= 0)
            peakGrowth = static_cast<double>(peak - before);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * keySize));
    state.counters["index_MiB"] = static_cast<double>(keySize) / (1 << 20);
    state.counters["peak_growth_MiB"] = peakGrowth / (1 << 20);
}
BENCHMARK(BM_LoadGxtKeyIndexAtTheCeiling)->Unit(benchmark::kMillisecond);

// The start and the end of the editor with a settings file of 30 million
// empty lines before its section: the settings are read, and written back
// with another offset (the whole file is rewritten).
void BM_SettingsStartAndEnd30MB(benchmark::State& state)
{
    qm::FileSystem& fs = qm::FileSystem::Native();
    const std::string path = BenchFiles::Path("Quillmark-30MB.ini");
    const std::string emptyLines(kSettingsLines, '\n');
    const auto sectionWith = [](std::uint32_t offset) {
        return "[SETTINGS]\ngxtfile=/nowhere/a.gxt\noffset=" + std::to_string(offset) + "\n";
    };
    std::uint32_t offset = 1;
    qm::fixtures::WriteBytes(path, emptyLines + sectionWith(offset));
    double peakGrowth = -1;
    for (auto _ : state) {
        const std::int64_t before = ResidentBytes();
        ResetPeakResident();
        qm::Settings settings;
        qm::LoadSettings(fs, path, settings);
        if (settings.menuOffset != offset)
            state.SkipWithError("the settings were not read");
        settings.menuOffset = ++offset;
        qm::SaveSettings(fs, path, settings);
        const std::int64_t peak = PeakResidentBytes();
        if (before >= 0 && peak >= 0)
            peakGrowth = static_cast<double>(peak - before);
    }
    if (qm::fixtures::ReadBytes(path) != emptyLines + sectionWith(offset))
        state.SkipWithError("the other lines were not kept");
    state.counters["peak_growth_MB"] = peakGrowth / 1e6;
}
BENCHMARK(BM_SettingsStartAndEnd30MB)->Unit(benchmark::kMillisecond);

} // namespace
