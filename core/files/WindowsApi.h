#pragma once
// Windows only: the system's API, included the one way this project
// includes it, and the conversions between the UTF-8 that the program
// speaks and the UTF-16 of the wide API functions.

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// The API's switch between its 8-bit and wide functions would rename
// FileSystem::ReplaceFile.
#undef ReplaceFile

#include <optional>
#include <string>

namespace qm {

// UTF-16 to UTF-8; length -1 reads up to the terminating zero.
[[nodiscard]] std::string Utf8FromWide(const wchar_t* text, int length = -1);
[[nodiscard]] inline std::string Utf8FromWide(const std::wstring& text)
{
    return Utf8FromWide(text.data(), static_cast<int>(text.size()));
}

// UTF-8 to UTF-16; nullopt for bytes that are no UTF-8.
[[nodiscard]] std::optional<std::wstring> WideFromUtf8(const std::string& text);

} // namespace qm

#endif // _WIN32
