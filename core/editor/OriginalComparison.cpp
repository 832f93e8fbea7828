/*
 * Reads the menu table of a second executable and sets it against the open one. Tables of the
 * original come through TableOf, which keeps the last one read. CompareWithOriginal combines that
 * table, the open file's table and the record on screen into a report, and GoToNextChange steps
 * through the places the report names. RevertChanges works the other way: it copies single fields
 * of the original over the record on screen and hands the result to ReplaceMenuOnScreen. A
 * FileError leaves ReadOriginal and RevertChanges as an exception, while CompareWithOriginal turns
 * it into the report's problem text.
 */
#include "editor/OriginalComparison.h"

#include "base/IntegerConversion.h"
#include "executable/ExecutableBackup.h"
#include "executable/MenuTableFile.h"
#include "executable/OriginalExecutable.h"
#include "files/FileMessages.h"
#include "files/FilePath.h"

#include <algorithm>

namespace qm {
namespace {

[[nodiscard]] std::string NoOriginalMessage(const std::string& backupPath)
{
    return "There is no original to compare with yet. The backup copy " + Quoted(backupPath) +
           " is made at the first Save Menu; to compare with a clean copy of the game now, choose it with "
           "File > Compare With...";
}

// "Revert Menu 07 QCONTROL, item 3 (QFRRET): Target Menu", or the number of fields.
[[nodiscard]] std::string RevertLabel(const std::vector<FieldChange>& lines, const RecordBytes& shown)
{
    // Needs at least one line; RevertChanges returns early on an empty list.
    const FieldChange& first = lines.front();
    if (lines.size() == 1)
        return "Revert " + ChangePlace(first, shown, shown) + ": " + FieldName(first.field.kind);
    return "Revert " + ToDecimal(static_cast<std::uint64_t>(lines.size())) + " fields of " +
           MenuLabel(first.menu, TextKey::FromBytes(shown.data()));
}

} // namespace

void OriginalComparison::CompareWithCommand()
{
    if (!session_.FilesOpen() || !session_.HasExecutable()) {
        controls_.ShowMessage("Open an executable first: the original is compared with the open executable.");
        return;
    }
    const std::optional<std::string> chosen = choosers_.ChooseOriginal(FolderPart(session_.ExePath()));
    if (chosen)
        UseOriginal(*chosen);
}

void OriginalComparison::UseOriginal(const std::string& path)
{
    if (!session_.FilesOpen() || !session_.HasExecutable())
        throw FileError("Open an executable first: the original is compared with the open executable.");
    // Refused as a whole: the previous choice stays when this one does not fit.
    static_cast<void>(TableOf(path));
    // Reached only when TableOf did not throw; the table it read is kept for the next comparison.
    chosen_ = path;
}

void OriginalComparison::Forget()
{
    // visitedSelection_ can stay as it is, since it is read only while visitedChange_ holds a
    // value.
    chosen_.clear();
    kept_.reset();
    visitedChange_.reset();
}

std::string OriginalComparison::OriginalPath() const
{
    if (!session_.FilesOpen())
        return {};
    return chosen_.empty() ? BackupPath(session_.ExePath()) : chosen_;
}

MenuTableBytes OriginalComparison::ReadOriginal()
{
    const std::string path = OriginalPath();
    if (path.empty())
        throw FileError("No executable is open.");
    // Only the backup gets this message, as it may simply not exist yet; a chosen file that has
    // gone missing is left to TableOf.
    if (chosen_.empty() && session_.Files().Status(path).kind == FileKind::Missing)
        throw FileError(NoOriginalMessage(path));
    return TableOf(path);
}

MenuTableBytes OriginalComparison::TableOf(const std::string& path)
{
    FileSystem& fs = session_.Files();
    // Taken before the read: if the file changes in between, the kept status is the older one and
    // the next call reads again.
    const FileStatus status = fs.Status(path);
    const std::uint64_t exeSize = session_.ExecutableSize();
    const std::uint32_t offset = session_.MenuOffset();
    // Read again only when the file, or what it is compared with, is another.
    if (kept_ && kept_->path == path && kept_->exeSize == exeSize && kept_->offset == offset &&
        SameFileState(kept_->status, status))
        return kept_->table;
    // Dropped before the read, so a throw leaves nothing kept. After a refused choice the previous
    // original is just read once more.
    kept_.reset();
    MenuTableBytes table = ReadOriginalTable(fs, path, exeSize, offset);
    kept_ = KeptTable{path, status, exeSize, offset, table};
    return table;
}

ChangeReport OriginalComparison::CompareWithOriginal()
{
    ChangeReport report;
    report.originalPath = OriginalPath();
    if (report.originalPath.empty()) {
        report.problem = "No executable is open.";
        return report;
    }
    try {
        const MenuTableBytes original = ReadOriginal();
        const MenuTableBytes file = session_.ReadTable();
        // The record comes from the screen, not from the file, so unsaved edits of the current
        // menu count in the comparison.
        const ScreenRecord screen{screen_.CurrentMenu(), screen_.RecordOnScreen().Encode()};
        const KeyText textOf = session_.TextsForChangeLines();
        report.menus = ListChanges(original, file, screen, textOf);
    } catch (const FileError& error) {
        report.problem = error.what();
        report.menus.clear();
    }
    return report;
}

bool OriginalComparison::ShowMenuOfChange(int menu)
{
    // The menu on screen is not shown again: that would drop its unsaved edits.
    if (menu != screen_.CurrentMenu())
        screen_.ShowMenu(menu, true);
    return screen_.CurrentMenu() == menu; // otherwise the user kept the edits of the menu on screen
}

void OriginalComparison::GoToChange(int menu, int slot)
{
    if (!session_.FilesOpen() || menu < 0 || menu > kLastMenu)
        return;
    if (!ShowMenuOfChange(menu))
        return;
    // Slot -1, or one beyond the listed items, leaves the menu shown with its selection as it is.
    if (slot >= 0 && slot < controls_.EntryCount(Control::ItemList)) {
        controls_.Select(Control::ItemList, slot);
        screen_.ItemListClicked();
    }
}

std::optional<std::pair<int, int>> OriginalComparison::GoToNextChange(bool forward)
{
    if (!session_.FilesOpen())
        return std::nullopt;
    const ChangeReport report = CompareWithOriginal();
    if (!report.Compared()) {
        controls_.ShowMessage(report.problem);
        return std::nullopt;
    }
    // Each changed item once, and the header as slot -1, in list order.
    std::vector<std::pair<int, int>> spots;
    // The binary searches below need the spots ascending by menu, then slot, with the header's -1
    // ahead of slot 0. That order, and the dropping of repeats by looking at the last spot only,
    // rests on the order of the report's lines.
    for (const ChangedMenu& menu : report.menus) {
        for (const ChangeLine& line : menu.lines) {
            const std::pair<int, int> spot{menu.menu, line.change.field.slot};
            if (spots.empty() || spots.back() != spot)
                spots.push_back(spot);
        }
    }
    if (spots.empty()) {
        controls_.ShowMessage("There are no changes from the original " + Quoted(report.originalPath) + ".");
        return std::nullopt;
    }

    // The selection alone can't stand for a header. After a visit to (7, -1) item 0 may be
    // selected; starting from (7, 0), going forward would skip a change in item 0 and going back
    // would find (7, -1) again. While menu and selection are unchanged, the visited spot is used
    // instead.
    std::pair<int, int> here{screen_.CurrentMenu(), screen_.SelectedItem()};
    if (visitedChange_ && visitedChange_->first == screen_.CurrentMenu() && visitedSelection_ == screen_.SelectedItem())
        here = *visitedChange_;
    std::pair<int, int> next;
    if (forward) {
        // The first spot after here: with (2, -1), (2, 3), (7, 0), going on from (2, 3) gives (7,
        // 0), and from (7, 0) wraps to (2, -1).
        const auto after = std::upper_bound(spots.begin(), spots.end(), here);
        next = after == spots.end() ? spots.front() : *after;
    } else {
        // The first spot not before here, so the one ahead of it is strictly earlier: from (2, 3)
        // that is (2, -1), and from (2, -1) it wraps to (7, 0).
        const auto from = std::lower_bound(spots.begin(), spots.end(), here);
        next = from == spots.begin() ? spots.back() : *(from - 1);
    }
    GoToChange(next.first, next.second);
    // The user may have stayed on the menu on screen; the last visited spot then remains.
    if (screen_.CurrentMenu() != next.first)
        return std::nullopt;
    visitedChange_ = next;
    visitedSelection_ = screen_.SelectedItem();
    return next;
}

void OriginalComparison::RevertChanges(const std::vector<FieldChange>& lines)
{
    if (!session_.FilesOpen() || lines.empty())
        return;
    const int menu = lines.front().menu;
    const bool oneMenu =
        std::all_of(lines.begin(), lines.end(), [menu](const FieldChange& c) { return c.menu == menu; });
    if (!oneMenu) {
        controls_.ShowMessage("Revert puts back the lines of one menu at a time. Select lines of one menu only.");
        return;
    }
    // Read before the menu is shown, so an original that can't be read throws before the screen
    // changes or a question is asked.
    const MenuTableBytes original = ReadOriginal();
    if (!ShowMenuOfChange(menu))
        return;
    // Taken once the right menu is on screen. Starting from this record keeps the unsaved edits in
    // fields that are not reverted.
    const RecordBytes shown = screen_.RecordOnScreen().Encode();
    RecordBytes reverted = shown;
    for (const FieldChange& line : lines)
        CopyField(reverted, original[static_cast<std::size_t>(menu)], line.field);
    if (reverted == shown)
        return; // the screen holds the original's values already

    // Only what Revert changes is set: a header text that holds no number
    // stays as typed, unless its field is reverted.
    const MenuScreenRecord before = MenuScreenRecord::Decode(shown.data());
    const MenuScreenRecord after = MenuScreenRecord::Decode(reverted.data());
    MenuState next = screen_.MenuStateOnScreen();
    if (after.header.textKey != before.header.textKey) {
        next.titleKey = after.header.textKey;
        // The old line belongs to the old key, so the line is looked up again.
        next.titleKeyLine = -1;
    }
    if (after.header.parentMenu != before.header.parentMenu)
        next.parentMenuText = ToDecimal(int{after.header.parentMenu});
    if (after.header.unknownByte != before.header.unknownByte)
        next.unknownText = ToDecimal(int{after.header.unknownByte});
    next.items = after.items;
    const auto listed =
        std::count_if(next.items.begin(), next.items.end(), [](const MenuItemRecord& item) { return item.IsListed(); });
    // Reverting can shorten the list: with item 4 selected and only four items left listed, 4 >= 4
    // moves the selection to 0, or to -1 when none is listed.
    if (next.selectedItem < 0 || next.selectedItem >= listed)
        next.selectedItem = listed > 0 ? 0 : -1;
    // The label is made from the record before the revert, so it names the menu by the title key
    // it had then.
    screen_.ReplaceMenuOnScreen(next, RevertLabel(lines, shown));
}

} // namespace qm
