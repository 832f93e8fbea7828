#pragma once
// The game's texts and keys are Windows-1252 bytes; messages, file names and
// the menu patch are UTF-8. Bytes 0x80..0x9F follow the Windows-1252 table;
// the five bytes that table leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// stand for the control characters of the same code, so that every byte
// string has a character for each byte. Every other byte is Latin-1.

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// The Unicode code point of a Windows-1252 byte.
[[nodiscard]] char32_t Windows1252CodePoint(std::uint8_t byte);

// The byte of a code point: false when Windows-1252 has none.
[[nodiscard]] bool Windows1252Byte(char32_t codePoint, std::uint8_t& byte);

// Windows-1252 bytes as UTF-8.
[[nodiscard]] std::string Utf8FromWindows1252(std::string_view bytes);

} // namespace qm
