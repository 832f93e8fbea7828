#pragma once
// The editor: the open executable and GXT file, the menu on screen and its
// in-memory copy, and every operation the window's commands run. The window
// is reached only through EditorView.

#include "EditorView.h"
#include "FileSystem.h"
#include "GxtTextTable.h"
#include "MenuFormat.h"
#include "Settings.h"

#include <array>
#include <memory>
#include <string>

namespace qm {

class EditorState {
public:
    EditorState(EditorView& view, FileSystem& fs);
    EditorState(const EditorState&) = delete;
    EditorState& operator=(const EditorState&) = delete;

    // --- state -------------------------------------------------------------
    [[nodiscard]] Settings& settings() { return settings_; }
    [[nodiscard]] const Settings& settings() const { return settings_; }
    [[nodiscard]] const std::string& exePath() const { return exePath_; }
    void setExePath(std::string path) { exePath_ = std::move(path); }
    [[nodiscard]] bool filesOpen() const { return filesOpen_; }
    [[nodiscard]] int currentMenu() const { return currentMenu_; }
    [[nodiscard]] bool changed() const { return changed_; }
    [[nodiscard]] const MenuHeader& header() const { return header_; }
    [[nodiscard]] const std::array<MenuItemRecord, kItemSlots>& slots() const { return slots_; }
    // Size of the open executable; 0 when closed.
    [[nodiscard]] std::uint64_t ExecutableSize();

    // --- texts ---------------------------------------------------------------
    // A key index is loaded, gxtPath is not empty and a file exists there now.
    [[nodiscard]] bool TextTableReady();
    [[nodiscard]] TextLookup LookupTextByKey(const TextKey& key);
    [[nodiscard]] std::string LookupTextByIndex(std::int32_t index);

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
    void SaveMenu(int n);
    // Releases both files without touching the display (end of the program).
    void ReleaseFiles();

    // --- window events that belong to the editor -----------------------------
    void MenuListClicked();   // a menu list click
    void ResetMenu();         // Reset Menu
    void SaveSelectedMenu();  // Save Menu
    void MenuKeyChosen();     // a key chosen in the menu key list
    void HeaderKeyPressed();  // a character typed into Parent Menu or Unknown
    void ItemListClicked();   // an item list click
    void ItemKeyChosen();     // a key chosen in the item key list
    void ItemFieldChanged();  // function, parameter, target, x, y or alignment changed: Apply enabling

    // --- item editing --------------------------------------------------------
    void ApplyItem();
    void AddItem();
    void DeleteItem();
    void MoveItemUp();
    void MoveItemDown();
    // field is Control::TargetMenuField (target menu) or Control::ParentMenuField (parent menu).
    void GoToMenu(Control field);

    // --- text export and offset ------------------------------------------------
    void ExportText();
    void ChangeOffset();

    static constexpr const char* kWrongValue = "You entered a wrong value!";

private:
    // Back to the closed state: files released, display cleared, controls disabled, no executable.
    void AbandonOpen();
    void UpdateApply();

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
    // The slot whose fields ShowItem put on screen last (for a list without selection).
    int shownSlot_ = 0;
};

} // namespace qm
