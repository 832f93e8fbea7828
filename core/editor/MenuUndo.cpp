// Undo and redo of the menu on screen: the states the window shows are taken
// and put back whole, and the history (MenuHistory) holds them.

#include "editor/EditorState.h"

namespace qm {
namespace {

// The step that holds header edits no other step took in.
constexpr const char* kHeaderEdits = "Edit menu header";

} // namespace

MenuState EditorState::MenuStateOnScreen() const
{
    MenuState state;
    const int line = view_.Selection(Control::MenuKeyList);
    // Covers -1, no line chosen, as well as a line past the end of the table now loaded.
    if (line >= 0 && line < static_cast<int>(table_.EntryCount())) {
        state.titleKey = table_.Entries()[static_cast<std::size_t>(line)].key;
        state.titleKeyLine = line;
    } else {
        state.titleKey = header_.textKey;
    }
    state.parentMenuText = view_.Text(Control::ParentMenuField);
    state.unknownText = view_.Text(Control::UnknownField);
    state.items = slots_;
    state.selectedItem = view_.Selection(Control::ItemList);
    return state;
}

// Touches neither history_ nor changed_; callers bring those up to date themselves.
void EditorState::PutOnScreen(const MenuState& state)
{
    const int line = state.titleKeyLine;
    // The stored line counts only while it still holds the same key. It then brings back the exact
    // line, even when several lines hold that key; otherwise the key is looked up afresh.
    if (line >= 0 && line < static_cast<int>(table_.EntryCount()) &&
        table_.Entries()[static_cast<std::size_t>(line)].key == state.titleKey) {
        view_.Select(Control::MenuKeyList, line);
        view_.SetText(Control::MenuText, LookupTextByIndex(line));
    } else {
        const TextLookup title = LookupTextByKey(state.titleKey);
        view_.Select(Control::MenuKeyList, title.index);
        view_.SetText(Control::MenuText, title.text);
    }
    view_.SetText(Control::ParentMenuField, state.parentMenuText);
    view_.SetText(Control::UnknownField, state.unknownText);

    slots_ = state.items;
    view_.ClearEntries(Control::ItemList);
    for (const MenuItemRecord& slot : slots_) {
        if (slot.IsListed())
            view_.AppendEntry(Control::ItemList, slot.textKey.Name());
    }
    // As when the menu is shown: an empty list shows the first slot's fields.
    ShowItem(state.selectedItem >= 0 ? state.selectedItem : 0);
    // Comes after ShowItem, which was given item 0, so that MenuStateOnScreen reads -1 back.
    if (state.selectedItem < 0)
        view_.Select(Control::ItemList, -1);
}

bool EditorState::HeaderEdited() const
{
    return filesOpen_ && !MenuStateOnScreen().SameHeaderAs(history_.Current());
}

// Call before changing the screen. Typed header edits become a step of their own: Parent Menu
// changed from 5 to 7 and then an item reverted gives two steps, and the first undo leaves the 7
// standing.
MenuState EditorState::BeginStep()
{
    MenuState now = MenuStateOnScreen();
    if (!now.SameHeaderAs(history_.Current()))
        history_.Push(kHeaderEdits, history_.Current(), now);
    return now;
}

// Call after the change, with the state BeginStep gave: the state after the step is read from the
// screen here.
void EditorState::EndStep(std::string label, const MenuState& before)
{
    history_.Push(std::move(label), before, MenuStateOnScreen());
    changed_ = !history_.AtCleanMark();
}

bool EditorState::CanUndo() const
{
    // Header edits still only in the controls can be undone too, even when the history has no
    // step.
    return filesOpen_ && (history_.CanUndo() || HeaderEdited());
}

bool EditorState::CanRedo() const
{
    // Putting a state back overwrites the header texts, so redo waits while typed edits are in no
    // step yet.
    return filesOpen_ && history_.CanRedo() && !HeaderEdited();
}

std::string EditorState::UndoLabel() const
{
    if (!filesOpen_)
        return {};
    return HeaderEdited() ? std::string(kHeaderEdits) : history_.UndoLabel();
}

std::string EditorState::RedoLabel() const
{
    return CanRedo() ? history_.RedoLabel() : std::string();
}

void EditorState::Undo()
{
    if (!filesOpen_)
        return;
    // Called for its push alone: typed header edits become the newest step, which the Undo below
    // then takes back.
    BeginStep();
    const std::optional<MenuState> back = history_.Undo();
    if (!back)
        return;
    PutOnScreen(*back);
    // Worked out anew after each move, so undoing can turn changed_ off as well as on.
    changed_ = !history_.AtCleanMark();
}

void EditorState::Redo()
{
    if (!CanRedo())
        return;
    const std::optional<MenuState> forth = history_.Redo();
    if (!forth)
        return;
    PutOnScreen(*forth);
    changed_ = !history_.AtCleanMark();
}

void EditorState::ReplaceMenuOnScreen(const MenuState& state, const std::string& label)
{
    if (!filesOpen_)
        return;
    // Must come before PutOnScreen, which replaces the typed header texts this step has to record.
    const MenuState before = BeginStep();
    PutOnScreen(state);
    EndStep(label, before);
}

} // namespace qm
