#pragma once
// The editor as the window calls it: one object that holds the editor's
// features and hands each command of the window to the feature it belongs
// to. The features, each with its own state:
//   EditorSession       the open files (the executable, the GXT file, the settings)
//   MenuScreen          the menu on screen as a value, with its history and the leave question
//   ItemEditing         Apply, Add, Delete, Up, Down, GO, and placing items from the preview
//   OriginalComparison  the original, the change list, F6 and Revert
//   PatchCommand        File > Apply Patch
//   TextExport, ChangesExport   File > Save as Text, File > Export Changes
//   FindText, LanguageSwitch    Find Text's index, Options > Language
// The window is reached only through EditorView, whose small interfaces
// each feature takes as it needs them; what only reads the menu on screen
// (the menu preview) takes the editor as a MenuOnScreen.

#include "editor/ChangeList.h"
#include "editor/ChangesExport.h"
#include "editor/EditorSession.h"
#include "editor/EditorView.h"
#include "editor/FindText.h"
#include "editor/ItemEditing.h"
#include "editor/LanguageSwitch.h"
#include "editor/MenuOnScreen.h"
#include "editor/MenuScreen.h"
#include "editor/MenuState.h"
#include "editor/OriginalComparison.h"
#include "editor/PatchCommand.h"
#include "editor/TextExport.h"
#include "files/FileSystem.h"
#include "format/MenuFormat.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm {

class EditorState : public MenuOnScreen, private FileReopening {
public:
    EditorState(EditorView& view, FileSystem& fs);
    EditorState(const EditorState&) = delete;
    EditorState& operator=(const EditorState&) = delete;

    // --- state -------------------------------------------------------------
    [[nodiscard]] Settings& CurrentSettings() { return session_.CurrentSettings(); }
    [[nodiscard]] const Settings& CurrentSettings() const { return session_.CurrentSettings(); }
    [[nodiscard]] const std::string& ExePath() const { return session_.ExePath(); }
    void SetExePath(std::string path) { session_.SetExePath(std::move(path)); }
    [[nodiscard]] bool FilesOpen() const override { return session_.FilesOpen(); }
    [[nodiscard]] int CurrentMenu() const override { return screen_.CurrentMenu(); }
    [[nodiscard]] bool Changed() const { return screen_.Changed(); }
    // The selected item's fields hold edits that Apply has not stored yet (Apply is enabled).
    [[nodiscard]] bool ItemEditsPending() const { return screen_.ItemEditsPending(); }
    [[nodiscard]] const MenuHeader& Header() const override { return screen_.Header(); }
    [[nodiscard]] const std::array<MenuItemRecord, kItemSlots>& ItemSlots() const override
    {
        return screen_.ItemSlots();
    }
    [[nodiscard]] TextKey TitleKeyOnScreen() const override { return screen_.TitleKeyOnScreen(); }
    // Size of the open executable; 0 when closed.
    [[nodiscard]] std::uint64_t ExecutableSize() { return session_.ExecutableSize(); }

    // --- texts ---------------------------------------------------------------
    // A key index is loaded, gxtPath is not empty and a file exists there now.
    [[nodiscard]] bool TextTableReady() const override { return session_.TextTableReady(); }
    [[nodiscard]] TextLookup LookupTextByKey(const TextKey& key) const override
    {
        return session_.LookupTextByKey(key);
    }
    [[nodiscard]] std::string LookupTextByIndex(std::int32_t index) const override
    {
        return session_.LookupTextByIndex(index);
    }
    [[nodiscard]] const std::string& TextFilePath() const override { return session_.TextFilePath(); }
    [[nodiscard]] const std::string& ShownTextFilePath() const override { return session_.ShownTextFilePath(); }

    // --- window operations ---------------------------------------------------
    void ClearDisplay() { screen_.ClearDisplay(); }
    void SetControlsEnabled(bool flag) { screen_.SetControlsEnabled(flag); }
    void SelectTextFile();
    // The user changed control: the window reports each change of a field,
    // list or selection before the event it raises (see ScreenMenu).
    void ControlEdited(Control control) { screen_.ControlEdited(control); }

    // --- opening, showing and saving a menu ----------------------------------
    // File > Open: the open dialog, then OpenFiles.
    void OpenCommand();
    void OpenFiles() override;
    void CloseFiles();
    void ShowMenu(int n, bool askSave) { screen_.ShowMenu(n, askSave); }
    void ShowItem(int i) { screen_.ShowItem(i); }
    // See MenuScreen::SaveMenu.
    SaveResult SaveMenu(int n) { return screen_.SaveMenu(n); }
    // Releases both files without touching the display (end of the program).
    void ReleaseFiles();

    // --- window events that belong to the editor -----------------------------
    void MenuListClicked();                                 // a menu list click
    void ResetMenu();                                       // Reset Menu
    void SaveSelectedMenu();                                // Save Menu
    void MenuKeyChosen() { screen_.MenuKeyChosen(); }       // a key chosen in the menu key list
    void HeaderKeyPressed() { screen_.HeaderKeyPressed(); } // a character typed into Parent Menu or Unknown
    void ItemListClicked() { screen_.ItemListClicked(); }   // an item list click
    void ItemKeyChosen() { screen_.ItemKeyChosen(); }       // a key chosen in the item key list
    void ItemFieldChanged() { screen_.ItemFieldChanged(); } // an item field changed: Apply enabling

    // --- item editing --------------------------------------------------------
    void ApplyItem() { items_.ApplyItem(); }
    void AddItem() { items_.AddItem(); }
    void DeleteItem() { items_.DeleteItem(); }
    void MoveItemUp() { items_.MoveItemUp(); }
    void MoveItemDown() { items_.MoveItemDown(); }
    // field is Control::TargetMenuField (target menu) or Control::ParentMenuField (parent menu).
    void GoToMenu(Control field) { items_.GoToMenu(field); }

    // --- placing items from the menu preview -----------------------------------
    [[nodiscard]] int SelectedItem() const override { return screen_.SelectedItem(); }
    [[nodiscard]] std::optional<ItemPosition> TypedPosition() const override { return screen_.TypedPosition(); }
    void ChooseItem(int p) { items_.ChooseItem(p); }
    void PlaceItem(double x, double y) { items_.PlaceItem(x, y); }
    void NudgeItem(int dx, int dy) { items_.NudgeItem(dx, dy); }
    void PlaceBelowItemBefore() { items_.PlaceBelowItemBefore(); }

    // --- languages and Find Text -----------------------------------------------------
    // Options > Language (see LanguageSwitch).
    void SwitchLanguage(const std::string& path) { language_.SwitchLanguage(path); }
    [[nodiscard]] const TextSearchIndex* TextSearch() { return findText_.TextSearch(); }
    // Find Text can choose keys: the menu on screen is edited with texts (Add is enabled).
    [[nodiscard]] bool FindTextAvailable() const { return screen_.EditingWithTexts(); }
    [[nodiscard]] std::uint64_t KeyIndexGeneration() const { return session_.KeyIndexGeneration(); }
    // The keys of the key index, row by row as the key lists show them.
    [[nodiscard]] std::shared_ptr<const KeyNames> Keys() const { return session_.Keys(); }
    void ChooseKey(Control list, int index) { findText_.ChooseKey(list, index); }

    // --- text export and offset ------------------------------------------------
    void ExportText() { textExport_.ExportText(); }
    // Asks for the offset; a different one closes the files, after the
    // question whether to save the menu on screen (Cancel keeps the old offset).
    void ChangeOffset();

    // --- comparing with the original ----------------------------------------------
    void CompareWithCommand() { comparison_.CompareWithCommand(); }
    void UseOriginal(const std::string& path) { comparison_.UseOriginal(path); }
    [[nodiscard]] std::string OriginalPath() const { return comparison_.OriginalPath(); }
    [[nodiscard]] MenuTableBytes ReadOriginal() { return comparison_.ReadOriginal(); }
    [[nodiscard]] MenuTableBytes ReadExecutable() { return session_.ReadTable(); }
    [[nodiscard]] MenuScreenRecord RecordOnScreen() const { return screen_.RecordOnScreen(); }
    [[nodiscard]] ChangeReport CompareWithOriginal() { return comparison_.CompareWithOriginal(); }
    void GoToChange(int menu, int slot) { comparison_.GoToChange(menu, slot); }
    std::optional<std::pair<int, int>> GoToNextChange(bool forward) { return comparison_.GoToNextChange(forward); }
    void RevertChanges(const std::vector<FieldChange>& lines) { comparison_.RevertChanges(lines); }
    void ExportChangesCommand() { changesExport_.ExportChangesCommand(); }

    // --- undo and redo of the menu on screen ----------------------------------------
    [[nodiscard]] bool CanUndo() const { return screen_.CanUndo(); }
    [[nodiscard]] bool CanRedo() const { return screen_.CanRedo(); }
    [[nodiscard]] std::string UndoLabel() const { return screen_.UndoLabel(); }
    [[nodiscard]] std::string RedoLabel() const { return screen_.RedoLabel(); }
    void Undo() { screen_.Undo(); }
    void Redo() { screen_.Redo(); }
    [[nodiscard]] const MenuState& MenuStateOnScreen() const { return screen_.MenuStateOnScreen(); }
    void ReplaceMenuOnScreen(const MenuState& state, const std::string& label)
    {
        screen_.ReplaceMenuOnScreen(state, label);
    }

    // --- leaving the menu on screen ----------------------------------------------------
    [[nodiscard]] bool HasUnsavedEdits() const { return screen_.HasUnsavedEdits(); }
    [[nodiscard]] bool ConfirmLeave() { return screen_.ConfirmLeave(); }

    // --- menu patches ------------------------------------------------------------
    void ApplyPatchCommand() { patch_.ApplyPatchCommand(); }

    static constexpr const char* kWrongValue = MenuScreen::kWrongValue;

private:
    // --- FileReopening ------------------------------------------------------------------
    // Releases both files and forgets what went with them, also after an open that failed half-way.
    void DropFiles() override;
    // Back to the closed state: files released, display cleared, controls disabled, no executable.
    void AbandonOpen() override;

    EditorView& view_;
    EditorSession session_;
    MenuScreen screen_;
    ItemEditing items_;
    OriginalComparison comparison_;
    FindText findText_;
    LanguageSwitch language_;
    TextExport textExport_;
    ChangesExport changesExport_;
    PatchCommand patch_;
};

} // namespace qm
