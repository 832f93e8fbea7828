#pragma once
// Where a layout takes its texts from: a lookup that gives the text of a key
// in one language, or nothing when the text file lacks the key (the game
// then draws nothing there).

#include "base/TextKey.h"
#include "format/GxtTextTable.h"

#include <functional>
#include <optional>
#include <string>

namespace qm {

// The text of a key (Windows-1252), or nothing when the text file lacks the key.
using LayoutTexts = std::function<std::optional<std::string>(const TextKey&)>;

// The texts of a GXT file's key index. While no text file is ready (ready
// false: no key index, or no file at its path) every key has its name in
// brackets for a text, "[KEY]", as the editor shows it. The table must
// outlive the lookup.
[[nodiscard]] LayoutTexts TableTexts(const GxtTextTable& table, bool ready);

// The same from a lookup that gives a text and its place in the key index
// (-1 when the key is not found), as the editor's.
[[nodiscard]] std::optional<std::string> FoundText(TextLookup lookup, bool ready);

} // namespace qm
