// Benchmarks of menu patches on an executable of the size of Ver. 1.0 Orig
// (4103635 bytes): making a patch from two files, checking it and applying
// it, each against a plain copy of the same file beside them (x_copy: how
// many plain copies one call costs; the target is at most 3), and reading
// hostile patches of 1 MiB, which must stay bounded like every other input.

#include "BenchFiles.h"
#include "ResidentMemory.h"

#include "ExeBuilder.h"
#include "FileBytes.h"
#include "executable/ExecutableLock.h"
#include "files/FileSystem.h"
#include "files/VerifiedCopy.h"
#include "patches/MenuPatch.h"
#include "patches/MenuPatchReader.h"
#include "patches/MenuPatchWriter.h"
#include "patches/PatchApply.h"
#include "patches/PatchCreate.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t kExeSize = 4103635;
constexpr std::uint32_t kOffset = 2975600;

using Clock = std::chrono::steady_clock;

struct PatchFiles {
    std::string original; // the sample table
    std::string modified; // three menus changed
    std::string patch;    // from original to modified
    std::string target;   // what the apply benchmark writes into
};

const PatchFiles& Files()
{
    static const PatchFiles files = [] {
        PatchFiles f;
        f.original = BenchFiles::Path("patch-original.exe");
        f.modified = BenchFiles::Path("patch-modified.exe");
        f.patch = BenchFiles::Path("menus.qmpatch");
        f.target = BenchFiles::Path("patch-target.exe");
        qm::fixtures::ExeBuilder exe{kExeSize, kOffset};
        exe.UseSampleTable();
        exe.WriteTo(f.original);
        exe.WriteTo(f.target);
        for (const int n : {7, 19, 29}) {
            qm::MenuScreenRecord record = exe.Menu(n);
            record.items[2].targetMenu = 15;
            record.header.parentMenu = 3;
            exe.SetMenu(n, record);
        }
        exe.WriteTo(f.modified);
        qm::FileSystem& fs = qm::FileSystem::Native();
        qm::fixtures::WriteBytes(
            f.patch, qm::MenuPatchText(qm::CreatePatchFromFiles(fs, f.original, f.modified, kOffset).patch));
        return f;
    }();
    return files;
}

// A copy of the original executable into a new file beside it, as cp makes
// it, and the same copy in blocks of 1 MiB pushed to the disk, as the apply
// writes its copy.
void PlainCopy(const std::string& copy)
{
    std::filesystem::remove(copy);
    std::filesystem::copy_file(Files().original, copy);
}

void SyncedCopy(const std::string& copyPath)
{
    qm::FileSystem& fs = qm::FileSystem::Native();
    const std::unique_ptr<qm::BinaryFile> source = fs.Open(Files().original, qm::OpenMode::ReadShared);
    std::unique_ptr<qm::BinaryFile> copy = fs.CreateTemporary(copyPath, Files().original);
    const std::string path = copy->Path();
    std::vector<char> block(qm::kCopyBlockSize);
    for (std::uint64_t at = 0; at < kExeSize; at += block.size()) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), kExeSize - at));
        qm::ReadExactAt(*source, at, block.data(), count);
        copy->WriteAt(at, block.data(), count);
    }
    copy->Sync();
    copy.reset();
    fs.RemoveFile(path);
}

// Sets the counters x_copy and x_synced_copy: how many copies of the
// executable one iteration costs, a plain copy and one pushed to the disk.
// A copy of each kind is timed after each iteration, outside the
// benchmark's own timing, so that both see the same load of the machine.
class CopyRatio {
public:
    explicit CopyRatio(benchmark::State& state) : state_(state) {}
    ~CopyRatio()
    {
        const auto iterations = static_cast<double>(state_.iterations());
        state_.counters["x_copy"] = work_ / plain_;
        state_.counters["x_synced_copy"] = work_ / synced_;
        state_.counters["copy_ms"] = plain_ / iterations * 1e3;
        state_.counters["synced_copy_ms"] = synced_ / iterations * 1e3;
    }
    CopyRatio(const CopyRatio&) = delete;
    CopyRatio& operator=(const CopyRatio&) = delete;

    // Ends the timing of an iteration that began at start, and times the two copies.
    void IterationFrom(Clock::time_point start)
    {
        work_ += Seconds(start);
        state_.PauseTiming();
        const std::string path = BenchFiles::Path("patch-plain-copy.exe");
        Clock::time_point copyStart = Clock::now();
        PlainCopy(path);
        plain_ += Seconds(copyStart);
        copyStart = Clock::now();
        SyncedCopy(path);
        synced_ += Seconds(copyStart);
        std::filesystem::remove(path);
        state_.ResumeTiming();
    }

private:
    static double Seconds(Clock::time_point start)
    {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    benchmark::State& state_;
    double work_ = 0;
    double plain_ = 0;
    double synced_ = 0;
};

void BM_PlainCopy(benchmark::State& state)
{
    const std::string copy = BenchFiles::Path("patch-plain-copy.exe");
    for (auto _ : state)
        PlainCopy(copy);
    std::filesystem::remove(copy);
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

// What pushing the copy to the disk costs by itself, which the apply must do.
void BM_PlainCopySynced(benchmark::State& state)
{
    for (auto _ : state)
        SyncedCopy(Files().original);
}
BENCHMARK(BM_PlainCopySynced)->Unit(benchmark::kMillisecond);

// create: both tables read, the patch made, written with its comments and read back.
void BM_PatchCreate(benchmark::State& state)
{
    qm::FileSystem& fs = qm::FileSystem::Native();
    const std::string output = BenchFiles::Path("created.qmpatch");
    CopyRatio ratio(state);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const qm::CreatedPatch created = qm::CreatePatchFromFiles(fs, Files().original, Files().modified, kOffset);
        const std::string text = qm::MenuPatchText(created.patch);
        fs.ReplaceFile(output, text);
        if (fs.ReadAll(output) != text)
            state.SkipWithError("the patch does not read back");
        ratio.IterationFrom(start);
    }
}
BENCHMARK(BM_PatchCreate)->Unit(benchmark::kMillisecond);

// apply --check: the patch read, the table read and merged.
void BM_PatchCheck(benchmark::State& state)
{
    qm::FileSystem& fs = qm::FileSystem::Native();
    CopyRatio ratio(state);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const qm::PatchCheck check = qm::CheckPatch(fs, Files().original, qm::ReadMenuPatch(fs, Files().patch));
        if (check.merge.changes.size() != 6)
            state.SkipWithError("unexpected check");
        ratio.IterationFrom(start);
    }
}
BENCHMARK(BM_PatchCheck)->Unit(benchmark::kMillisecond);

// apply: the patch read, checked and applied, then reversed the same way in
// the next iteration, so that every iteration writes the whole file. The
// backup copy is made in the first iteration only, as with every later
// apply to the same file.
void BM_PatchApply(benchmark::State& state)
{
    qm::FileSystem& fs = qm::FileSystem::Native();
    const qm::MenuPatch patch = qm::ReadMenuPatch(fs, Files().patch);
    const qm::MenuPatch reversed = qm::ReversedPatch(patch);
    bool forward = true;
    {
        CopyRatio ratio(state);
        for (auto _ : state) {
            const Clock::time_point start = Clock::now();
            const std::unique_ptr<qm::WriterLock> lock = qm::LockExecutable(fs, Files().target);
            const qm::PatchCheck check = qm::CheckPatch(fs, Files().target, forward ? patch : reversed);
            if (qm::ApplyCheckedPatch(fs, *lock, check).outcome != qm::ApplyOutcome::Written)
                state.SkipWithError("not written");
            forward = !forward;
            ratio.IterationFrom(start);
        }
    }
    if (!forward) {
        const std::unique_ptr<qm::WriterLock> lock = qm::LockExecutable(fs, Files().target);
        const qm::PatchCheck check = qm::CheckPatch(fs, Files().target, reversed);
        (void)qm::ApplyCheckedPatch(fs, *lock, check);
    }
}
BENCHMARK(BM_PatchApply)->Unit(benchmark::kMillisecond);

// --- hostile patches -------------------------------------------------------------------------

// Reads path as a patch, which must be refused, with the peak resident memory of the read.
void ReadHostile(benchmark::State& state, const std::string& path)
{
    double peakGrowth = -1;
    for (auto _ : state) {
        const std::int64_t before = ResidentBytes();
        ResetPeakResident();
        try {
            (void)qm::ReadMenuPatch(qm::FileSystem::Native(), path);
            state.SkipWithError("a hostile patch was accepted");
        } catch (const qm::PatchFormatError&) {
        }
        const std::int64_t peak = PeakResidentBytes();
        if (before >= 0 && peak >= 0)
            peakGrowth = std::max(peakGrowth, static_cast<double>(peak - before));
    }
    state.counters["peak_growth_MiB"] = peakGrowth / (1 << 20);
}

std::string HostileFile(const std::string& name, const std::string& content)
{
    std::string path = BenchFiles::Path(name);
    qm::fixtures::WriteBytes(path, content);
    return path;
}

const std::string kHeader = "Quillmark menu patch 1\nexecutable-size 4103635\ntable-offset 2975600\n";

// 1 MiB of empty lines after the header: every line taken, and the patch
// refused at its end for want of a block.
void BM_ReadPatchOfEmptyLines(benchmark::State& state)
{
    ReadHostile(state,
                HostileFile("empty-lines.qmpatch", kHeader + std::string(qm::kMaxPatchSize - kHeader.size(), '\n')));
}
BENCHMARK(BM_ReadPatchOfEmptyLines)->Unit(benchmark::kMillisecond);

// 1 MiB of comment lines of the longest length, each checked as UTF-8 (three-byte characters), and then a
// stray line at the end.
void BM_ReadPatchOfLongComments(benchmark::State& state)
{
    std::string text = kHeader;
    const std::string line = "# " + [] {
        std::string euros;
        while (euros.size() + 3 <= qm::kMaxPatchLine - 2)
            euros += "\xE2\x82\xAC";
        return euros;
    }() + "\n";
    while (text.size() + line.size() + 10 <= qm::kMaxPatchSize)
        text += line;
    text += "stray\n";
    ReadHostile(state, HostileFile("long-comments.qmpatch", text));
}
BENCHMARK(BM_ReadPatchOfLongComments)->Unit(benchmark::kMillisecond);

// 1 MiB of one line without a line end: refused at its first 4 KiB.
void BM_ReadPatchOfOneLongLine(benchmark::State& state)
{
    ReadHostile(state, HostileFile("one-line.qmpatch",
                                   kHeader + "#" + std::string(qm::kMaxPatchSize - kHeader.size() - 1, 'x')));
}
BENCHMARK(BM_ReadPatchOfOneLongLine)->Unit(benchmark::kMillisecond);

// A sparse file of 2 GB named as a patch: refused by its size before a byte is read.
void BM_ReadPatchOf2GB(benchmark::State& state)
{
    const std::string path = BenchFiles::Path("huge.qmpatch");
    if (!std::filesystem::exists(path)) {
        qm::fixtures::WriteBytes(path, kHeader);
        std::filesystem::resize_file(path, std::uint64_t{2} << 30);
    }
    ReadHostile(state, path);
}
BENCHMARK(BM_ReadPatchOf2GB)->Unit(benchmark::kMillisecond);

} // namespace
