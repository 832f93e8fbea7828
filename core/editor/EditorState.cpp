#include "editor/EditorState.h"

#include "base/IntegerConversion.h"
#include "executable/MenuTableFile.h"
#include "executable/OffsetCheck.h"
#include "export/MenuExport.h"
#include "files/FileMessages.h"

#include <optional>
#include <vector>

namespace qm {
namespace {

// The menu command that chooses the GXT file, as the messages name it.
constexpr const char* kSelectTextFile = "Options > Select Text File...";

std::string CantSaveMessage(int n)
{
    return "Can't save menu " + ToDecimal(n) + "!\r\nMaybe you entered a wrong value.";
}

} // namespace

EditorState::EditorState(EditorView& view, FileSystem& fs) : view_(view), fs_(fs), table_(fs) {}

std::uint64_t EditorState::ExecutableSize()
{
    return exe_ ? exe_->Size() : 0;
}

// --- texts ---------------------------------------------------------------------

bool EditorState::TextTableReady() const
{
    return table_.Ready(settings_.gxtPath);
}

TextLookup EditorState::LookupTextByKey(const TextKey& key) const
{
    return table_.LookupByKey(key, TextTableReady());
}

std::string EditorState::LookupTextByIndex(std::int32_t index) const
{
    return table_.LookupByIndex(index, TextTableReady());
}

// --- window operations -------------------------------------------------------------

void EditorState::ClearDisplay()
{
    for (Control list : {Control::MenuList, Control::MenuKeyList, Control::ItemList, Control::ItemKeyList})
        view_.ClearEntries(list);
    view_.Select(Control::FunctionList, -1);
    for (Control caption : {Control::MenuGroup, Control::ItemGroup, Control::MenuText, Control::ItemText})
        view_.SetText(caption, {});
    for (Control field : {Control::ParentMenuField, Control::UnknownField, Control::ParameterField,
                          Control::TargetMenuField, Control::XField, Control::YField})
        view_.SetText(field, {});
    view_.Select(Control::AlignmentList, -1);
}

void EditorState::SetControlsEnabled(bool flag)
{
    const bool ready = flag && TextTableReady();
    view_.SetEnabled(Control::ResetMenuButton, flag);
    view_.SetEnabled(Control::SaveMenuButton, ready);
    for (Control c : {Control::MenuGroup, Control::MenuKeyList, Control::ParentMenuField, Control::UnknownField,
                      Control::ItemList, Control::ItemKeyList, Control::FunctionList, Control::ParameterField,
                      Control::TargetMenuField, Control::XField, Control::YField, Control::AlignmentList})
        view_.SetEnabled(c, flag);
    view_.SetEnabled(Control::DeleteButton, ready);
    EnableApply(false);
    view_.SetEnabled(Control::AddButton, ready);
    for (Control c : {Control::TargetGoButton, Control::UpButton, Control::DownButton, Control::ParentGoButton})
        view_.SetEnabled(c, flag);
}

void EditorState::SelectTextFile()
{
    const std::string preset = fs_.Exists(settings_.gxtPath) ? settings_.gxtPath : std::string();
    std::optional<std::string> chosen = view_.ChooseTextFile(preset);
    if (!chosen)
        return;
    settings_.gxtPath = std::move(*chosen);

    // The choice stands, but what is wrong with the file is said now rather
    // than at the next File > Open. Only its structure is read.
    LoadResult found;
    try {
        const std::unique_ptr<Progress> progress = view_.StartProgress();
        found = GxtTextTable::Inspect(fs_, settings_.gxtPath, *progress);
    } catch (const Cancelled&) {
        return;
    }
    switch (found.outcome) {
    case LoadOutcome::Loaded:
        return;
    case LoadOutcome::NoText:
        view_.ShowMessage(found.reason + " File > Open would open the executable without texts.");
        return;
    case LoadOutcome::Malformed:
        view_.ShowMessage(NotAGxtFile(settings_.gxtPath, found.reason) +
                          " File > Open cannot open the executable with it; choose the game's GXT file with " +
                          kSelectTextFile);
        return;
    }
}

// --- opening, showing and saving -------------------------------------------------------

void EditorState::OpenCommand()
{
    std::optional<std::string> chosen = view_.ChooseExecutable();
    if (!chosen)
        return;
    if (!ConfirmLeave())
        return;
    exePath_ = std::move(*chosen);
    OpenFiles();
}

void EditorState::DropFiles()
{
    table_.Release();
    exe_.reset();
    filesOpen_ = false;
    loadedGxtPath_.clear();
    loadedGxtId_.reset();
    textSearch_.reset();
    ++keyIndexGeneration_;
    chosenOriginal_.clear();
    visitedChange_.reset();
}

void EditorState::ReleaseFiles()
{
    if (filesOpen_)
        DropFiles();
}

void EditorState::AbandonOpen()
{
    DropFiles();
    ClearDisplay();
    SetControlsEnabled(false);
    exePath_.clear();
    changed_ = false;
    history_.Reset(MenuState{});
}

void EditorState::OpenFiles()
{
    if (exePath_.empty() || !fs_.Exists(exePath_))
        return;

    // A large or slow file may take a while; Cancel ends the open closed, without a message.
    std::unique_ptr<Progress> progress = view_.StartProgress();
    ClearDisplay();
    ReleaseFiles();
    changed_ = false;
    table_.Clear();
    ++keyIndexGeneration_;

    LoadResult loaded;
    try {
        loaded = table_.Load(settings_.gxtPath, *progress);
    } catch (const Cancelled&) {
        AbandonOpen();
        return;
    }
    switch (loaded.outcome) {
    case LoadOutcome::Loaded:
        TakeLoadedTexts();
        break;
    case LoadOutcome::NoText:
        settings_.gxtPath.clear();
        break;
    case LoadOutcome::Malformed: {
        // Not the texts of any game: the open ends with both files closed, and says why.
        std::string problem = NotAGxtFile(settings_.gxtPath, loaded.reason);
        AbandonOpen();
        throw FileError(problem + " The executable was not opened. Choose the game's GXT file with " + kSelectTextFile);
    }
    }

    std::vector<std::string> menuEntries;
    try {
        exe_ = fs_.Open(exePath_, OpenMode::ReadWriteDenyWrite);
        const std::uint64_t size = RequireWholeTable(*exe_, settings_.menuOffset);
        filesOpen_ = true;
        ReportProgress(*progress, 0, kTableSize);
        // The whole table in one read: the headers fill the menu list, and
        // all of it tells whether the offset fits the file.
        const MenuTableRecords records = DecodeMenuTable(ReadMenuTable(*exe_, settings_.menuOffset));
        for (int n = 0; n < kMenuCount; ++n)
            menuEntries.push_back(MenuListEntry(n, records[static_cast<std::size_t>(n)].header));
        progress.reset();
        view_.SetEntries(Control::MenuList, menuEntries);
        ShowMenu(29, false);
        const std::string warning = OffsetWarning(size, settings_.menuOffset, records);
        if (!warning.empty())
            view_.ShowMessage(warning);
    } catch (const Cancelled&) {
        AbandonOpen();
    } catch (...) {
        AbandonOpen();
        throw;
    }
}

void EditorState::TakeLoadedTexts()
{
    // The key lists read the names from the key index itself; what Find Text
    // found in the texts before no longer holds.
    view_.SetKeyEntries(Control::MenuKeyList, table_.Keys());
    view_.SetKeyEntries(Control::ItemKeyList, table_.Keys());
    textSearch_.reset();
    ++keyIndexGeneration_;
    loadedGxtPath_.clear();
    loadedGxtId_.reset();
    const FileStatus gxt = fs_.Status(settings_.gxtPath);
    if (gxt.kind == FileKind::Regular) {
        loadedGxtPath_ = settings_.gxtPath;
        loadedGxtId_ = gxt.id;
    }
}

void EditorState::CloseFiles()
{
    if (!filesOpen_ || !ConfirmLeave())
        return;
    AbandonOpen();
}

KeyText EditorState::TextsForChangeLines() const
{
    const bool texts = TextTableReady();
    return [this, texts](const TextKey& key) {
        if (!texts)
            return std::string();
        TextLookup found = table_.LookupByKey(key, true);
        return found.index >= 0 ? std::move(found.text) : std::string();
    };
}

bool EditorState::OfferToSave()
{
    if (!HasUnsavedEdits())
        return true;
    if (!view_.AskYesNo("Save changes?",
                        "Would you like to save the changes made to menu " + ToDecimal(currentMenu_) + "?"))
        return true;
    // Yes keeps the edits: unless they reach the file, the user stays with them.
    return SaveMenuOnScreen();
}

bool EditorState::SaveMenuOnScreen()
{
    // The item fields typed but not applied are part of what the user wants saved.
    if (itemEditsPending_ && SelectedItem() >= 0) {
        ApplyItem();
        if (itemEditsPending_)
            return false; // a field holds no number; the message said so
    }
    return SaveMenu(currentMenu_) == SaveResult::Written;
}

void EditorState::ShowMenu(int n, bool askSave)
{
    if (ShowRecord(n, askSave))
        history_.Reset(MenuStateOnScreen());
}

bool EditorState::ShowRecord(int n, bool askSave)
{
    if (n < 0 || n > kLastMenu || !exe_)
        return false;

    // The record is read before anything on screen changes, so a failed save
    // from the question or a read error leaves the menu shown and its edits
    // as they were; the menu list then selects that menu again, since the
    // user's click moved it, and Save Menu writes the record of its selection.
    RecordBytes bytes{};
    try {
        if (askSave && !OfferToSave()) {
            view_.Select(Control::MenuList, currentMenu_);
            return false;
        }
        bytes = ReadRecordBytes(*exe_, settings_.menuOffset, n);
    } catch (...) {
        view_.Select(Control::MenuList, currentMenu_);
        throw;
    }
    const MenuScreenRecord record = MenuScreenRecord::Decode(bytes.data());

    changed_ = false;
    currentMenu_ = n;
    view_.SetText(Control::MenuGroup, " Menu " + ToDecimal(n) + " of " + ToDecimal(kLastMenu) + " ");
    SetControlsEnabled(true);
    view_.Select(Control::MenuList, n);

    header_ = record.header;
    shownBytes_ = bytes;
    view_.ReplaceEntry(Control::MenuList, n, MenuListEntry(n, header_));
    const TextLookup title = LookupTextByKey(header_.textKey);
    view_.SetText(Control::MenuText, title.text);
    view_.Select(Control::MenuKeyList, title.index);

    view_.ClearEntries(Control::ItemList);
    slots_ = record.items;
    for (const MenuItemRecord& slot : slots_) {
        if (slot.IsListed())
            view_.AppendEntry(Control::ItemList, slot.textKey.Name());
    }
    ShowItem(0);

    view_.SetText(Control::ParentMenuField, ToDecimal(int{header_.parentMenu}));
    view_.SetText(Control::UnknownField, ToDecimal(int{header_.unknownByte}));
    return true;
}

void EditorState::ShowItem(int i)
{
    if (i < 0 || i >= kItemSlots)
        return;
    shownSlot_ = i;
    const MenuItemRecord& slot = slots_[static_cast<std::size_t>(i)];

    view_.SetText(Control::ItemGroup, " Menu Item " + ToDecimal(i + 1) + " ");
    const TextLookup text = LookupTextByKey(slot.textKey);
    view_.SetText(Control::ItemText, text.text);
    view_.Select(Control::ItemKeyList, text.index);
    view_.Select(Control::ItemList, i);

    view_.Select(Control::FunctionList, slot.function < kFunctionCount ? int{slot.function} : -1);
    view_.SetText(Control::ParameterField, ToDecimal(unsigned{slot.parameter}));
    view_.SetText(Control::TargetMenuField, ToDecimal(unsigned{slot.targetMenu}));
    view_.SetText(Control::XField, ToDecimal(unsigned{slot.x}));
    view_.SetText(Control::YField, ToDecimal(unsigned{slot.y}));
    view_.Select(Control::AlignmentList, slot.alignment < kAlignmentCount ? int{slot.alignment} : -1);

    EnableApply(false);
}

SaveResult EditorState::SaveMenu(int n)
{
    if (n < 0 || n > kLastMenu || !exe_)
        return SaveResult::WrongValue;
    // Header edits become a step, so that an undo after the save reaches the state before them.
    const bool onScreen = n == currentMenu_;
    if (onScreen)
        BeginStep();

    // The header fields are taken one after the other; a failure keeps what
    // was already taken in the header copy until the next ShowMenu.
    const int keyIndex = view_.Selection(Control::MenuKeyList);
    if (keyIndex < 0 || keyIndex >= static_cast<int>(table_.EntryCount())) {
        view_.ShowMessage(CantSaveMessage(n));
        return SaveResult::WrongValue;
    }
    header_.textKey = table_.Entries()[static_cast<std::size_t>(keyIndex)].key;

    const std::optional<std::int32_t> parent = TryParseInteger(view_.Text(Control::ParentMenuField));
    if (!parent) {
        view_.ShowMessage(CantSaveMessage(n));
        return SaveResult::WrongValue;
    }
    header_.parentMenu = static_cast<std::int8_t>(Low8(*parent));

    const std::optional<std::int32_t> unknown = TryParseInteger(view_.Text(Control::UnknownField));
    if (!unknown) {
        view_.ShowMessage(CantSaveMessage(n));
        return SaveResult::WrongValue;
    }
    header_.unknownByte = static_cast<std::int8_t>(Low8(*unknown));

    MenuScreenRecord record;
    record.header = header_;
    record.items = slots_;
    const RecordBytes bytes = record.Encode();
    // The record on screen must still hold what it was shown from, unless
    // the user wants another program's change overwritten. (A menu list that
    // points at another record writes over whatever that record holds.)
    std::optional<RecordBytes> expected;
    if (n == currentMenu_)
        expected = shownBytes_;
    try {
        RecordWriteResult result = WriteRecordChecked(fs_, *exe_, settings_.menuOffset, n, expected, bytes);
        while (result.outcome == RecordWriteOutcome::ChangedOnDisk) {
            if (!view_.AskOverwriteChangedMenu(n))
                return SaveResult::Declined;
            result = WriteRecordChecked(fs_, *exe_, settings_.menuOffset, n, result.onDisk, bytes);
        }
    } catch (const RecordWriteError& error) {
        // Whatever the failed attempt left in the record is this editor's
        // doing, not another program's: a retry compares with that. When it
        // is not known, a retry asks before it overwrites.
        if (n == currentMenu_ && error.Left())
            shownBytes_ = *error.Left();
        throw;
    }

    // The menu is shown as read back; the history stays, with the clean mark
    // here. Another menu saved from the menu list is shown afresh.
    changed_ = false;
    if (onScreen)
        history_.MarkSaved(MenuStateOnScreen());
    if (ShowRecord(n, false)) {
        if (onScreen)
            history_.MarkSaved(MenuStateOnScreen());
        else
            history_.Reset(MenuStateOnScreen());
    }
    return SaveResult::Written;
}

// --- window events -------------------------------------------------------------------

void EditorState::MenuListClicked()
{
    ShowMenu(view_.Selection(Control::MenuList), true);
}

void EditorState::ResetMenu()
{
    ShowMenu(view_.Selection(Control::MenuList), false);
}

void EditorState::SaveSelectedMenu()
{
    SaveMenu(view_.Selection(Control::MenuList));
}

void EditorState::MenuKeyChosen()
{
    changed_ = true;
    view_.SetText(Control::MenuText, LookupTextByIndex(view_.Selection(Control::MenuKeyList)));
}

void EditorState::HeaderKeyPressed()
{
    changed_ = true;
}

void EditorState::ItemListClicked()
{
    EnableApply(false);
    ShowItem(view_.Selection(Control::ItemList));
}

void EditorState::ItemKeyChosen()
{
    view_.SetText(Control::ItemText, LookupTextByIndex(view_.Selection(Control::ItemKeyList)));
    UpdateApply();
}

void EditorState::ItemFieldChanged()
{
    UpdateApply();
}

void EditorState::UpdateApply()
{
    EnableApply(TextTableReady());
}

void EditorState::EnableApply(bool enabled)
{
    view_.SetEnabled(Control::ApplyButton, enabled);
    itemEditsPending_ = enabled;
}

// --- leaving the menu on screen ----------------------------------------------------------

bool EditorState::HasUnsavedEdits() const
{
    return filesOpen_ && (changed_ || itemEditsPending_);
}

bool EditorState::ConfirmLeave()
{
    if (!HasUnsavedEdits())
        return true;
    switch (view_.AskSaveChanges(currentMenu_)) {
    case SaveChangesAnswer::Discard:
        return true;
    case SaveChangesAnswer::Cancel:
        return false;
    case SaveChangesAnswer::Save:
        break;
    }
    return SaveMenuOnScreen();
}

// --- export and offset -------------------------------------------------------------------

void EditorState::ExportText()
{
    if (!TextTableReady() || !fs_.Exists(exePath_) || !filesOpen_ || !exe_)
        return;
    const std::optional<std::string> target = view_.ChooseExportFile();
    if (!target)
        return;
    CheckExportTarget(*target);

    ExportInput input;
    input.exePath = exePath_;
    input.gxtPath = settings_.gxtPath;
    input.menuOffset = settings_.menuOffset;
    input.textOf = [this](const TextKey& key) { return LookupTextByKey(key).text; };
    const std::string text = BuildMenuExport(*exe_, input);
    fs_.ReplaceFile(*target, text);
}

void EditorState::CheckExportTarget(const std::string& target)
{
    const FileStatus status = fs_.Status(target);
    if (status.kind == FileKind::Missing)
        return;
    // The file read is named when the target names it otherwise (a link, another spelling).
    const auto refuse = [&target](const std::string& what, const std::string& path) {
        return FileError("Cannot write the text to " + Quoted(target) + ": it is " + what +
                         (path == target ? std::string() : " " + Quoted(path)) +
                         "; the export would replace it. Nothing was written. Choose another file name.");
    };
    if (status.id == exe_->Identity() || SameFile(fs_, target, exePath_))
        throw refuse("the open executable", exePath_);
    if ((loadedGxtId_ && status.id == *loadedGxtId_) || SameFile(fs_, target, settings_.gxtPath))
        throw refuse("the GXT file in use", loadedGxtPath_.empty() ? settings_.gxtPath : loadedGxtPath_);
}

void EditorState::ChangeOffset()
{
    // A file whose size cannot be read is a file error, reported as such
    // before the prompt: only an answer that is no number is a wrong value.
    std::string sizeNote;
    if (fs_.Exists(exePath_) && filesOpen_)
        sizeNote = "\r\n   (Size of actual file: " + ToDecimal(ExecutableSize()) + " bytes)";
    const std::string defaultAnswer = ToDecimal(std::uint64_t{settings_.menuOffset});
    std::string prompt = "Enter the decimal offset of menu data in gta-vc.exe:" + sizeNote + "\r\n\r\nDefault:";
    for (const ExecutableVersion& version : KnownVersions()) {
        prompt += "\r\n   " + std::string(version.name) + ":  " + ToDecimal(std::uint64_t{version.menuOffset}) +
                  "  (size: " + ToDecimal(version.fileSize) + " bytes)";
    }
    prompt +=
        "\r\nIf none of this offsets works for you, see readme."
        "\r\n\r\nWarning! All unsaved changes will be lost!";
    const std::string answer = view_.InputBox("Change Offset", prompt, defaultAnswer);
    const std::optional<std::int32_t> typed = TryParseInteger(answer);
    if (!typed) {
        view_.ShowMessage(kWrongValue);
        return;
    }
    const auto offset = static_cast<std::uint32_t>(*typed);
    if (offset == settings_.menuOffset)
        return;
    if (filesOpen_ && !ConfirmLeave())
        return;
    settings_.menuOffset = offset;
    if (filesOpen_)
        AbandonOpen();
}

} // namespace qm
