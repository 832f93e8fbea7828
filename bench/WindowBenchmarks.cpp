// Benchmarks of the real main window under the offscreen platform: File >
// Open until the first menu is shown, showing a menu or an item, opening the
// drop-down list of a key list (which measures its widest entry first), and
// redrawing the menu preview.

#include "BenchApplication.h"
#include "BenchDialogs.h"
#include "BenchFiles.h"
#include "ResidentMemory.h"
#include "SizeRatio.h"

#include "files/FilePath.h"
#include "files/FileSystem.h"
#include "format/GxtTextTable.h"
#include "lists/UniformListView.h"
#include "windows/FindTextWindow.h"
#include "windows/FoundTextModel.h"
#include "windows/PreviewWindow.h"
#include "windows/QtEditorView.h"
#include "windows/TForm1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using qm::PreviewWindow;
using qm::TForm1;

namespace {

// The window shown, with a settings file that names the GXT file and the offset.
struct Window {
    explicit Window(std::size_t keyCount) : Window(BenchFiles::ForKeys(keyCount), std::to_string(keyCount)) {}
    Window(const BenchPaths& files, const std::string& tag) : paths(files)
    {
        StartBenchApplication();
        const std::string settings = WriteBenchSettings(paths, "Quillmark-" + tag + ".ini");
        dialogs.executable = QString::fromStdString(paths.exePath);
        form = std::make_unique<TForm1>(dialogs, qm::FileSystem::Native(), settings);
        form->show();
        QApplication::processEvents();
    }
    ~Window()
    {
        form->close();
        QApplication::processEvents();
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // File > Open, then the events that paint the first menu.
    void Open()
    {
        form->Open1Click();
        QApplication::processEvents();
    }

    const BenchPaths& paths;
    BenchDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

void BM_WindowOpenToFirstMenu(benchmark::State& state)
{
    const auto keyCount = static_cast<std::size_t>(state.range(0));
    Window window(keyCount);
    // The key index alone, for comparison: what the core holds of an open file.
    std::int64_t index = 0;
    {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
        const std::int64_t beforeIndex = ResidentBytes();
        qm::GxtTextTable table(qm::FileSystem::Native());
        if (table.Load(window.paths.gxtPath).outcome == qm::LoadOutcome::Loaded)
            index = ResidentBytes() - beforeIndex;
    }
#if defined(__GLIBC__)
    malloc_trim(0); // what generating the files freed must not be reused unseen
#endif
    const std::int64_t before = ResidentBytes();
    window.Open();
    const std::int64_t after = ResidentBytes();
    if (!window.form->state().FilesOpen() || window.form->state().CurrentMenu() != 29) {
        state.SkipWithError("the window did not open the files");
        return;
    }
    for (auto _ : state)
        window.Open();
    state.counters["open_MB_per_100k"] =
        static_cast<double>(after - before) / 1e6 * 100000.0 / static_cast<double>(keyCount);
    state.counters["index_MB_per_100k"] = static_cast<double>(index) / 1e6 * 100000.0 / static_cast<double>(keyCount);
    state.counters["open_vs_index"] = index > 0 ? static_cast<double>(after - before) / static_cast<double>(index) : 0;
    auto* cbItem = window.form->findChild<QComboBox*>(QStringLiteral("cbItem"));
    if (cbItem == nullptr || cbItem->count() != static_cast<int>(keyCount))
        state.SkipWithError("cbItem does not hold every key");
}
BENCHMARK(BM_WindowOpenToFirstMenu)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// File > Open of the most keys an open takes, 16,777,216 (a key index of
// 192 MiB), once: the time and the peak of the resident memory over the open.
void BM_WindowOpenAtTheKeyCeiling(benchmark::State& state)
{
    Window window(BenchFiles::ForKeysOfOneText(qm::kMaxKeyEntries), "ceiling");
#if defined(__GLIBC__)
    malloc_trim(0); // what generating the files freed must not be reused unseen
#endif
    double peakGrowth = -1;
    for (auto _ : state) {
        const std::int64_t before = ResidentBytes();
        ResetPeakResident();
        window.Open();
        const std::int64_t peak = PeakResidentBytes();
        if (before >= 0 && peak >= 0)
            peakGrowth = static_cast<double>(peak - before);
    }
    if (!window.form->state().FilesOpen())
        state.SkipWithError("the window did not open the files");
    state.counters["index_MiB"] = static_cast<double>(window.paths.keyIndexSize) / (1 << 20);
    state.counters["peak_growth_MiB"] = peakGrowth / (1 << 20);
}
BENCHMARK(BM_WindowOpenAtTheKeyCeiling)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WindowShowMenu(benchmark::State& state)
{
    const auto keyCount = static_cast<std::size_t>(state.range(0));
    Window window(keyCount);
    window.Open();
    SizeRatio ratio(state, "WindowShowMenu", keyCount);
    for (auto _ : state) {
        window.form->state().ShowMenu(12, false);
        QApplication::processEvents();
    }
    ratio.Report();
}
BENCHMARK(BM_WindowShowMenu)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_WindowShowItem(benchmark::State& state)
{
    const auto keyCount = static_cast<std::size_t>(state.range(0));
    Window window(keyCount);
    window.Open();
    window.form->state().ShowMenu(12, false);
    int i = 0;
    SizeRatio ratio(state, "WindowShowItem", keyCount);
    for (auto _ : state) {
        window.form->state().ShowItem(i);
        QApplication::processEvents();
        i = (i + 1) % qm::kItemSlots;
    }
    ratio.Report();
}
BENCHMARK(BM_WindowShowItem)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Edit > Undo and Edit > Redo on menu 12 with 1,000 steps behind it (Down
// and Up of its first item, by turns), each followed by the events that
// paint it: one iteration is an undo and a redo.
void BM_WindowUndoRedo(benchmark::State& state)
{
    Window window(static_cast<std::size_t>(state.range(0)));
    window.Open();
    qm::EditorState& editor = window.form->state();
    editor.ShowMenu(12, false);
    for (int k = 0; k < 1000; ++k) {
        window.form->view().Select(qm::Control::ItemList, k % 2);
        if (k % 2 == 0)
            editor.MoveItemDown();
        else
            editor.MoveItemUp();
    }
    if (!editor.CanUndo())
        state.SkipWithError("no history");
    for (auto _ : state) {
        window.form->Undo1Click();
        QApplication::processEvents();
        window.form->Redo1Click();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_WindowUndoRedo)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The preview open at 960 x 672 (scale 1.5) on menu 12, a full menu of 12 items.
PreviewWindow* OpenPreview(Window& window, benchmark::State& state)
{
    window.Open();
    window.form->state().ShowMenu(12, false);
    window.form->MenuPreview1Click();
    PreviewWindow* preview = window.form->preview();
    preview->resize(qm::kScreenWidth * 3 / 2, qm::kScreenHeight * 3 / 2 + 40);
    QApplication::processEvents();
    if (preview->scene().picture.items().size() != qm::kItemSlots) {
        state.SkipWithError("the preview does not show 12 items");
        return nullptr;
    }
    return preview;
}

// A change reported and the picture made anew and painted: the texts looked
// up again, measured, laid out and drawn.
void BM_PreviewRedraw(benchmark::State& state)
{
    const auto keyCount = static_cast<std::size_t>(state.range(0));
    Window window(keyCount);
    PreviewWindow* preview = OpenPreview(window, state);
    if (preview == nullptr)
        return;
    SizeRatio ratio(state, "PreviewRedraw", keyCount);
    for (auto _ : state) {
        preview->refresh();
        preview->canvas()->repaint();
    }
    ratio.Report();
}
BENCHMARK(BM_PreviewRedraw)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// One step of a drag: the X and Y fields take a new position (their change
// handlers run), and the preview is painted.
void BM_PreviewDragStep(benchmark::State& state)
{
    const auto keyCount = static_cast<std::size_t>(state.range(0));
    Window window(keyCount);
    PreviewWindow* preview = OpenPreview(window, state);
    if (preview == nullptr)
        return;
    double x = 100;
    SizeRatio ratio(state, "PreviewDragStep", keyCount);
    for (auto _ : state) {
        window.form->PreviewItemDrag(x, 200);
        preview->canvas()->repaint();
        x = x < 500 ? x + 1 : 100;
    }
    ratio.Report();
}
BENCHMARK(BM_PreviewDragStep)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The demo's menu 12, built the game's way (rows at 0, 0, values and
// sliders), in the preview at 960 x 672 with Check all languages on: the
// menu laid out in the language shown and the four others at each redraw.
PreviewWindow* OpenGamePreview(Window& window, benchmark::State& state)
{
    window.Open();
    window.form->state().ShowMenu(12, false);
    window.form->MenuPreview1Click();
    PreviewWindow* preview = window.form->preview();
    preview->resize(qm::kScreenWidth * 3 / 2, qm::kScreenHeight * 3 / 2 + 40);
    preview->allLanguagesBox()->setChecked(true);
    QApplication::processEvents();
    if (preview->scene().picture.items().size() != 11 || preview->languages().Languages().size() != 4 ||
        preview->scene().picture.problemCount() == 0) {
        state.SkipWithError("the preview does not show menu 12 checked in four more languages");
        return nullptr;
    }
    return preview;
}

void BM_PreviewRedrawGameMenuInFiveLanguages(benchmark::State& state)
{
    Window window(BenchFiles::DemoInFiveLanguages().paths, "five-languages");
    PreviewWindow* preview = OpenGamePreview(window, state);
    if (preview == nullptr)
        return;
    for (auto _ : state) {
        preview->refresh();
        preview->canvas()->repaint();
    }
}
BENCHMARK(BM_PreviewRedrawGameMenuInFiveLanguages)->Unit(benchmark::kMicrosecond);

// A drag step of a row stored at 0, 0, whose rows below follow it.
void BM_PreviewDragStepGameMenuInFiveLanguages(benchmark::State& state)
{
    Window window(BenchFiles::DemoInFiveLanguages().paths, "five-languages");
    PreviewWindow* preview = OpenGamePreview(window, state);
    if (preview == nullptr)
        return;
    window.form->PreviewItemClick(1);
    double y = 99;
    for (auto _ : state) {
        window.form->PreviewItemDrag(160, y);
        preview->canvas()->repaint();
        y = y < 300 ? y + 1 : 99;
    }
}
BENCHMARK(BM_PreviewDragStepGameMenuInFiveLanguages)->Unit(benchmark::kMicrosecond);

// Opens and closes the drop-down list of cbItem once.
bool DropDownKeyList(QComboBox& list)
{
    list.showPopup();
    QApplication::processEvents();
    const bool shown = list.view()->isVisible();
    list.hidePopup();
    QApplication::processEvents();
    return shown;
}

// The first drop-down after File > Open, which measures every entry.
void BM_WindowKeyListFirstDropDown(benchmark::State& state)
{
    const auto keyCount = static_cast<std::size_t>(state.range(0));
    Window window(keyCount);
    auto* cbItem = window.form->findChild<QComboBox*>(QStringLiteral("cbItem"));
    SizeRatio ratio(state, "WindowKeyListFirstDropDown", keyCount);
    for (auto _ : state) {
        state.PauseTiming();
        ratio.Pause();
        window.Open(); // fresh entries: the width is measured again
        ratio.Resume();
        state.ResumeTiming();
        if (!DropDownKeyList(*cbItem))
            state.SkipWithError("the list did not open");
    }
    ratio.Report();
}
BENCHMARK(BM_WindowKeyListFirstDropDown)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Every later drop-down, with the width known.
void BM_WindowKeyListDropDownAgain(benchmark::State& state)
{
    Window window(static_cast<std::size_t>(state.range(0)));
    window.Open();
    auto* cbItem = window.form->findChild<QComboBox*>(QStringLiteral("cbItem"));
    DropDownKeyList(*cbItem);
    for (auto _ : state) {
        if (!DropDownKeyList(*cbItem))
            state.SkipWithError("the list did not open");
    }
}
BENCHMARK(BM_WindowKeyListDropDownAgain)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One keystroke in Find Text, shown: the field goes from one text to the
// next (the search runs on its change), and the list is painted.
struct Keystroke {
    const char* before;
    const char* after;
};
constexpr Keystroke kKeystrokes[] = {
    {"", "t"},                 // the first letter: nearly every row
    {"t", "te"},               // the next one
    {"text 009", "text 0099"}, // the last of two words
    {"t", ""},                 // the field emptied: every row
};

void BM_WindowFindTextKeystroke(benchmark::State& state)
{
    Window window(static_cast<std::size_t>(state.range(0)));
    window.Open();
    window.form->FindText1Click(); // the index is made here
    QApplication::processEvents();
    qm::FindTextWindow* find = window.form->findText();
    if (find == nullptr || !find->isVisible()) {
        state.SkipWithError("Find Text did not open");
        return;
    }
    const Keystroke& key = kKeystrokes[state.range(1)];
    const QString before = QString::fromLatin1(key.before);
    const QString after = QString::fromLatin1(key.after);
    for (auto _ : state) {
        state.PauseTiming();
        find->field()->setText(before);
        QApplication::processEvents();
        state.ResumeTiming();
        find->field()->setText(after);
        find->list()->viewport()->repaint();
    }
    state.SetLabel(std::string("\"") + key.before + "\" to \"" + key.after + "\"");
    state.counters["rows"] = find->model()->rowCount();
}
BENCHMARK(BM_WindowFindTextKeystroke)
    ->ArgsProduct({{100000, 1000000}, benchmark::CreateDenseRange(0, static_cast<int>(std::size(kKeystrokes)) - 1, 1)})
    ->Unit(benchmark::kMillisecond);

} // namespace
