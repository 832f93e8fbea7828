#include "editor/MenuScreen.h"

#include "base/IntegerConversion.h"
#include "executable/MenuTableFile.h"

#include <optional>

namespace qm {
namespace {

// The step that holds header edits no other step took in.
constexpr const char* kHeaderEdits = "Edit menu header";

std::string CantSaveMessage(int n)
{
    return "Can't save menu " + ToDecimal(n) + "!\r\nMaybe you entered a wrong value.";
}

} // namespace

// --- the value -----------------------------------------------------------------------

TextKey MenuScreen::TitleKeyOnScreen() const
{
    return value_.menu.titleKeyLine >= 0 ? value_.menu.titleKey : header_.textKey;
}

std::optional<ItemPosition> MenuScreen::TypedPosition() const
{
    const std::optional<std::int32_t> x = TryParseInteger(value_.fields.x);
    const std::optional<std::int32_t> y = TryParseInteger(value_.fields.y);
    if (!x || !y)
        return std::nullopt;
    return ItemPosition{Low16(*x), Low16(*y)};
}

MenuScreenRecord MenuScreen::RecordOnScreen() const
{
    MenuScreenRecord record;
    record.header = ParseHeader(value_.menu).Or(header_);
    record.items = value_.menu.items;
    return record;
}

// --- the window's controls ---------------------------------------------------------------

void MenuScreen::ClearDisplay()
{
    for (Control list : {Control::MenuList, Control::MenuKeyList, Control::ItemList, Control::ItemKeyList})
        controls_.ClearEntries(list);
    controls_.Select(Control::FunctionList, -1);
    for (Control caption : {Control::MenuGroup, Control::ItemGroup, Control::MenuText, Control::ItemText})
        controls_.SetText(caption, {});
    for (Control field : {Control::ParentMenuField, Control::UnknownField, Control::ParameterField,
                          Control::TargetMenuField, Control::XField, Control::YField})
        controls_.SetText(field, {});
    controls_.Select(Control::AlignmentList, -1);
    // The value shows as empty too; the copy of the slots stays until a menu is shown.
    value_.menu.titleKeyLine = -1;
    value_.menu.parentMenuText.clear();
    value_.menu.unknownText.clear();
    value_.menu.selectedItem = -1;
    value_.fields = ItemFields{};
}

void MenuScreen::SetControlsEnabled(bool flag)
{
    const bool ready = flag && session_.TextTableReady();
    editingWithTexts_ = ready;
    controls_.SetEnabled(Control::ResetMenuButton, flag);
    controls_.SetEnabled(Control::SaveMenuButton, ready);
    for (Control c : {Control::MenuGroup, Control::MenuKeyList, Control::ParentMenuField, Control::UnknownField,
                      Control::ItemList, Control::ItemKeyList, Control::FunctionList, Control::ParameterField,
                      Control::TargetMenuField, Control::XField, Control::YField, Control::AlignmentList})
        controls_.SetEnabled(c, flag);
    controls_.SetEnabled(Control::DeleteButton, ready);
    EnableApply(false);
    controls_.SetEnabled(Control::AddButton, ready);
    for (Control c : {Control::TargetGoButton, Control::UpButton, Control::DownButton, Control::ParentGoButton})
        controls_.SetEnabled(c, flag);
}

void MenuScreen::ControlEdited(Control control)
{
    MenuState& menu = value_.menu;
    ItemFields& fields = value_.fields;
    switch (control) {
    case Control::MenuKeyList: {
        const int line = controls_.Selection(Control::MenuKeyList);
        const std::optional<TextKey> key = session_.KeyAtLine(line);
        menu.titleKeyLine = key ? line : -1;
        menu.titleKey = key ? *key : header_.textKey;
        break;
    }
    case Control::ParentMenuField:
        menu.parentMenuText = controls_.Text(control);
        break;
    case Control::UnknownField:
        menu.unknownText = controls_.Text(control);
        break;
    case Control::ItemList:
        menu.selectedItem = controls_.Selection(Control::ItemList);
        break;
    case Control::ItemKeyList: {
        const int line = controls_.Selection(Control::ItemKeyList);
        const std::optional<TextKey> key = session_.KeyAtLine(line);
        fields.keyLine = key ? line : -1;
        if (key)
            fields.key = *key;
        break;
    }
    case Control::FunctionList:
        fields.function = controls_.Selection(control);
        break;
    case Control::AlignmentList:
        fields.alignment = controls_.Selection(control);
        break;
    case Control::ParameterField:
        fields.parameter = controls_.Text(control);
        break;
    case Control::TargetMenuField:
        fields.targetMenu = controls_.Text(control);
        break;
    case Control::XField:
        fields.x = controls_.Text(control);
        break;
    case Control::YField:
        fields.y = controls_.Text(control);
        break;
    default:
        break;
    }
}

void MenuScreen::SetPositionFields(const std::string& x, const std::string& y)
{
    controls_.SetText(Control::XField, x);
    controls_.SetText(Control::YField, y);
    value_.fields.x = x;
    value_.fields.y = y;
}

// --- showing and saving --------------------------------------------------------------------

void MenuScreen::ShowMenu(int n, bool askSave)
{
    if (ShowRecord(n, askSave))
        history_.Reset(value_.menu);
}

bool MenuScreen::ShowRecord(int n, bool askSave)
{
    if (n < 0 || n > kLastMenu || !session_.HasExecutable())
        return false;

    // The record is read before anything on screen changes, so a failed save
    // from the question or a read error leaves the menu shown and its edits
    // as they were; the menu list then selects that menu again, since the
    // user's click moved it, and Save Menu writes the record of its selection.
    RecordBytes bytes{};
    try {
        if (askSave && !OfferToSave()) {
            controls_.Select(Control::MenuList, currentMenu_);
            return false;
        }
        bytes = ReadRecordBytes(session_.Executable(), session_.MenuOffset(), n);
    } catch (...) {
        controls_.Select(Control::MenuList, currentMenu_);
        throw;
    }
    const MenuScreenRecord record = MenuScreenRecord::Decode(bytes.data());

    changed_ = false;
    currentMenu_ = n;
    controls_.SetText(Control::MenuGroup, " Menu " + ToDecimal(n) + " of " + ToDecimal(kLastMenu) + " ");
    SetControlsEnabled(true);
    controls_.Select(Control::MenuList, n);

    header_ = record.header;
    shownBytes_ = bytes;
    controls_.ReplaceEntry(Control::MenuList, n, MenuListEntry(n, header_));
    value_.menu = MenuState::FromRecord(record);
    ShowTitle(header_.textKey, -1);

    FillItemList();
    ShowItem(0);

    ShowHeaderTexts(value_.menu.parentMenuText, value_.menu.unknownText);
    return true;
}

void MenuScreen::ShowHeaderTexts(std::string parent, std::string unknown)
{
    // The window reports what it shows as it is set (hence the copies): the
    // value holds these texts once both fields do.
    controls_.SetText(Control::ParentMenuField, parent);
    controls_.SetText(Control::UnknownField, unknown);
    value_.menu.parentMenuText = std::move(parent);
    value_.menu.unknownText = std::move(unknown);
}

void MenuScreen::ShowTitle(const TextKey& title, int line)
{
    if (line >= 0 && session_.KeyAtLine(line) == title) {
        controls_.Select(Control::MenuKeyList, line);
        controls_.SetText(Control::MenuText, session_.LookupTextByIndex(line));
    } else {
        const TextLookup found = session_.LookupTextByKey(title);
        line = found.index;
        controls_.Select(Control::MenuKeyList, line);
        controls_.SetText(Control::MenuText, found.text);
    }
    value_.menu.titleKey = title;
    value_.menu.titleKeyLine = line;
}

int MenuScreen::ShowItemKey(const TextKey& key)
{
    const TextLookup found = session_.LookupTextByKey(key);
    controls_.SetText(Control::ItemText, found.text);
    controls_.Select(Control::ItemKeyList, found.index);
    return found.index;
}

void MenuScreen::FillItemList()
{
    controls_.ClearEntries(Control::ItemList);
    for (const MenuItemRecord& slot : value_.menu.items) {
        if (slot.IsListed())
            controls_.AppendEntry(Control::ItemList, slot.textKey.Name());
    }
    value_.menu.selectedItem = -1;
}

void MenuScreen::SelectItemRow(int p)
{
    controls_.Select(Control::ItemList, p);
    value_.menu.selectedItem = p >= 0 && p < controls_.EntryCount(Control::ItemList) ? p : -1;
}

void MenuScreen::ShowItem(int i)
{
    if (i < 0 || i >= kItemSlots)
        return;
    value_.fieldsSlot = i;
    const MenuItemRecord slot = value_.menu.items[static_cast<std::size_t>(i)];

    controls_.SetText(Control::ItemGroup, " Menu Item " + ToDecimal(i + 1) + " ");
    const int keyLine = ShowItemKey(slot.textKey);
    SelectItemRow(i);

    ShowItemFields(ItemFields::Of(slot, keyLine));
    EnableApply(false);
}

void MenuScreen::ShowItemFields(const ItemFields& fields)
{
    // Setting the number fields raises their change events (Apply enabling),
    // as typing would; the value holds these fields once they are all set.
    controls_.Select(Control::FunctionList, fields.function);
    controls_.SetText(Control::ParameterField, fields.parameter);
    controls_.SetText(Control::TargetMenuField, fields.targetMenu);
    controls_.SetText(Control::XField, fields.x);
    controls_.SetText(Control::YField, fields.y);
    controls_.Select(Control::AlignmentList, fields.alignment);
    value_.fields = fields;
}

SaveResult MenuScreen::SaveMenu(int n)
{
    if (n < 0 || n > kLastMenu || !session_.HasExecutable())
        return SaveResult::WrongValue;
    if (session_.ReadOnly())
        throw FileError("Menu " + ToDecimal(n) + " was not saved: " + session_.OpenedReadOnly());
    // Header edits become a step, so that an undo after the save reaches the state before them.
    const bool onScreen = n == currentMenu_;
    if (onScreen)
        BeginStep();

    // The header fields are taken one after the other; a failure keeps what
    // was already taken in the header copy until the next ShowMenu.
    const HeaderOnScreen typed = ParseHeader(value_.menu);
    if (!typed.titleKey) {
        controls_.ShowMessage(CantSaveMessage(n));
        return SaveResult::WrongValue;
    }
    header_.textKey = *typed.titleKey;
    if (!typed.parentMenu) {
        controls_.ShowMessage(CantSaveMessage(n));
        return SaveResult::WrongValue;
    }
    header_.parentMenu = *typed.parentMenu;
    if (!typed.unknownByte) {
        controls_.ShowMessage(CantSaveMessage(n));
        return SaveResult::WrongValue;
    }
    header_.unknownByte = *typed.unknownByte;

    MenuScreenRecord record;
    record.header = header_;
    record.items = value_.menu.items;
    const RecordBytes bytes = record.Encode();
    // The record on screen must still hold what it was shown from, unless
    // the user wants another program's change overwritten. (A menu list that
    // points at another record writes over whatever that record holds.)
    std::optional<RecordBytes> expected;
    if (onScreen)
        expected = shownBytes_;
    FileSystem& fs = session_.Files();
    BinaryFile& exe = session_.Executable();
    const std::uint32_t offset = session_.MenuOffset();
    try {
        RecordWriteResult result = WriteRecordChecked(fs, exe, offset, n, expected, bytes);
        while (result.outcome == RecordWriteOutcome::ChangedOnDisk) {
            if (!questions_.AskOverwriteChangedMenu(n))
                return SaveResult::Declined;
            result = WriteRecordChecked(fs, exe, offset, n, result.onDisk, bytes);
        }
    } catch (const RecordWriteError& error) {
        // Whatever the failed attempt left in the record is this editor's
        // doing, not another program's: a retry compares with that. When it
        // is not known, a retry asks before it overwrites.
        if (onScreen && error.Left())
            shownBytes_ = *error.Left();
        throw;
    }

    // The menu is shown as read back; the history stays, with the clean mark
    // here. Another menu saved from the menu list is shown afresh.
    changed_ = false;
    if (onScreen)
        history_.MarkSaved(value_.menu);
    if (ShowRecord(n, false)) {
        if (onScreen)
            history_.MarkSaved(value_.menu);
        else
            history_.Reset(value_.menu);
    }
    return SaveResult::Written;
}

void MenuScreen::Forget()
{
    changed_ = false;
    history_.Reset(MenuState{});
}

KeptMenu MenuScreen::Keep() const
{
    return KeptMenu{value_, header_, shownBytes_, currentMenu_, changed_, history_};
}

void MenuScreen::PutBack(const KeptMenu& kept)
{
    if (!ShowRecord(kept.menu, false))
        return;
    header_ = kept.header;
    shownBytes_ = kept.shownBytes;
    history_ = kept.history;
    PutOnScreen(kept.value.menu);
    if (kept.value.fieldsEdited) {
        // The fields as they were typed, not as the slot holds them.
        ItemFields fields = kept.value.fields;
        if (fields.keyLine >= 0)
            fields.keyLine = ShowItemKey(fields.key);
        ShowItemFields(fields);
        EnableApply(true);
    }
    changed_ = kept.changed;
}

// --- window events -----------------------------------------------------------------------

void MenuScreen::MenuKeyChosen()
{
    ControlEdited(Control::MenuKeyList);
    changed_ = true;
    controls_.SetText(Control::MenuText, session_.LookupTextByIndex(controls_.Selection(Control::MenuKeyList)));
}

void MenuScreen::HeaderKeyPressed()
{
    changed_ = true;
}

void MenuScreen::ItemListClicked()
{
    ControlEdited(Control::ItemList);
    EnableApply(false);
    ShowItem(value_.menu.selectedItem);
}

void MenuScreen::ItemKeyChosen()
{
    ControlEdited(Control::ItemKeyList);
    controls_.SetText(Control::ItemText, session_.LookupTextByIndex(controls_.Selection(Control::ItemKeyList)));
    UpdateApply();
}

void MenuScreen::ItemFieldChanged()
{
    for (Control field : {Control::FunctionList, Control::ParameterField, Control::TargetMenuField, Control::XField,
                          Control::YField, Control::AlignmentList})
        ControlEdited(field);
    UpdateApply();
}

void MenuScreen::ChooseKeysAgain(const TextKey& title, const TextKey& item)
{
    ShowTitle(title, -1);
    value_.fields.key = item;
    value_.fields.keyLine = ShowItemKey(item);
    // What needs texts follows them; Apply stays as the fields left it.
    const bool ready = session_.TextTableReady();
    editingWithTexts_ = ready;
    for (Control c : {Control::SaveMenuButton, Control::DeleteButton, Control::AddButton})
        controls_.SetEnabled(c, ready);
}

void MenuScreen::UpdateApply()
{
    EnableApply(session_.TextTableReady());
}

void MenuScreen::EnableApply(bool enabled)
{
    controls_.SetEnabled(Control::ApplyButton, enabled);
    value_.fieldsEdited = enabled;
}

// --- Apply -----------------------------------------------------------------------------------

void MenuScreen::ApplyItem()
{
    const int p = value_.menu.selectedItem;
    if (p < 0 || p >= kItemSlots)
        return;
    const MenuState start = BeginStep();
    MenuItemRecord& slot = value_.menu.items[static_cast<std::size_t>(p)];
    const MenuItemRecord before = slot;
    const bool ok = StoreItemFields(value_.fields, slot, before);
    // The list shows the key once it is stored, whatever comes after it.
    if (value_.fields.keyLine >= 0)
        controls_.ReplaceEntry(Control::ItemList, p, slot.textKey.Name());
    if (!ok) {
        controls_.ShowMessage(kWrongValue);
        return;
    }
    EnableApply(false);
    EndStep(ItemStepLabel("Apply", p), start);
}

// --- undo and redo ----------------------------------------------------------------------------

void MenuScreen::PutOnScreen(const MenuState& state)
{
    ShowTitle(state.titleKey, state.titleKeyLine);
    ShowHeaderTexts(state.parentMenuText, state.unknownText);

    value_.menu.items = state.items;
    FillItemList();
    // As when the menu is shown: an empty list shows the first slot's fields.
    ShowItem(state.selectedItem >= 0 ? state.selectedItem : 0);
    if (state.selectedItem < 0)
        SelectItemRow(-1);
}

bool MenuScreen::HeaderEdited() const
{
    return session_.FilesOpen() && !value_.menu.SameHeaderAs(history_.Current());
}

MenuState MenuScreen::BeginStep()
{
    MenuState now = value_.menu;
    if (!now.SameHeaderAs(history_.Current()))
        history_.Push(kHeaderEdits, history_.Current(), now);
    return now;
}

void MenuScreen::EndStep(std::string label, const MenuState& before)
{
    history_.Push(std::move(label), before, value_.menu);
    changed_ = !history_.AtCleanMark();
}

bool MenuScreen::CanUndo() const
{
    return session_.FilesOpen() && (history_.CanUndo() || HeaderEdited());
}

bool MenuScreen::CanRedo() const
{
    return session_.FilesOpen() && history_.CanRedo() && !HeaderEdited();
}

std::string MenuScreen::UndoLabel() const
{
    if (!session_.FilesOpen())
        return {};
    return HeaderEdited() ? std::string(kHeaderEdits) : history_.UndoLabel();
}

std::string MenuScreen::RedoLabel() const
{
    return CanRedo() ? history_.RedoLabel() : std::string();
}

void MenuScreen::Undo()
{
    if (!session_.FilesOpen())
        return;
    BeginStep();
    const std::optional<MenuState> back = history_.Undo();
    if (!back)
        return;
    PutOnScreen(*back);
    changed_ = !history_.AtCleanMark();
}

void MenuScreen::Redo()
{
    if (!CanRedo())
        return;
    const std::optional<MenuState> forth = history_.Redo();
    if (!forth)
        return;
    PutOnScreen(*forth);
    changed_ = !history_.AtCleanMark();
}

void MenuScreen::ReplaceMenuOnScreen(const MenuState& state, const std::string& label)
{
    if (!session_.FilesOpen())
        return;
    const MenuState before = BeginStep();
    PutOnScreen(state);
    EndStep(label, before);
}

// --- leaving the menu on screen ------------------------------------------------------------------

bool MenuScreen::HasUnsavedEdits() const
{
    return session_.FilesOpen() && (changed_ || value_.fieldsEdited);
}

bool MenuScreen::ConfirmLeave()
{
    if (!HasUnsavedEdits())
        return true;
    switch (questions_.AskSaveChanges(currentMenu_)) {
    case SaveChangesAnswer::Discard:
        return true;
    case SaveChangesAnswer::Cancel:
        return false;
    case SaveChangesAnswer::Save:
        break;
    }
    return SaveMenuOnScreen();
}

bool MenuScreen::OfferToSave()
{
    if (!HasUnsavedEdits())
        return true;
    if (!questions_.AskYesNo("Save changes?",
                             "Would you like to save the changes made to menu " + ToDecimal(currentMenu_) + "?"))
        return true;
    // Yes keeps the edits: unless they reach the file, the user stays with them.
    return SaveMenuOnScreen();
}

bool MenuScreen::SaveMenuOnScreen()
{
    // The item fields typed but not applied are part of what the user wants saved.
    if (value_.fieldsEdited && SelectedItem() >= 0) {
        ApplyItem();
        if (value_.fieldsEdited)
            return false; // a field holds no number; the message said so
    }
    return SaveMenu(currentMenu_) == SaveResult::Written;
}

} // namespace qm
