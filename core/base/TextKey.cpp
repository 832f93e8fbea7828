/*
 * Copies names and raw bytes into the fixed-size key and reads names back out of it.
 */
#include "base/TextKey.h"

#include <algorithm>
#include <cstring>

namespace qm {

TextKey TextKey::FromName(std::string_view name)
{
    // The key starts zeroed by its member initializer, which is where the padding after a short
    // name comes from.
    TextKey key;
    const std::size_t n = std::min(name.size(), kSize);
    for (std::size_t i = 0; i < n; ++i) {
        key.bytes[i] = static_cast<std::uint8_t>(name[i]);
    }
    return key;
}

// No length is checked: data must point to at least kSize readable bytes.
TextKey TextKey::FromBytes(const std::uint8_t* data)
{
    TextKey key;
    std::memcpy(key.bytes.data(), data, kSize);
    return key;
}

std::string TextKey::Name() const
{
    std::string name;
    for (const std::uint8_t b : bytes) {
        if (b == 0) {
            break;
        }
        name.push_back(static_cast<char>(b));
    }
    return name;
}

} // namespace qm
