#pragma once
// Windows-1252 byte strings (the game's texts and keys) to and from QString,
// by the table of Windows1252Utf8.h.

#include <QString>

#include <string>
#include <string_view>

namespace qm {

[[nodiscard]] QString FromWindows1252(std::string_view bytes);
// Characters without a Windows-1252 byte become '?'.
[[nodiscard]] std::string ToWindows1252(const QString& text);

} // namespace qm
