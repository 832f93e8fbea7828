#pragma once
// Pieces of the error messages of the file access, the same on every system.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qm {

// "1 byte", "226 bytes".
[[nodiscard]] std::string Bytes(std::size_t count);
// The path in double quotes.
[[nodiscard]] std::string Quoted(const std::string& path);
// "position 2975600 of "path"": where a read or write failed.
[[nodiscard]] std::string PositionOf(std::uint64_t position, const std::string& path);
// Why a read or write past the largest position of a file fails, as the end of a sentence.
constexpr const char* kBeyondAddressable = "the position is beyond what the system can address";
// Why the writers' lock of path could not be had within wait: "Cannot write
// "path": another program is writing it right now[, and has not finished
// within N seconds]."
[[nodiscard]] std::string WrittenByAnother(const std::string& path, std::chrono::milliseconds wait);
// A system's error text as the end of a sentence: a first capital letter
// followed by a small one becomes small ("No space left on device" becomes
// "no space left on device"; "I/O error" stays), trailing blanks, line ends
// and full stops are dropped.
[[nodiscard]] std::string AsSentenceEnd(std::string text);

} // namespace qm
