#pragma once
// Pieces of the error messages of the file access, the same on every system.

#include <cstddef>
#include <string>

namespace qm {

// "1 byte", "226 bytes".
[[nodiscard]] std::string Bytes(std::size_t count);
// The path in double quotes.
[[nodiscard]] std::string Quoted(const std::string& path);
// A system's error text as the end of a sentence: a first capital letter
// followed by a small one becomes small ("No space left on device" becomes
// "no space left on device"; "I/O error" stays), trailing blanks, line ends
// and full stops are dropped.
[[nodiscard]] std::string AsSentenceEnd(std::string text);

} // namespace qm
