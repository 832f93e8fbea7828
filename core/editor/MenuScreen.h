#pragma once
// The menu on screen with its history: the editor's copy of one menu (the
// value ScreenMenu and the header copy), how it is shown from the file and
// saved into it, the edits of its header and of the selected item's fields
// as the window reports them, Apply, the undo history, and the questions
// before it is left.

#include "editor/EditorSession.h"
#include "editor/LeaveQuestions.h"
#include "editor/MenuHistory.h"
#include "editor/ScreenControls.h"
#include "editor/ScreenMenu.h"
#include "format/MenuFormat.h"
#include "layout/ItemPosition.h"

#include <array>
#include <optional>
#include <string>

namespace qm {

// What became of SaveMenu.
enum class SaveResult {
    Written,    // the record was written and shown again
    WrongValue, // a header field could not be taken; the message was shown
    Declined,   // the user chose not to overwrite another program's change to the record
};

// The menu on screen with everything the user has not saved: its value
// (the item fields not applied included), its history, and the record it
// was shown from. Kept while the files are let go and opened again.
struct KeptMenu {
    ScreenMenu value;
    MenuHeader header;
    RecordBytes shownBytes{};
    int menu = 0;
    bool changed = false;
    MenuHistory history;
};

class MenuScreen {
public:
    MenuScreen(EditorSession& session, ScreenControls& controls, LeaveQuestions& questions)
        : session_(session), controls_(controls), questions_(questions)
    {}
    MenuScreen(const MenuScreen&) = delete;
    MenuScreen& operator=(const MenuScreen&) = delete;

    static constexpr const char* kWrongValue = "You entered a wrong value!";

    // --- the value ---------------------------------------------------------------
    [[nodiscard]] int CurrentMenu() const { return currentMenu_; }
    [[nodiscard]] bool Changed() const { return changed_; }
    // The selected item's fields hold edits that Apply has not stored yet (Apply is enabled).
    [[nodiscard]] bool ItemEditsPending() const { return value_.fieldsEdited; }
    [[nodiscard]] const ScreenMenu& Value() const { return value_; }
    [[nodiscard]] const MenuHeader& Header() const { return header_; }
    [[nodiscard]] const std::array<MenuItemRecord, kItemSlots>& ItemSlots() const { return value_.menu.items; }
    [[nodiscard]] std::array<MenuItemRecord, kItemSlots>& ItemSlots() { return value_.menu.items; }
    // The title key the menu on screen shows: the key chosen in the menu key
    // list, which Save Menu stores, or the header's while none is chosen.
    [[nodiscard]] TextKey TitleKeyOnScreen() const;
    // The position selected in the item list; -1 for none.
    [[nodiscard]] int SelectedItem() const { return value_.menu.selectedItem; }
    // The slot whose fields were put on screen last.
    [[nodiscard]] int ShownSlot() const { return value_.fieldsSlot; }
    // The X and Y fields as Apply would store them (low 16 bits); nullopt
    // while either holds no number.
    [[nodiscard]] std::optional<ItemPosition> TypedPosition() const;
    // The menu on screen with its unsaved edits: the item slots, and the
    // header as shown (the key chosen in the menu key list, Parent Menu and
    // Unknown where they hold numbers; otherwise the header's copy).
    [[nodiscard]] MenuScreenRecord RecordOnScreen() const;
    // The menu on screen as the window shows it now.
    [[nodiscard]] const MenuState& MenuStateOnScreen() const { return value_.menu; }

    // --- the window's controls ----------------------------------------------------------
    // Empties every list, caption and field.
    void ClearDisplay();
    // Enables or disables the editing controls; those that need texts only with texts.
    void SetControlsEnabled(bool flag);
    // The controls that need texts are enabled (Save Menu, Delete, Add): the
    // menu on screen can be edited with texts.
    [[nodiscard]] bool EditingWithTexts() const { return editingWithTexts_; }
    // The user changed control (a text typed, a line chosen, an item
    // clicked): its content becomes part of the value. The window reports
    // each such change before the event it raises.
    void ControlEdited(Control control);
    // The X and Y fields take these texts, as if typed.
    void SetPositionFields(const std::string& x, const std::string& y);

    // --- showing and saving ------------------------------------------------------
    // Shows record n as read from the file, asking first (askSave) whether
    // to save unsaved edits; the history starts afresh. Nothing for n
    // outside 0..32.
    void ShowMenu(int n, bool askSave);
    void ShowItem(int i);
    // Writes the menu being edited into record n through WriteRecordChecked:
    // the file at exePath must still be the open one and hold the whole table,
    // record n must still hold what it held when it was shown (otherwise the
    // user is asked), and a backup copy of the executable must be there or be
    // made. A failed check, and a failed write, throw FileError; `changed`
    // and the in-memory copy stay as they are. An executable that was opened
    // for reading only (a read-only file) is refused so at once.
    SaveResult SaveMenu(int n);
    // Forgets the menu: back to the state of closed files (nothing changed, no history).
    void Forget();
    // The menu on screen as it is now, to be put back with PutBack.
    [[nodiscard]] KeptMenu Keep() const;
    // Once the files are open again: shows kept's menu with its edits, the
    // item fields not applied and its history, as they were when it was
    // kept. A later save still compares the record in the file with the
    // one kept's edits started from.
    void PutBack(const KeptMenu& kept);

    // --- window events ------------------------------------------------------------
    void MenuKeyChosen();    // a key chosen in the menu key list
    void HeaderKeyPressed(); // a character typed into Parent Menu or Unknown
    void ItemListClicked();  // an item list click
    void ItemKeyChosen();    // a key chosen in the item key list
    void ItemFieldChanged(); // function, parameter, target, x, y or alignment changed: Apply enabling
    // After the key lists show another key index: the keys on screen are
    // chosen again by their 8 bytes, and the labels follow.
    void ChooseKeysAgain(const TextKey& title, const TextKey& item);

    // --- Apply ----------------------------------------------------------------------
    // The item fields into the selected slot (a step); the message for a
    // field that cannot be taken, with the fields before it stored.
    void ApplyItem();

    // --- undo and redo ----------------------------------------------------------------
    // Apply, Add, Delete, Up and Down are steps; so is ReplaceMenuOnScreen.
    // The history starts empty when a menu is shown (another menu, Reset
    // Menu, File > Open) and is dropped when the files close. Save Menu is no
    // step: it marks the state in the file, and `changed` is set exactly when
    // the menu on screen is not that state. A title key chosen or a Parent
    // Menu or Unknown text typed is no step of its own: Undo first takes the
    // header back to the last step's state (the label says "Edit menu
    // header"), and Redo then brings those edits back; any other step takes
    // them in as a step first. Undo and Redo show the item that was selected
    // in the state they restore; item fields not applied are dropped, as a
    // click in the item list drops them.
    [[nodiscard]] bool CanUndo() const;
    [[nodiscard]] bool CanRedo() const;
    [[nodiscard]] std::string UndoLabel() const;
    [[nodiscard]] std::string RedoLabel() const;
    void Undo();
    void Redo();
    // Sets the whole menu on screen to state as one undoable step named by
    // label. Nothing is written to the file.
    void ReplaceMenuOnScreen(const MenuState& state, const std::string& label);
    // Before an operation that becomes a step: header edits no step holds
    // become a step of their own. Gives the state the operation starts from.
    MenuState BeginStep();
    // After the operation: the step from before to the state now on screen.
    void EndStep(std::string label, const MenuState& before);

    // --- leaving the menu on screen ---------------------------------------------------
    // The menu on screen has changes not saved, or item fields not applied.
    [[nodiscard]] bool HasUnsavedEdits() const;
    // Before an action that would drop the menu on screen (Open, Close,
    // Change Offset, Exit): with unsaved edits, asks AskSaveChanges. Save
    // applies item fields not yet applied, as Apply does, then saves as Save
    // Menu does. True when the action may go on: nothing unsaved, Discard,
    // or a save that was written. A failed save throws, as Save Menu does.
    [[nodiscard]] bool ConfirmLeave();
    // With unsaved changes or item fields not applied, asks "Save changes?"
    // as a change of menu does; Yes saves the menu on screen as
    // SaveMenuOnScreen does. True when the caller may drop the menu on
    // screen: No, or a save that was written. A save that fails or that the
    // user declines keeps the menu, its edits and its history on screen.
    [[nodiscard]] bool OfferToSave();
    // Applies the item fields not yet applied, as Apply does, then saves the
    // menu on screen as Save Menu does. True when the record was written.
    [[nodiscard]] bool SaveMenuOnScreen();

private:
    // Shows record n as read from the file; false when nothing was shown.
    bool ShowRecord(int n, bool askSave);
    // Puts a state on screen: the title key, header texts, item list and selected item.
    void PutOnScreen(const MenuState& state);
    // The item list shows the listed slots of the value.
    void FillItemList();
    // The item fields show fields, and the value holds them.
    void ShowItemFields(const ItemFields& fields);
    // The item list selects position p; the value follows.
    void SelectItemRow(int p);
    // The menu key list shows title on line (or the first line that holds it), with its text.
    void ShowTitle(const TextKey& title, int line);
    // The Parent Menu and Unknown fields show these texts, and the value holds them.
    void ShowHeaderTexts(std::string parent, std::string unknown);
    // The item key list shows key (the first line that holds it), and the
    // label its text; gives that line, -1 for none (no texts, or a key the
    // key index lacks).
    int ShowItemKey(const TextKey& key);
    // Header edits that no step holds.
    [[nodiscard]] bool HeaderEdited() const;
    void UpdateApply();
    // Enables Apply, which tells that the item fields hold edits not applied.
    void EnableApply(bool enabled);

    EditorSession& session_;
    ScreenControls& controls_;
    LeaveQuestions& questions_;
    ScreenMenu value_;
    MenuHeader header_;
    // The bytes of the current menu's record as ShowMenu read them: what the
    // copies started from, and what the file must still hold when they are saved.
    RecordBytes shownBytes_{};
    int currentMenu_ = 0;
    bool changed_ = false;
    bool editingWithTexts_ = false;
    MenuHistory history_;
};

} // namespace qm
