// The game's layout of the menus: all 33 menus of the demo table laid out
// in five languages and checked, in the core, and quillmark-check on the same
// files, the whole program started as a child process. Target: the check
// of 33 menus in five languages under 50 ms.

#include "BenchFiles.h"
#include "ChildProcess.h"

#include "DemoTable.h"
#include "files/FileSystem.h"
#include "format/GxtTextTable.h"
#include "layout/LayoutIssue.h"
#include "layout/LayoutTexts.h"
#include "layout/MenuLayout.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The five key indexes loaded, then each round lays out and checks every menu in each.
void BM_LayOutAndCheckTheTableInFiveLanguages(benchmark::State& state)
{
    const BenchLanguages& files = BenchFiles::DemoInFiveLanguages();
    std::vector<std::unique_ptr<qm::GxtTextTable>> tables;
    for (const std::string& path : files.gxtPaths) {
        tables.push_back(std::make_unique<qm::GxtTextTable>(qm::FileSystem::Native()));
        if (tables.back()->Load(path).outcome != qm::LoadOutcome::Loaded)
            state.SkipWithError("a language file did not load");
    }
    const qm::MenuTableRecords table = qm::demo::DemoTable();
    std::size_t issues = 0;
    for (auto _ : state) {
        issues = 0;
        for (std::size_t l = 0; l < tables.size(); ++l) {
            const qm::LayoutTexts texts = qm::TableTexts(*tables[l], tables[l]->Ready(files.gxtPaths[l]));
            for (int n = 0; n < qm::kMenuCount; ++n) {
                const qm::MenuLayout layout = qm::LayOutMenu(n, table[static_cast<std::size_t>(n)], texts);
                issues += qm::FindLayoutIssues(layout, "german.gxt").size();
            }
        }
        benchmark::DoNotOptimize(issues);
    }
    if (issues == 0)
        state.SkipWithError("the German demo texts gave no problem");
    state.SetItemsProcessed(state.iterations() * qm::kMenuCount * static_cast<std::int64_t>(tables.size()));
}
BENCHMARK(BM_LayOutAndCheckTheTableInFiveLanguages)->Unit(benchmark::kMillisecond);

// quillmark-check EXE and the five GXT files, its output thrown away; its exit status.
int RunCheckTool(const BenchLanguages& files)
{
    std::vector<std::string> args{QUILLMARK_CHECK_TOOL, files.paths.exePath};
    args.insert(args.end(), files.gxtPaths.begin(), files.gxtPaths.end());
    return RunQuietly(args);
}

void BM_CheckToolFiveLanguages(benchmark::State& state)
{
    const BenchLanguages& files = BenchFiles::DemoInFiveLanguages();
    for (auto _ : state) {
        if (RunCheckTool(files) != 3) // the German problems found
            state.SkipWithError("quillmark-check did not report the German demo's problems");
    }
}
BENCHMARK(BM_CheckToolFiveLanguages)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
