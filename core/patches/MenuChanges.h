#pragma once
// The differences between two versions of the menu table, field by field,
// and the words that name them: one line per field, as the Changes window
// lists them and the menu patch comments them.
//
//   Menu 07 QCONTROL, item 3 (QFRRET): Target Menu 12 -> 15
//   Menu 19: title QFRTTL "Options" -> QMYTTL "My options"
//
// Items are compared slot by slot, as the file stores them: an item moved to
// another slot shows as changes in both slots.
//
// Texts are Windows-1252 bytes, like every text the editor shows; bytes
// below 32 (and 127) in keys and texts are written as \xNN, so a line never
// breaks.

#include "format/MenuFormat.h"
#include "format/RecordFields.h"

#include <functional>
#include <string>
#include <vector>

namespace qm {

// One field that differs between two versions of a record.
struct FieldChange {
    int menu = 0;
    RecordField field;
};

// The fields of record menu that differ between before and after, in the order of their bytes.
[[nodiscard]] std::vector<FieldChange> CompareRecords(int menu, const RecordBytes& before, const RecordBytes& after);
// The same for every record, menu 0 first.
[[nodiscard]] std::vector<FieldChange> CompareTables(const MenuTableBytes& before, const MenuTableBytes& after);

// The decoded text of a key, or the empty text when there is none to show
// (no GXT file, a key it does not hold): then only the key is named.
using KeyText = std::function<std::string(const TextKey&)>;

// "Menu 07 QCONTROL": the menu's number and the name of its title key;
// "Menu 07" when the key is empty.
[[nodiscard]] std::string MenuLabel(int menu, const TextKey& title);
// "item 3 (QFRRET)": the slot counted from 1 and the name of its key;
// "item 3" when the key is empty.
[[nodiscard]] std::string ItemLabel(int slot, const TextKey& key);
// The field as the window names it: "title", "Parent Menu", "Unknown",
// "Associated Function", "text", "Function Parameter", "Target Menu",
// "X-Position", "Y-Position", "Alignment".
[[nodiscard]] const char* FieldName(FieldKind kind);
// The field's value in words: a key as its name and its text in quotes
// (QFRRET "Resume Game"), an empty key as (none); a function or alignment as
// its list entry (004 - Change Menu, Center) or, without one, its number;
// the other numbers in decimal, Parent Menu and Unknown with their sign.
// textOf may be empty: then keys are named without texts.
[[nodiscard]] std::string FieldValueText(const RecordBytes& record, const RecordField& field,
                                         const KeyText& textOf = {});

// Where a change lies: "Menu 07 QCONTROL, item 3 (QFRRET)". The menu is
// named by after's title key and the item by after's key (before's when
// after's slot is empty). A change of a key leaves that key's name out,
// since it is the key that changes: "Menu 19" for the title, "Menu 07
// QCONTROL, item 3" for an item's text.
[[nodiscard]] std::string ChangePlace(const FieldChange& change, const RecordBytes& before, const RecordBytes& after);

// The whole line: place, field name, value before -> value after.
[[nodiscard]] std::string DescribeChange(const FieldChange& change, const RecordBytes& before, const RecordBytes& after,
                                         const KeyText& textOf = {});

// A key name or text made safe for one line: bytes below 32 and 127 as \xNN.
[[nodiscard]] std::string OneLine(const std::string& text);

} // namespace qm
