#pragma once
// The editor: the open executable and GXT file, the menu on screen and its
// in-memory copy, and every operation the window's commands run. The window
// is reached only through EditorView; what only reads the menu on screen
// (the menu preview) takes the editor as a MenuOnScreen.

#include "editor/ChangeList.h"
#include "editor/EditorView.h"
#include "editor/MenuHistory.h"
#include "editor/MenuOnScreen.h"
#include "editor/MenuState.h"
#include "editor/Settings.h"
#include "files/FileSystem.h"
#include "format/GxtTextTable.h"
#include "format/MenuFormat.h"
#include "layout/ItemPosition.h"
#include "search/TextSearchIndex.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm {

// What became of SaveMenu.
enum class SaveResult {
    Written,    // the record was written and shown again
    WrongValue, // a header field could not be taken; the message was shown
    Declined,   // the user chose not to overwrite another program's change to the record
};

class EditorState : public MenuOnScreen {
public:
    EditorState(EditorView& view, FileSystem& fs);
    EditorState(const EditorState&) = delete;
    EditorState& operator=(const EditorState&) = delete;

    // --- state -------------------------------------------------------------
    [[nodiscard]] Settings& CurrentSettings() { return settings_; }
    [[nodiscard]] const Settings& CurrentSettings() const { return settings_; }
    [[nodiscard]] const std::string& ExePath() const { return exePath_; }
    void SetExePath(std::string path) { exePath_ = std::move(path); }
    [[nodiscard]] bool FilesOpen() const override { return filesOpen_; }
    [[nodiscard]] int CurrentMenu() const override { return currentMenu_; }
    [[nodiscard]] bool Changed() const { return changed_; }
    // The selected item's fields hold edits that Apply has not stored yet (Apply is enabled).
    [[nodiscard]] bool ItemEditsPending() const { return itemEditsPending_; }
    [[nodiscard]] const MenuHeader& Header() const override { return header_; }
    [[nodiscard]] const std::array<MenuItemRecord, kItemSlots>& ItemSlots() const override { return slots_; }
    [[nodiscard]] TextKey TitleKeyOnScreen() const override;
    // Size of the open executable; 0 when closed.
    [[nodiscard]] std::uint64_t ExecutableSize();

    // --- texts ---------------------------------------------------------------
    // A key index is loaded, gxtPath is not empty and a file exists there now.
    [[nodiscard]] bool TextTableReady() const override;
    [[nodiscard]] TextLookup LookupTextByKey(const TextKey& key) const override;
    [[nodiscard]] std::string LookupTextByIndex(std::int32_t index) const override;
    [[nodiscard]] const std::string& TextFilePath() const override { return settings_.gxtPath; }
    [[nodiscard]] const std::string& ShownTextFilePath() const override { return loadedGxtPath_; }

    // --- window operations ---------------------------------------------------
    void ClearDisplay();
    void SetControlsEnabled(bool flag);
    void SelectTextFile();

    // --- opening, showing and saving a menu ----------------------------------
    // File > Open: the open dialog, then OpenFiles.
    void OpenCommand();
    void OpenFiles();
    void CloseFiles();
    void ShowMenu(int n, bool askSave);
    void ShowItem(int i);
    // Writes the menu being edited into record n through WriteRecordChecked:
    // the file at exePath must still be the open one and hold the whole table,
    // record n must still hold what it held when it was shown (otherwise the
    // user is asked), and a backup copy of the executable must be there or be
    // made. A failed check, and a failed write, throw FileError; `changed`
    // and the in-memory copy stay as they are.
    SaveResult SaveMenu(int n);
    // Releases both files without touching the display (end of the program).
    void ReleaseFiles();

    // --- window events that belong to the editor -----------------------------
    void MenuListClicked();  // a menu list click
    void ResetMenu();        // Reset Menu
    void SaveSelectedMenu(); // Save Menu
    void MenuKeyChosen();    // a key chosen in the menu key list
    void HeaderKeyPressed(); // a character typed into Parent Menu or Unknown
    void ItemListClicked();  // an item list click
    void ItemKeyChosen();    // a key chosen in the item key list
    void ItemFieldChanged(); // function, parameter, target, x, y or alignment changed: Apply enabling

    // --- item editing --------------------------------------------------------
    void ApplyItem();
    void AddItem();
    void DeleteItem();
    void MoveItemUp();
    void MoveItemDown();
    // field is Control::TargetMenuField (target menu) or Control::ParentMenuField (parent menu).
    void GoToMenu(Control field);

    // --- placing items from the menu preview -----------------------------------
    // The position selected in the item list; -1 for none.
    [[nodiscard]] int SelectedItem() const override;
    // The X and Y fields as Apply would store them (low 16 bits); nullopt
    // while either holds no number.
    [[nodiscard]] std::optional<ItemPosition> TypedPosition() const override;
    // A click on the item of slot p in the preview: the item list selects
    // position p, then the item list click runs. Nothing for a position the
    // list does not have.
    void ChooseItem(int p);
    // An item dragged to x, y (screen units): the X and Y fields take the
    // position, rounded and held to 0..65535, as if typed. Nothing is stored
    // until Apply or Add.
    void PlaceItem(double x, double y);
    // An arrow key: the X and Y fields move by dx, dy units, held to
    // 0..65535; from X 0, Y 0 they move from where the game puts the item
    // (29 below the one before, RowPlaces.h). Nothing without a selected
    // item or while a field holds no number.
    void NudgeItem(int dx, int dy);
    // "Place Below the Item Before" in the preview: the X and Y fields
    // become 0, as if typed, so that the game puts the item 29 below the one
    // before. Nothing without a selected item; Apply stores it.
    void PlaceBelowItemBefore();

    // --- languages -------------------------------------------------------------
    // Options > Language: path becomes the GXT file, as with Select Text
    // File. With files open its texts are loaded at once and the menu on
    // screen is shown again in them, its unsaved edits kept: the keys chosen
    // for the title and the shown item are chosen again, by their 8 bytes, in
    // the new key lists (a key the file lacks shows as [KEY], none chosen),
    // and the fields, the item list and its selection stay as they are. A
    // file that cannot be loaded is named in a message, and the GXT file and
    // the texts stay as they were.
    void SwitchLanguage(const std::string& path);

    // --- Find Text ---------------------------------------------------------------
    // The index Find Text searches, made at the first call after an open: every
    // text is read, with progress (a Cancel gives nullptr and the next call
    // starts again). nullptr while no files are open or texts are not ready.
    // A failed read throws FileError.
    [[nodiscard]] const TextSearchIndex* TextSearch();
    // Changes whenever a key index is loaded or dropped: what was found
    // before, by entry position, no longer holds then.
    [[nodiscard]] std::uint64_t KeyIndexGeneration() const { return keyIndexGeneration_; }
    // The keys of the key index, row by row as the key lists show them.
    [[nodiscard]] std::shared_ptr<const KeyNames> Keys() const { return table_.Keys(); }
    // An entry picked in Find Text: the key list (MenuKeyList or ItemKeyList)
    // selects entry index, then the same happens as when the user chooses it
    // there. Nothing for another list or an entry the list does not have.
    void ChooseKey(Control list, int index);

    // --- text export and offset ------------------------------------------------
    void ExportText();
    // Asks for the offset; a different one closes the files, after the
    // question whether to save the menu on screen (Cancel keeps the old offset).
    void ChangeOffset();

    // --- comparing with the original (OriginalComparison.cpp) -------------------
    // File > Compare With...: the dialog, then UseOriginal.
    void CompareWithCommand();
    // File > Compare With: path becomes the original of the open file until
    // it is closed, when it fits it (ReadOriginalTable); otherwise FileError
    // and the previous choice stays.
    void UseOriginal(const std::string& path);
    // The original in use: the file chosen with UseOriginal, or the backup's
    // path (whether it exists or not); empty while no file is open.
    [[nodiscard]] std::string OriginalPath() const;
    // The original's table. Throws FileError, saying so, when there is no
    // original yet or it does not fit the open executable.
    [[nodiscard]] MenuTableBytes ReadOriginal();
    // The open executable's table as the file holds it now. Throws FileError.
    [[nodiscard]] MenuTableBytes ReadExecutable();
    // The menu on screen with its unsaved edits: the item slots, and the
    // header as shown (the key chosen in the menu key list, Parent Menu and
    // Unknown where they hold numbers; otherwise the header's copy).
    [[nodiscard]] MenuScreenRecord RecordOnScreen() const;
    // Everything that differs from the original; never throws: a problem is
    // put into the report.
    [[nodiscard]] ChangeReport CompareWithOriginal();
    // Shows menu menu (asking "Save changes?" as a menu list click does,
    // unless it is on screen already), then selects the item of slot as an
    // item list click does; slot -1 selects no other item.
    void GoToChange(int menu, int slot);
    // F6 and Shift+F6: the next or previous changed item (or header), in
    // the order of the change list, wrapping around at either end. Gives
    // the change gone to, as (menu, slot), slot -1 for the header; nullopt
    // when it went nowhere (no original, no changes, or the user stayed).
    std::optional<std::pair<int, int>> GoToNextChange(bool forward);
    // Puts the original's values of the fields into the menu on screen as
    // unsaved edits, after showing their menu. All lines must belong to one
    // menu; otherwise only a message. Nothing is written to the file.
    void RevertChanges(const std::vector<FieldChange>& lines);

    // File > Export Changes... (ChangesExport.cpp): the menu patch from the
    // original to the executable as the file holds it, written where the
    // save dialog says, as `quillmark-patch create` writes it. Without
    // differences only a message, and no dialog; the unsaved edits of the
    // menu on screen are not in the file, and the messages say so.
    void ExportChangesCommand();

    // --- undo and redo of the menu on screen ----------------------------------------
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
    // What Undo and Redo would do ("Delete item 3"); empty when they can do nothing.
    [[nodiscard]] std::string UndoLabel() const;
    [[nodiscard]] std::string RedoLabel() const;
    void Undo();
    void Redo();
    // The menu on screen as the window shows it now.
    [[nodiscard]] MenuState MenuStateOnScreen() const;
    // Sets the whole menu on screen to state as one undoable step named by
    // label (the Edit menu then offers "Undo " + label). The title key is
    // selected in the menu key list (titleKeyLine, or the first line holding
    // titleKey) with its text beside it, the Parent Menu and Unknown fields
    // take their texts exactly, the item list is filled from the slots and
    // the selected item is shown; nothing is written to the file, and Save
    // Menu saves it as any other edit. Header edits not yet in a step become
    // a step of their own first. Nothing happens while no menu is on screen.
    void ReplaceMenuOnScreen(const MenuState& state, const std::string& label);

    // --- leaving the menu on screen ----------------------------------------------------
    // The menu on screen has changes not saved, or item fields not applied.
    [[nodiscard]] bool HasUnsavedEdits() const;
    // Before an action that would drop the menu on screen (Open, Close,
    // Change Offset, Exit): with unsaved edits, asks AskSaveChanges. Save
    // applies item fields not yet applied, as Apply does, then saves as Save
    // Menu does. True when the action may go on: nothing unsaved, Discard,
    // or a save that was written. A failed save throws, as Save Menu does.
    [[nodiscard]] bool ConfirmLeave();

    // --- menu patches ------------------------------------------------------------
    // File > Apply Patch...: a menu patch chosen in the open dialog is read
    // and checked against the open executable (made for its size and the
    // editor's offset, merged field by field); unsaved changes of the menu on
    // screen are offered for saving as when another menu is chosen; the
    // changes, or the conflicts that stop it, are shown, and the user is
    // asked before anything is written, No being the default. The patched
    // executable replaces the file in one step (ApplyCheckedPatch); the files
    // are then opened again, since the executable is a new file, and the same
    // menu is shown. A patch that cannot be read, or one for another size or
    // offset, is refused with a message and nothing written; a failed write
    // throws FileError after the files are opened again.
    void ApplyPatchCommand();

    static constexpr const char* kWrongValue = "You entered a wrong value!";

private:
    // Releases both files and forgets the loaded GXT file, also after an open that failed half-way.
    void DropFiles();
    // Back to the closed state: files released, display cleared, controls disabled, no executable.
    void AbandonOpen();
    void UpdateApply();
    // Enables Apply, which tells that the item fields hold edits not applied.
    void EnableApply(bool enabled);
    // Shows record n as read from the file; false when nothing was shown.
    bool ShowRecord(int n, bool askSave);
    // Puts a state on screen: the title key, header texts, item list and selected item.
    void PutOnScreen(const MenuState& state);
    // Header edits that no step holds.
    [[nodiscard]] bool HeaderEdited() const;
    // Before an operation that becomes a step: header edits no step holds
    // become a step of their own. Gives the state the operation starts from.
    MenuState BeginStep();
    // After the operation: the step from before to the state now on screen.
    void EndStep(std::string label, const MenuState& before);

    // With unsaved changes or item fields not applied, asks "Save changes?"
    // as a change of menu does; Yes saves the menu on screen as
    // SaveMenuOnScreen does. True when the caller may drop the menu on
    // screen: No, or a save that was written. A save that fails or that the
    // user declines keeps the menu, its edits and its history on screen.
    [[nodiscard]] bool OfferToSave();
    // Applies the item fields not yet applied, as Apply does, then saves the
    // menu on screen as Save Menu does. True when the record was written.
    [[nodiscard]] bool SaveMenuOnScreen();
    // The texts for lines of changes: a key's decoded text, or the empty text
    // without texts or for a key the GXT file does not hold.
    [[nodiscard]] KeyText TextsForChangeLines() const;
    // Throws FileError when target is the open executable or the GXT file the texts come from.
    void CheckExportTarget(const std::string& target);
    // Gives both key lists the keys of the loaded index, drops what Find Text
    // found, and notes the file the texts came from.
    void TakeLoadedTexts();
    // The key chosen in a key list, or fallback while it has none.
    [[nodiscard]] TextKey KeyChosenIn(Control keyList, const TextKey& fallback) const;

    EditorView& view_;
    FileSystem& fs_;
    Settings settings_;
    std::string exePath_;
    bool filesOpen_ = false;
    std::unique_ptr<BinaryFile> exe_;
    GxtTextTable table_;
    int currentMenu_ = 0;
    bool changed_ = false;
    bool itemEditsPending_ = false;
    MenuHistory history_;
    MenuHeader header_;
    std::array<MenuItemRecord, kItemSlots> slots_{};
    // The bytes of the current menu's record as ShowMenu read them: what the
    // copies started from, and what the file must still hold when they are saved.
    RecordBytes shownBytes_{};
    // The GXT file loaded at the open, by path and identity; the export never replaces it.
    std::string loadedGxtPath_;
    std::optional<FileId> loadedGxtId_;
    // The slot whose fields ShowItem put on screen last (for a list without selection).
    int shownSlot_ = 0;
    // Find Text's index; made on first use, dropped with the key index.
    std::unique_ptr<TextSearchIndex> textSearch_;
    std::uint64_t keyIndexGeneration_ = 0;
    // The original chosen with Compare With for the open file; empty: the backup.
    std::string chosenOriginal_;
    // Where F6 or Shift+F6 went last (menu, slot), and the item list
    // selection it left, so that the next press goes on from there.
    std::optional<std::pair<int, int>> visitedChange_;
    int visitedSelection_ = -1;
};

} // namespace qm
