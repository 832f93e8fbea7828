#pragma once
// Windows-1252 byte strings (the game's texts and keys) to and from QString.
// Bytes 0x80..0x9F use the Windows-1252 table; the five bytes that table
// leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control
// characters of the same code, so every byte string survives a round trip.
// Every other byte is Latin-1.

#include <QString>

#include <string>
#include <string_view>

namespace qm {

[[nodiscard]] QString FromWindows1252(std::string_view bytes);
// Characters without a Windows-1252 byte become '?'.
[[nodiscard]] std::string ToWindows1252(const QString& text);

} // namespace qm
