#pragma once
// What the editor operations need of the window. The Qt window implements it;
// the core tests implement it with a fake that records control contents.
//
// Text encodings: list entries, captions, labels and edit field texts are
// Windows-1252 byte strings (the game's texts and keys). Message, question,
// error and dialog texts and file paths are UTF-8.

#include <optional>
#include <string>
#include <vector>

namespace qm {

enum class Control {
    // outside the menu group box
    lbMenu, Button1, Button2, gbMenu,
    // inside gbMenu
    cbMenu, lblMenu, edt1, edt2, Button9, lbItems, Button7, Button8, gbItem,
    // inside gbItem
    cbItem, lblItem, cbFName, Edit1, Edit2, Button6, Edit3, Edit4, cbxAlign,
    Button3, Button4, Button5,
};

[[nodiscard]] const char* ControlName(Control control);

class EditorView {
public:
    virtual ~EditorView() = default;

    // Lists: lbMenu, lbItems (list boxes), cbMenu, cbItem, cbFName, cbxAlign (drop-down lists).
    // Nothing done through these raises a click or change event of the list.
    virtual void ClearEntries(Control list) = 0;
    // Replaces all entries in one batch, repainting suspended; no selection afterwards.
    virtual void SetEntries(Control list, const std::vector<std::string>& entries) = 0;
    virtual void AppendEntry(Control list, const std::string& entry) = 0;
    // Keeps the selection at the same position.
    virtual void ReplaceEntry(Control list, int index, const std::string& entry) = 0;
    virtual void RemoveEntry(Control list, int index) = 0;
    // The selection moves with the selected entry.
    virtual void SwapEntries(Control list, int a, int b) = 0;
    [[nodiscard]] virtual int EntryCount(Control list) const = 0;
    // -1 when nothing is selected.
    [[nodiscard]] virtual int Selection(Control list) const = 0;
    // -1, or an index at or beyond the end, leaves no selection.
    virtual void Select(Control list, int index) = 0;

    // Captions (gbMenu, gbItem), labels (lblMenu, lblItem) and edit fields.
    // Setting a different text into Edit1..Edit4 raises their change event,
    // as a user's edit would; setting the same text raises nothing.
    virtual void SetText(Control control, const std::string& text) = 0;
    [[nodiscard]] virtual std::string Text(Control control) const = 0;

    virtual void SetEnabled(Control control, bool enabled) = 0;
    [[nodiscard]] virtual bool IsEnabled(Control control) const = 0;

    // The Yes/No question box with the question icon; true for Yes.
    [[nodiscard]] virtual bool AskYesNo(const std::string& caption, const std::string& text) = 0;
    // The message window: caption "Quillmark", no icon, one OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // The standard error report: caption "Quillmark", error icon.
    virtual void ShowError(const std::string& text) = 0;

    // The file dialogs; nullopt on Cancel. Each remembers its last choice.
    [[nodiscard]] virtual std::optional<std::string> ChooseExecutable() = 0;             // open
    [[nodiscard]] virtual std::optional<std::string> ChooseExportFile() = 0;             // save
    // open2; preset is the file to preselect, or empty to keep the last choice.
    [[nodiscard]] virtual std::optional<std::string> ChooseTextFile(const std::string& preset) = 0;
    // The input box: OK gives the field's text, Cancel gives defaultAnswer.
    [[nodiscard]] virtual std::string InputBox(const std::string& caption, const std::string& prompt,
                                               const std::string& defaultAnswer) = 0;
};

} // namespace qm
