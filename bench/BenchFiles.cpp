/*
 * Builds the executables and GXT files the benchmarks open, and runs the clean-up at the end. A
 * request looks in a static map by key count, and only a miss calls Generate, which writes both
 * files into the run's folder and returns their paths and offsets. The folder and the end steps
 * live in function statics; once EndBenchmarks has dropped the folder, the cached paths name files
 * that are gone.
 */
#include "BenchFiles.h"

#include "BenchEnd.h"

#include "DemoData.h"
#include "ExeBuilder.h"
#include "FileBytes.h"
#include "GxtBuilder.h"
#include "TempDir.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

using qm::fixtures::ExeBuilder;
using qm::fixtures::GxtBuilder;
using qm::fixtures::TempDir;

// The folder of the run, made at the first use and removed by EndBenchmarks.
std::unique_ptr<TempDir>& FolderOfTheRun()
{
    // The pointer itself is handed out, so EndBenchmarks can reset it without first making a
    // folder in a run that never used one.
    static std::unique_ptr<TempDir> dir;
    return dir;
}

TempDir& Folder()
{
    std::unique_ptr<TempDir>& dir = FolderOfTheRun();
    if (!dir)
        dir = std::make_unique<TempDir>();
    return *dir;
}

std::vector<std::function<void()>>& EndSteps()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

// Every key the sample table names, titles first, in menu order.
std::vector<qm::TextKey> TableKeys(const ExeBuilder& exe)
{
    std::vector<qm::TextKey> keys;
    for (int n = 0; n < qm::kMenuCount; ++n) {
        const qm::MenuScreenRecord& record = exe.Menu(n);
        keys.push_back(record.header.textKey);
        for (const qm::MenuItemRecord& item : record.items) {
            if (item.IsListed())
                keys.push_back(item.textKey);
        }
    }
    return keys;
}

// Fills a row of zeros from the right: Digits(42, 7) gives 0000042. Digits beyond width are
// dropped from the front, so names stay distinct only below 10 to the power of width.
std::string Digits(std::size_t value, int width)
{
    std::string text(static_cast<std::size_t>(width), '0');
    for (int i = width - 1; i >= 0 && value != 0; --i, value /= 10)
        text[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    return text;
}

// With oneText, the filler keys are named by 8 digits and all point at the first text.
BenchPaths Generate(std::size_t keyCount, bool oneText)
{
    const auto start = std::chrono::steady_clock::now();
    // Both kinds of file share one folder, so the tag keeps them apart: 1000 keys give 1000 or
    // one-text-1000.
    const std::string tag = (oneText ? "one-text-" : "") + std::to_string(keyCount);

    ExeBuilder exe;
    exe.UseSampleTable();
    const std::vector<qm::TextKey> tableKeys = TableKeys(exe);

    GxtBuilder gxt;
    // The sizes are unsigned, so a keyCount below the table's own count would wrap round; it gives
    // no filler instead, and the file then holds just the table's keys.
    const std::size_t filler = keyCount > tableKeys.size() ? keyCount - tableKeys.size() : 0;
    // With filler at 3, 00000000 brings the text, and 00000001 and 00000002 point at it.
    if (oneText && filler > 0) {
        gxt.Add(Digits(0, 8), "Filler text");
        for (std::size_t i = 1; i < filler; ++i)
            gxt.AddPointing(qm::TextKey::FromName(Digits(i, 8)), 0);
    }
    for (std::size_t i = 0; i < filler && !oneText; ++i) {
        const std::string number = Digits(i, 7);
        gxt.Add("K" + number, "Filler text " + number);
    }
    for (const qm::TextKey& key : tableKeys)
        gxt.Add(key, qm::fixtures::Units("Text of " + key.Name()));

    BenchPaths paths;
    paths.exePath = Folder().Path("gta-vc-" + tag + ".exe");
    paths.gxtPath = Folder().Path("american-" + tag + ".gxt");
    paths.menuOffset = exe.MenuOffset();
    paths.keyIndexOffset = gxt.KeyBlockOffset() + 8u;
    paths.keyIndexSize = gxt.KeyBlockSize();
    const std::string bytes = gxt.Build();
    paths.gxtSize = bytes.size();
    qm::fixtures::WriteBytes(paths.gxtPath, bytes);
    exe.WriteTo(paths.exePath);

    // The time covers building and writing both files. It goes to stderr, apart from the results
    // on stdout.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "generated %zu keys (%llu bytes) in %.2f s\n", filler + tableKeys.size(),
                 static_cast<unsigned long long>(paths.gxtSize), seconds);
    return paths;
}

} // namespace

const BenchPaths& BenchFiles::ForKeys(std::size_t keyCount)
{
    // Map nodes do not move when other sizes are added, so a returned reference stays valid.
    // Generate runs before the entry is made, so an exception from it leaves nothing cached.
    static std::map<std::size_t, BenchPaths> generated;
    auto it = generated.find(keyCount);
    if (it == generated.end())
        it = generated.emplace(keyCount, Generate(keyCount, false)).first;
    return it->second;
}

const BenchPaths& BenchFiles::ForKeysOfOneText(std::size_t keyCount)
{
    // A map of its own, because the same keyCount stands for different files here than in ForKeys.
    static std::map<std::size_t, BenchPaths> generated;
    auto it = generated.find(keyCount);
    if (it == generated.end())
        it = generated.emplace(keyCount, Generate(keyCount, true)).first;
    return it->second;
}

std::string BenchFiles::Path(const std::string& name)
{
    return Folder().Path(name);
}

void AtEndOfBenchmarks(std::function<void()> step)
{
    EndSteps().push_back(std::move(step));
}

void EndBenchmarks()
{
    std::vector<std::function<void()>>& steps = EndSteps();
    while (!steps.empty()) {
        // The step is moved out and popped before it runs, so a step that registers another leaves
        // the list sound, and the new one runs next.
        const std::function<void()> step = std::move(steps.back());
        steps.pop_back();
        step();
    }
    // Comes after the steps, which may still hold or use files in the folder.
    FolderOfTheRun().reset();
}

const BenchLanguages& BenchFiles::DemoInFiveLanguages()
{
    static const BenchLanguages files = [] {
        BenchLanguages f;
        const std::string folder = Folder().Path("five-languages");
        std::filesystem::create_directories(folder);
        f.paths.exePath = folder + "/gta-vc.exe";
        f.paths.menuOffset = qm::fixtures::kDemoMenuOffset;
        qm::fixtures::DemoExe().WriteTo(f.paths.exePath);
        for (const char* name : {"american.gxt", "french.gxt", "german.gxt", "italian.gxt", "spanish.gxt"}) {
            f.gxtPaths.push_back(folder + "/" + name);
            const GxtBuilder gxt =
                std::string(name) == "german.gxt" ? qm::fixtures::DemoGermanGxt() : qm::fixtures::DemoGxt();
            gxt.WriteTo(f.gxtPaths.back());
        }
        f.paths.gxtPath = f.gxtPaths.front();
        return f;
    }();
    return files;
}
