#pragma once
// The menu on screen and its texts, to read: what the editor shows now, its
// in-memory copy with the edits not yet saved, and the texts of the GXT file.
// The menu preview reads the editor only through this, so that it cannot
// change it; EditorState implements it.

#include "base/TextKey.h"
#include "format/GxtTextTable.h"
#include "format/MenuFormat.h"
#include "layout/ItemPosition.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qm {

class MenuOnScreen {
public:
    MenuOnScreen() = default;
    virtual ~MenuOnScreen() = default;
    MenuOnScreen(const MenuOnScreen&) = delete;
    MenuOnScreen& operator=(const MenuOnScreen&) = delete;

    // An executable is open and a menu is on screen.
    [[nodiscard]] virtual bool FilesOpen() const = 0;
    // The number of the menu on screen.
    [[nodiscard]] virtual int CurrentMenu() const = 0;
    // The editor's copy of the menu on screen: its header and item slots as
    // stored or applied, before Save Menu writes them.
    [[nodiscard]] virtual const MenuHeader& Header() const = 0;
    [[nodiscard]] virtual const std::array<MenuItemRecord, kItemSlots>& ItemSlots() const = 0;
    // The title key the menu on screen shows: the key chosen in the menu key
    // list, which Save Menu stores, or the header's while none is chosen.
    [[nodiscard]] virtual TextKey TitleKeyOnScreen() const = 0;
    // The position selected in the item list; -1 for none.
    [[nodiscard]] virtual int SelectedItem() const = 0;
    // The X and Y fields as Apply would store them (low 16 bits); nullopt
    // while either holds no number.
    [[nodiscard]] virtual std::optional<ItemPosition> TypedPosition() const = 0;

    // A key index is loaded, the GXT path is not empty and a file exists there now.
    [[nodiscard]] virtual bool TextTableReady() const = 0;
    // The text of key as the window shows it ("[KEY]" when it cannot be
    // resolved) and its position in the key index.
    [[nodiscard]] virtual TextLookup LookupTextByKey(const TextKey& key) const = 0;
    // The text of the key at position index of the key index; "---" when
    // texts are not ready or the index has no such position.
    [[nodiscard]] virtual std::string LookupTextByIndex(std::int32_t index) const = 0;
    // The GXT file that the settings name (Select Text File, the Language menu).
    [[nodiscard]] virtual const std::string& TextFilePath() const = 0;
    // The GXT file whose texts are shown: the one the last File > Open or
    // language switch loaded; empty when no file gives the texts.
    [[nodiscard]] virtual const std::string& ShownTextFilePath() const = 0;
};

} // namespace qm
