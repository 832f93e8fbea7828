#pragma once
// What the editor operations need of the window. The Qt window implements it;
// the core tests implement it with a fake that records control contents.
//
// Text encodings: list entries, captions, labels and edit field texts are
// Windows-1252 byte strings (the game's texts and keys). Message, question,
// error and dialog texts and file paths are UTF-8.

#include "base/Progress.h"
#include "editor/Control.h"
#include "editor/SaveChangesAnswer.h"
#include "format/KeyNames.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class EditorView {
public:
    virtual ~EditorView() = default;

    // Lists: MenuList, ItemList (list boxes), MenuKeyList, ItemKeyList, FunctionList,
    // AlignmentList (drop-down lists); see KindOf.
    // Nothing done through these raises a click or change event of the list.
    // An index that names no entry, where one must, is a fault of the caller:
    // the window ignores it, the test views report it. Any other control
    // throws std::logic_error naming it.
    virtual void ClearEntries(Control list) = 0;
    // Replaces all entries in one batch, repainting suspended; no selection afterwards.
    virtual void SetEntries(Control list, const std::vector<std::string>& entries) = 0;
    // As SetEntries with the names of keys, row by row (TextKey::Name). The
    // window holds keys, which never change, and reads a name when it needs
    // it instead of copying them all; it lets go of them when the list's
    // entries are next set or cleared. keys is not null.
    virtual void SetKeyEntries(Control list, const std::shared_ptr<const KeyNames>& keys) = 0;
    // Keeps the selection.
    virtual void AppendEntry(Control list, const std::string& entry) = 0;
    // Keeps the selection at the same position.
    virtual void ReplaceEntry(Control list, int index, const std::string& entry) = 0;
    // The entries after it move up, the selection with them; removing the selected entry leaves none.
    virtual void RemoveEntry(Control list, int index) = 0;
    // The selection moves with the selected entry.
    virtual void SwapEntries(Control list, int a, int b) = 0;
    [[nodiscard]] virtual int EntryCount(Control list) const = 0;
    // -1 when nothing is selected.
    [[nodiscard]] virtual int Selection(Control list) const = 0;
    // -1, or an index at or beyond the end, leaves no selection.
    virtual void Select(Control list, int index) = 0;

    // Captions (MenuGroup, ItemGroup), labels (MenuText, ItemText) and edit
    // fields; any other control throws std::logic_error naming it.
    // Setting a different text into the four number fields of the item raises their change event,
    // as a user's edit would; setting the same text raises nothing. No other text raises an event.
    virtual void SetText(Control control, const std::string& text) = 0;
    // What an edit field holds: the operations read back only what the user
    // can type. Any other control throws std::logic_error naming it.
    [[nodiscard]] virtual std::string Text(Control field) const = 0;

    virtual void SetEnabled(Control control, bool enabled) = 0;

    // The Yes/No question box with the question icon; true for Yes.
    [[nodiscard]] virtual bool AskYesNo(const std::string& caption, const std::string& text) = 0;
    // The message window: caption "Quillmark", no icon, one OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // Another program has changed record n of the executable since the editor
    // showed it: whether to write the edits over that change anyway. No, the
    // safe answer, is the default and what Escape and closing the box give;
    // true for Yes.
    [[nodiscard]] virtual bool AskOverwriteChangedMenu(int n) = 0;
    // Menu n on screen has changes that are not saved, and the editor is
    // about to leave it: "Save changes to menu NN?" (NN as TwoDigitNumber)
    // with Save, Discard and Cancel. Cancel, the safe answer, is the default
    // and what Escape and closing the box give.
    [[nodiscard]] virtual SaveChangesAnswer AskSaveChanges(int n) = 0;

    // The file dialogs; nullopt on Cancel. Each remembers its last choice.
    [[nodiscard]] virtual std::optional<std::string> ChooseExecutable() = 0; // open
    [[nodiscard]] virtual std::optional<std::string> ChooseExportFile() = 0; // save
    // open2; preset is the file to preselect, or empty to keep the last choice.
    [[nodiscard]] virtual std::optional<std::string> ChooseTextFile(const std::string& preset) = 0;
    // The three dialogs of files that go with the open executable open in
    // folder, its folder (or where the user chose last for it).
    // The open dialog for a menu patch (.qmpatch).
    [[nodiscard]] virtual std::optional<std::string> ChoosePatchFile(const std::string& folder) = 0;
    // A menu patch checked against the open executable: summary above lines,
    // one per field that changes. Asks whether to write it, with No the
    // default and what Escape and closing the window give; true for Yes.
    [[nodiscard]] virtual bool AskApplyPatch(const std::string& summary, const std::vector<std::string>& lines) = 0;
    // The same window with OK alone, for a patch whose lines are conflicts.
    virtual void ShowPatchConflicts(const std::string& summary, const std::vector<std::string>& lines) = 0;
    // The original to compare with (File > Compare With...), an open dialog.
    [[nodiscard]] virtual std::optional<std::string> ChooseOriginal(const std::string& folder) = 0;
    // The menu patch to write (File > Export Changes...), a save dialog.
    [[nodiscard]] virtual std::optional<std::string> ChooseExportPatch(const std::string& folder) = 0;
    // The input box: OK gives the field's text, Cancel gives defaultAnswer.
    [[nodiscard]] virtual std::string InputBox(const std::string& caption, const std::string& prompt,
                                               const std::string& defaultAnswer) = 0;

    // Long work begins: until the returned report is destroyed the window
    // shows that the program is busy (a wait cursor, and once the work lasts
    // a progress window whose Cancel makes the report ask the work to stop).
    [[nodiscard]] virtual std::unique_ptr<Progress> StartProgress() = 0;
};

} // namespace qm
