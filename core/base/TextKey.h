#pragma once
// The 8-byte, NUL-padded text key that names a text in the GXT file.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

struct TextKey {
    static constexpr std::size_t kSize = 8;
    std::array<std::uint8_t, kSize> bytes{};

    // A key whose name is the first (at most 8) characters of name, padded with NULs.
    [[nodiscard]] static TextKey FromName(std::string_view name);
    [[nodiscard]] static TextKey FromBytes(const std::uint8_t* data);

    // The characters before the first NUL; all 8 when there is none.
    [[nodiscard]] std::string Name() const;

    // Keys compare over all 8 bytes, bytes after the first NUL included.
    friend bool operator==(const TextKey& a, const TextKey& b) { return a.bytes == b.bytes; }
    friend bool operator!=(const TextKey& a, const TextKey& b) { return !(a == b); }
};

} // namespace qm
