// Benchmarks of the Changes window on the full table, every field of all
// 33 menus changed: the comparison with the original (both tables read,
// the lines and their texts made), the window opened on it, and the list
// made anew after a change, painted.

#include "BenchApplication.h"
#include "BenchDialogs.h"
#include "BenchFiles.h"

#include "ExeBuilder.h"
#include "files/FileSystem.h"
#include "windows/ChangesWindow.h"
#include "windows/TForm1.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Every one of the 87 fields of each record differs from the sample table's.
std::string WriteAllChangedOriginal(const BenchPaths& paths)
{
    qm::fixtures::ExeBuilder original;
    original.UseSampleTable();
    for (int n = 0; n < qm::kMenuCount; ++n) {
        const std::string number = qm::TwoDigitNumber(static_cast<std::uint64_t>(n));
        std::vector<qm::MenuItemRecord> items;
        items.reserve(qm::kItemSlots);
        for (int i = 0; i < qm::kItemSlots; ++i) {
            items.push_back(qm::fixtures::MakeItem(
                "O" + number + "I" + qm::TwoDigitNumber(static_cast<std::uint64_t>(i)),
                static_cast<std::uint16_t>((n + i + 1) % qm::kFunctionCount), static_cast<std::uint8_t>(i + 1),
                static_cast<std::uint8_t>(40 + n), 321, static_cast<std::uint16_t>(101 + 20 * i),
                static_cast<std::uint16_t>(qm::kAlignmentCount + i)));
        }
        original.SetMenu(n, qm::fixtures::MakeMenu("ORIG" + number, static_cast<std::int8_t>((n + 1) % qm::kMenuCount),
                                                   static_cast<std::int8_t>((n + 1) % 3), items));
    }
    std::string path = paths.exePath + ".original";
    original.WriteTo(path);
    return path;
}

// The main window with the files open and the all-changed original chosen.
struct ComparedWindow {
    ComparedWindow() : paths(BenchFiles::ForKeys(1000))
    {
        StartBenchApplication();
        const std::string settings = WriteBenchSettings(paths, "Quillmark-changes.ini");
        dialogs.executable = QString::fromStdString(paths.exePath);
        dialogs.original = QString::fromStdString(WriteAllChangedOriginal(paths));
        form = std::make_unique<qm::TForm1>(dialogs, qm::FileSystem::Native(), settings);
        form->show();
        form->Open1Click();
        form->CompareWith1Click();
        QApplication::processEvents();
    }
    ~ComparedWindow()
    {
        form->close();
        QApplication::processEvents();
    }
    ComparedWindow(const ComparedWindow&) = delete;
    ComparedWindow& operator=(const ComparedWindow&) = delete;

    [[nodiscard]] bool AllChanged()
    {
        const qm::ChangeReport report = form->state().CompareWithOriginal();
        std::size_t lines = 0;
        for (const qm::ChangedMenu& menu : report.menus)
            lines += menu.lines.size();
        if (!report.Compared() || lines != qm::kMenuCount * qm::kRecordFieldCount) {
            std::fprintf(stderr, "%zu lines; %s %s\n", lines, report.problem.c_str(),
                         dialogs.lastError.toStdString().c_str());
            return false;
        }
        return true;
    }

    const BenchPaths& paths;
    BenchDialogs dialogs;
    std::unique_ptr<qm::TForm1> form;
};

// The editor's comparison alone: both tables read, 2871 lines with texts.
void BM_ChangesCompare(benchmark::State& state)
{
    ComparedWindow window;
    if (!window.AllChanged()) {
        state.SkipWithError("the original does not differ in every field");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(window.form->state().CompareWithOriginal());
}
BENCHMARK(BM_ChangesCompare)->Unit(benchmark::kMillisecond);

// Options > Changes on a hidden window: the comparison, the list filled, the window painted.
void BM_ChangesWindowOpen(benchmark::State& state)
{
    ComparedWindow window;
    if (!window.AllChanged()) {
        state.SkipWithError("the original does not differ in every field");
        return;
    }
    for (auto _ : state) {
        window.form->Changes1Click();
        QApplication::processEvents();
        state.PauseTiming();
        window.form->changes()->hide();
        window.form->changes()->showReport(qm::ChangeReport{});
        QApplication::processEvents();
        state.ResumeTiming();
    }
    window.form->Changes1Click();
    if (window.form->changes()->list()->model()->rowCount() != qm::kMenuCount)
        state.SkipWithError("the window does not list every menu");
}
BENCHMARK(BM_ChangesWindowOpen)->Unit(benchmark::kMillisecond);

// The refresh after a command that changes a line (an Unknown typed, as a
// save changes one): the comparison, the whole list made anew, painted.
void BM_ChangesWindowRefresh(benchmark::State& state)
{
    ComparedWindow window;
    if (!window.AllChanged()) {
        state.SkipWithError("the original does not differ in every field");
        return;
    }
    window.form->Changes1Click();
    QApplication::processEvents();
    auto* unknown = window.form->findChild<QLineEdit*>(QStringLiteral("edt2"));
    int value = 0;
    for (auto _ : state) {
        unknown->setText(QString::number(value));
        window.form->changes()->list()->repaint();
        value = value == 0 ? 1 : 0;
    }
}
BENCHMARK(BM_ChangesWindowRefresh)->Unit(benchmark::kMillisecond);

} // namespace
