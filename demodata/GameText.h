#pragma once
// Text as the game's GXT file stores it, made from UTF-8.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm::demo {

// 16-bit text units, one per character.
using TextUnits = std::vector<std::uint16_t>;

// The text as the game stores it: one unit per character, the letters of the
// game's character map as their game codes. Throws std::invalid_argument for
// text that is not UTF-8 or holds a character the game cannot show.
[[nodiscard]] TextUnits GameUnitsFromUtf8(std::string_view utf8);
// The same text as the editor shows it: Windows-1252 bytes.
[[nodiscard]] std::string Windows1252FromUtf8(std::string_view utf8);

} // namespace qm::demo
