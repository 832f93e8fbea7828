// Benchmarks of the editor core on generated files of 1k, 100k and 1M keys.

#include "BenchFiles.h"
#include "BenchView.h"
#include "ResidentMemory.h"
#include "SizeRatio.h"

#include "editor/EditorState.h"
#include "files/FileSystem.h"
#include "format/GxtTextTable.h"
#include "search/TextSearchIndex.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kThousand = 1000;
constexpr int kHundredThousand = 100000;
constexpr int kMillion = 1000000;

// The menu with the most items (12) in the sample table.
constexpr int kFullMenu = 12;

void KeyCounts(benchmark::internal::Benchmark* b)
{
    b->Arg(kThousand)->Arg(kHundredThousand)->Arg(kMillion);
}

// An editor with the files for keyCount keys open, menu 29 on screen.
struct OpenEditor {
    explicit OpenEditor(std::size_t keyCount)
    {
        const BenchPaths& paths = BenchFiles::ForKeys(keyCount);
        state.CurrentSettings().menuOffset = paths.menuOffset;
        state.CurrentSettings().gxtPath = paths.gxtPath;
        state.SetExePath(paths.exePath);
        state.OpenFiles();
        if (!state.FilesOpen() || !state.TextTableReady())
            throw std::runtime_error("the benchmark files did not open");
    }
    BenchView view;
    qm::EditorState state{view, qm::FileSystem::Native()};
};

// --- loading the key index against reading its bytes ---------------------------

void BM_LoadTextTable(benchmark::State& state)
{
    const BenchPaths& paths = BenchFiles::ForKeys(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        qm::GxtTextTable table(qm::FileSystem::Native());
        if (table.Load(paths.gxtPath).outcome != qm::LoadOutcome::Loaded)
            state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(table.EntryCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * paths.keyIndexSize));
}
BENCHMARK(BM_LoadTextTable)->Apply(KeyCounts)->Unit(benchmark::kMillisecond);

// The physical limit: open the file and read the key index in one call into a buffer.
void BM_PlainReadKeyIndex(benchmark::State& state)
{
    const BenchPaths& paths = BenchFiles::ForKeys(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<char> buffer(paths.keyIndexSize);
        std::ifstream in(paths.gxtPath, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(paths.keyIndexOffset));
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * paths.keyIndexSize));
}
BENCHMARK(BM_PlainReadKeyIndex)->Apply(KeyCounts)->Unit(benchmark::kMillisecond);

// --- the editor's operations ----------------------------------------------------------

// File > Open on the core side: the key index, both key lists, the menu list and menu 29.
void BM_OpenFiles(benchmark::State& state)
{
    OpenEditor editor(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        editor.state.OpenFiles();
}
BENCHMARK(BM_OpenFiles)->Apply(KeyCounts)->Unit(benchmark::kMillisecond);

// Showing a menu of 12 items: one record read, 13 lookups by key, slot 0 shown.
void BM_ShowMenu(benchmark::State& state)
{
    const auto keyCount = static_cast<std::size_t>(state.range(0));
    OpenEditor editor(keyCount);
    SizeRatio ratio(state, "ShowMenu", keyCount);
    for (auto _ : state)
        editor.state.ShowMenu(kFullMenu, false);
    ratio.Report();
}
BENCHMARK(BM_ShowMenu)->Apply(KeyCounts)->Unit(benchmark::kMicrosecond);

// Showing one item of that menu: one lookup by key and the item fields.
void BM_ShowItem(benchmark::State& state)
{
    const auto keyCount = static_cast<std::size_t>(state.range(0));
    OpenEditor editor(keyCount);
    editor.state.ShowMenu(kFullMenu, false);
    int i = 0;
    SizeRatio ratio(state, "ShowItem", keyCount);
    for (auto _ : state) {
        editor.state.ShowItem(i);
        i = (i + 1) % qm::kItemSlots;
    }
    ratio.Report();
}
BENCHMARK(BM_ShowItem)->Apply(KeyCounts)->Unit(benchmark::kMicrosecond);

// Undo and Redo of the menu of 12 items with 1,000 steps behind it (Down and
// Up of its first item, by turns): one iteration is an undo and a redo, each
// the whole menu put back on screen.
void BM_UndoRedo(benchmark::State& state)
{
    constexpr int kSteps = 1000;
    OpenEditor editor(static_cast<std::size_t>(state.range(0)));
    editor.state.ShowMenu(kFullMenu, false);
    for (int k = 0; k < kSteps; ++k) {
        editor.view.Select(qm::Control::ItemList, k % 2);
        if (k % 2 == 0)
            editor.state.MoveItemDown();
        else
            editor.state.MoveItemUp();
    }
    if (!editor.state.CanUndo())
        state.SkipWithError("no history");
    for (auto _ : state) {
        editor.state.Undo();
        editor.state.Redo();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_UndoRedo)->Apply(KeyCounts)->Unit(benchmark::kMicrosecond);

// File > Save as Text: the 33 records with their texts, written to a file.
void BM_ExportText(benchmark::State& state)
{
    const auto keyCount = static_cast<std::size_t>(state.range(0));
    OpenEditor editor(keyCount);
    editor.view.exportTarget = BenchFiles::Path("menu.txt");
    SizeRatio ratio(state, "ExportText", keyCount);
    for (auto _ : state)
        editor.state.ExportText();
    ratio.Report();
}
BENCHMARK(BM_ExportText)->Apply(KeyCounts)->Unit(benchmark::kMillisecond);

// --- Find Text ------------------------------------------------------------------------

// A key index loaded from the benchmark files with its Find Text index,
// made once per size and kept for the run.
struct SearchFiles {
    explicit SearchFiles(std::size_t keyCount) : table(qm::FileSystem::Native())
    {
        if (table.Load(BenchFiles::ForKeys(keyCount).gxtPath).outcome != qm::LoadOutcome::Loaded)
            throw std::runtime_error("the benchmark GXT file did not load");
        index = std::make_unique<qm::TextSearchIndex>(table, qm::Progress::Unwatched());
    }
    qm::GxtTextTable table;
    std::unique_ptr<qm::TextSearchIndex> index;

    static SearchFiles& ForKeys(std::size_t keyCount)
    {
        static std::map<std::size_t, std::unique_ptr<SearchFiles>> made;
        std::unique_ptr<SearchFiles>& files = made[keyCount];
        if (!files)
            files = std::make_unique<SearchFiles>(keyCount);
        return *files;
    }
};

// Making Find Text's index: every text read (from the system's cache after
// the first run), folded and laid out in key order.
void BM_BuildTextSearch(benchmark::State& state)
{
    const SearchFiles& files = SearchFiles::ForKeys(static_cast<std::size_t>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const qm::TextSearchIndex index(files.table, qm::Progress::Unwatched());
        bytes = index.MemoryBytes();
    }
    state.counters["index_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_BuildTextSearch)->Apply(KeyCounts)->Unit(benchmark::kMillisecond);

// What one keystroke in Find Text asks of the index, for the words in the
// field after it. The texts of the benchmark files are "Filler text nnnnnnn"
// and "Text of KEY": one letter is in nearly every row, the worst case.
constexpr const char* kQueries[] = {"t", "fi", "filler", "k00999", "text 0099", "zzz", ""};

void BM_FindTextKeystroke(benchmark::State& state)
{
    const SearchFiles& files = SearchFiles::ForKeys(static_cast<std::size_t>(state.range(0)));
    const char* query = kQueries[state.range(1)];
    std::size_t rows = 0;
    for (auto _ : state) {
        const std::vector<std::uint32_t> found = files.index->Find(query);
        rows = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.SetLabel(std::string("\"") + query + "\"");
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_FindTextKeystroke)
    ->ArgsProduct({{kHundredThousand, kMillion},
                   benchmark::CreateDenseRange(0, static_cast<int>(std::size(kQueries)) - 1, 1)})
    ->Unit(benchmark::kMillisecond);

// --- memory ---------------------------------------------------------------------

void ReleaseFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Resident memory growth for a loaded key index (the core's share) and for a
// whole open (index plus the two key lists of the window stand-in), per 100k keys.
void BM_MemoryPer100kKeys(benchmark::State& state)
{
    const auto keyCount = static_cast<std::size_t>(state.range(0));
    const BenchPaths& paths = BenchFiles::ForKeys(keyCount);
    if (ResidentBytes() < 0) {
        state.SkipWithError("/proc/self/statm cannot be read");
        return;
    }
    double tableGrowth = 0;
    double openGrowth = 0;
    for (auto _ : state) {
        ReleaseFreeMemory();
        const std::int64_t before = ResidentBytes();
        {
            qm::GxtTextTable table(qm::FileSystem::Native());
            benchmark::DoNotOptimize(table.Load(paths.gxtPath));
            tableGrowth = static_cast<double>(ResidentBytes() - before);
        }
        ReleaseFreeMemory();
        const std::int64_t beforeOpen = ResidentBytes();
        {
            auto editor = std::make_unique<OpenEditor>(keyCount);
            openGrowth = static_cast<double>(ResidentBytes() - beforeOpen);
        }
    }
    const double per100k = static_cast<double>(kHundredThousand) / static_cast<double>(keyCount);
    state.counters["index_MB_per_100k"] = tableGrowth * per100k / 1e6;
    state.counters["open_MB_per_100k"] = openGrowth * per100k / 1e6;
    state.counters["open_vs_index"] = tableGrowth > 0 ? openGrowth / tableGrowth : 0;
}
BENCHMARK(BM_MemoryPer100kKeys)->Arg(kMillion)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
