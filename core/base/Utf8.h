#pragma once
// Reading UTF-8 text one code point at a time, strictly: a stray or missing
// continuation byte, an overlong form, a surrogate or anything beyond
// U+10FFFF is no UTF-8.

#include <cstddef>
#include <string_view>

namespace qm {

// A byte that continues a code point (10xxxxxx).
[[nodiscard]] constexpr bool IsUtf8Continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// at, or the start of the code point that at falls inside of: where text
// may be cut without cutting a character in two. at itself when it is 0 or
// text.size() or beyond.
[[nodiscard]] std::size_t Utf8CharacterStart(std::string_view text, std::size_t at);

// The code point of text at position i (which must lie inside text), and i
// moved past it; false, with i as it was, for bytes that are no UTF-8.
[[nodiscard]] bool NextCodePoint(std::string_view text, std::size_t& i, char32_t& codePoint);

// Whether the whole of text is well-formed UTF-8.
[[nodiscard]] bool IsUtf8(std::string_view text);

} // namespace qm
