#pragma once
// Texts and keys folded for searching: lower case, accents dropped, so that
// "ecran" finds "Écran". Each Windows-1252 byte folds to at most three
// characters:
// - letters to their lower-case base letter (À Á Â Ã Ä Å à ... å to a,
//   Ç ç to c, È ... ë to e, Ñ ñ to n, Ø ø to o, Š š to s, Ý ý ÿ Ÿ to y,
//   Ž ž to z, ƒ to f), and the letters that stand for two to both: Æ æ to
//   ae, Œ œ to oe, ß to ss, Þ þ to th;
// - the curly quotes to ' and ", the dashes to -, the ellipsis to ...;
// - control characters (below 32) and the no-break space to a space;
// - every other byte to itself.
// A search word holds no space, so a match never runs over a space.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The folded form of one Windows-1252 byte.
[[nodiscard]] std::string_view FoldedByte(std::uint8_t byte);

// Appends the folded form of Windows-1252 bytes to out.
void AppendFolded(std::string& out, std::string_view windows1252);

// The words of a query typed as UTF-8, folded, in the order typed: the runs
// between spaces (tabs and other control characters count as spaces) of
// the folded query. nullopt when the query holds a character that
// Windows-1252 has no byte for, or bytes that are no UTF-8: no text of the
// game can hold it, so nothing matches.
[[nodiscard]] std::optional<std::vector<std::string>> FoldedWords(std::string_view utf8Query);

} // namespace qm
