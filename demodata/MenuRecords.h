#pragma once
// Menu records built from their fields, for the demo table and the tests.

#include "format/MenuFormat.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qm::demo {

// An item whose key has the name keyName (raw bytes, at most 8).
[[nodiscard]] MenuItemRecord MakeItem(std::string_view keyName, std::uint16_t function = 0, std::uint8_t parameter = 0,
                                      std::uint8_t targetMenu = 0, std::uint16_t x = 0, std::uint16_t y = 0,
                                      std::uint16_t alignment = 0);
// A record with the title key titleKey and items in slots 0, 1, ... (at most 12); the other slots are empty.
// Throws std::invalid_argument for more than 12 items.
[[nodiscard]] MenuScreenRecord MakeMenu(std::string_view titleKey, std::int8_t parentMenu = 0,
                                        std::int8_t unknownByte = 0, const std::vector<MenuItemRecord>& items = {});

} // namespace qm::demo
