// The editor's side of comparing with the original: which file is the
// original, the change list with the unsaved edits of the menu on screen,
// going to a change, and putting original values back.

#include "editor/EditorState.h"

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
    const FieldChange& first = lines.front();
    if (lines.size() == 1)
        return "Revert " + ChangePlace(first, shown, shown) + ": " + FieldName(first.field.kind);
    return "Revert " + ToDecimal(static_cast<std::uint64_t>(lines.size())) + " fields of " +
           MenuLabel(first.menu, TextKey::FromBytes(shown.data()));
}

} // namespace

void EditorState::CompareWithCommand()
{
    if (!filesOpen_ || !exe_) {
        view_.ShowMessage("Open an executable first: the original is compared with the open executable.");
        return;
    }
    const std::optional<std::string> chosen = view_.ChooseOriginal(FolderPart(exePath_));
    if (chosen)
        UseOriginal(*chosen);
}

void EditorState::UseOriginal(const std::string& path)
{
    if (!filesOpen_ || !exe_)
        throw FileError("Open an executable first: the original is compared with the open executable.");
    // Refused as a whole: the previous choice stays when this one does not fit.
    static_cast<void>(ReadOriginalTable(fs_, path, ExecutableSize(), settings_.menuOffset));
    chosenOriginal_ = path;
}

std::string EditorState::OriginalPath() const
{
    if (!filesOpen_)
        return {};
    return chosenOriginal_.empty() ? BackupPath(exePath_) : chosenOriginal_;
}

MenuTableBytes EditorState::ReadOriginal()
{
    const std::string path = OriginalPath();
    if (path.empty())
        throw FileError("No executable is open.");
    if (chosenOriginal_.empty() && fs_.Status(path).kind == FileKind::Missing)
        throw FileError(NoOriginalMessage(path));
    return ReadOriginalTable(fs_, path, ExecutableSize(), settings_.menuOffset);
}

MenuTableBytes EditorState::ReadExecutable()
{
    if (!filesOpen_ || !exe_)
        throw FileError("No executable is open.");
    return ReadMenuTable(*exe_, settings_.menuOffset);
}

MenuScreenRecord EditorState::RecordOnScreen() const
{
    MenuScreenRecord record;
    record.header = header_;
    record.items = slots_;
    const int keyLine = view_.Selection(Control::MenuKeyList);
    if (keyLine >= 0 && keyLine < static_cast<int>(table_.EntryCount()))
        record.header.textKey = table_.Entries()[static_cast<std::size_t>(keyLine)].key;
    if (const std::optional<std::int32_t> parent = TryParseInteger(view_.Text(Control::ParentMenuField)))
        record.header.parentMenu = static_cast<std::int8_t>(Low8(*parent));
    if (const std::optional<std::int32_t> unknown = TryParseInteger(view_.Text(Control::UnknownField)))
        record.header.unknownByte = static_cast<std::int8_t>(Low8(*unknown));
    return record;
}

ChangeReport EditorState::CompareWithOriginal()
{
    ChangeReport report;
    report.originalPath = OriginalPath();
    if (report.originalPath.empty()) {
        report.problem = "No executable is open.";
        return report;
    }
    try {
        const MenuTableBytes original = ReadOriginal();
        const MenuTableBytes file = ReadExecutable();
        const ScreenRecord screen{currentMenu_, RecordOnScreen().Encode()};
        const KeyText textOf = TextsForChangeLines();
        report.menus = ListChanges(original, file, screen, textOf);
    } catch (const FileError& error) {
        report.problem = error.what();
        report.menus.clear();
    }
    return report;
}

void EditorState::GoToChange(int menu, int slot)
{
    if (!filesOpen_ || menu < 0 || menu > kLastMenu)
        return;
    // The menu on screen is not shown again: that would drop its unsaved edits.
    if (menu != currentMenu_) {
        ShowMenu(menu, true);
        if (currentMenu_ != menu)
            return; // the user kept the edits of the menu on screen
    }
    if (slot >= 0 && slot < view_.EntryCount(Control::ItemList)) {
        view_.Select(Control::ItemList, slot);
        ItemListClicked();
    }
}

std::optional<std::pair<int, int>> EditorState::GoToNextChange(bool forward)
{
    if (!filesOpen_)
        return std::nullopt;
    const ChangeReport report = CompareWithOriginal();
    if (!report.Compared()) {
        view_.ShowMessage(report.problem);
        return std::nullopt;
    }
    // Each changed item once, and the header as slot -1, in list order.
    std::vector<std::pair<int, int>> spots;
    for (const ChangedMenu& menu : report.menus) {
        for (const ChangeLine& line : menu.lines) {
            const std::pair<int, int> spot{menu.menu, line.change.field.slot};
            if (spots.empty() || spots.back() != spot)
                spots.push_back(spot);
        }
    }
    if (spots.empty()) {
        view_.ShowMessage("There are no changes from the original " + Quoted(report.originalPath) + ".");
        return std::nullopt;
    }

    std::pair<int, int> here{currentMenu_, SelectedItem()};
    if (visitedChange_ && visitedChange_->first == currentMenu_ && visitedSelection_ == SelectedItem())
        here = *visitedChange_;
    std::pair<int, int> next;
    if (forward) {
        const auto after = std::upper_bound(spots.begin(), spots.end(), here);
        next = after == spots.end() ? spots.front() : *after;
    } else {
        const auto from = std::lower_bound(spots.begin(), spots.end(), here);
        next = from == spots.begin() ? spots.back() : *(from - 1);
    }
    GoToChange(next.first, next.second);
    if (currentMenu_ != next.first)
        return std::nullopt;
    visitedChange_ = next;
    visitedSelection_ = SelectedItem();
    return next;
}

void EditorState::RevertChanges(const std::vector<FieldChange>& lines)
{
    if (!filesOpen_ || lines.empty())
        return;
    const int menu = lines.front().menu;
    const bool oneMenu =
        std::all_of(lines.begin(), lines.end(), [menu](const FieldChange& c) { return c.menu == menu; });
    if (!oneMenu) {
        view_.ShowMessage("Revert puts back the lines of one menu at a time. Select lines of one menu only.");
        return;
    }
    const MenuTableBytes original = ReadOriginal();
    if (menu != currentMenu_) {
        ShowMenu(menu, true);
        if (currentMenu_ != menu)
            return;
    }
    const RecordBytes shown = RecordOnScreen().Encode();
    RecordBytes reverted = shown;
    for (const FieldChange& line : lines)
        CopyField(reverted, original[static_cast<std::size_t>(menu)], line.field);
    if (reverted == shown)
        return; // the screen holds the original's values already

    // Only what Revert changes is set: a header text that holds no number
    // stays as typed, unless its field is reverted.
    const MenuScreenRecord before = MenuScreenRecord::Decode(shown.data());
    const MenuScreenRecord after = MenuScreenRecord::Decode(reverted.data());
    MenuState next = MenuStateOnScreen();
    if (after.header.textKey != before.header.textKey) {
        next.titleKey = after.header.textKey;
        next.titleKeyLine = -1;
    }
    if (after.header.parentMenu != before.header.parentMenu)
        next.parentMenuText = ToDecimal(int{after.header.parentMenu});
    if (after.header.unknownByte != before.header.unknownByte)
        next.unknownText = ToDecimal(int{after.header.unknownByte});
    next.items = after.items;
    const auto listed =
        std::count_if(next.items.begin(), next.items.end(), [](const MenuItemRecord& item) { return item.IsListed(); });
    if (next.selectedItem < 0 || next.selectedItem >= listed)
        next.selectedItem = listed > 0 ? 0 : -1;
    ReplaceMenuOnScreen(next, RevertLabel(lines, shown));
}

} // namespace qm
