#pragma once
// The editor: the open executable and GXT file, the menu on screen and its
// in-memory copy, and every operation the window's commands run. The window
// is reached only through EditorView; what only reads the menu on screen
// (the menu preview) takes the editor as a MenuOnScreen.

#include "EditorView.h"
#include "FileSystem.h"
#include "GxtTextTable.h"
#include "MenuFormat.h"
#include "MenuLayout.h"
#include "MenuOnScreen.h"
#include "Settings.h"
#include "TextSearchIndex.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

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
    // 0..65535. Nothing without a selected item or while a field holds no number.
    void NudgeItem(int dx, int dy);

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
    void ChangeOffset();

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
    // With unsaved changes, asks "Save changes?" as a change of menu does, and
    // Yes saves the menu on screen. False when the save was declined to keep
    // another program's change on disk: the edits stay on screen.
    [[nodiscard]] bool OfferToSave();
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
};

} // namespace qm
