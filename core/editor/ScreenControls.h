#pragma once
// The window's controls as the editor's features fill them: lists, texts,
// enabled states, and the message window. Every feature that shows
// something reaches the window through this alone.
//
// Text encodings: list entries, captions, labels and edit field texts are
// Windows-1252 byte strings (the game's texts and keys). Message texts are
// UTF-8.

#include "editor/Control.h"
#include "format/KeyNames.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

class ScreenControls {
public:
    virtual ~ScreenControls() = default;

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
    // What an edit field holds: the editor reads it only when the window
    // reports that the user changed it. Any other control throws
    // std::logic_error naming it.
    [[nodiscard]] virtual std::string Text(Control field) const = 0;

    virtual void SetEnabled(Control control, bool enabled) = 0;

    // The message window: caption "Quillmark", no icon, one OK button.
    virtual void ShowMessage(const std::string& text) = 0;
};

} // namespace qm
