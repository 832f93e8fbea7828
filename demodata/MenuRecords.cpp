/*
 * Fills menu records from plain arguments, converting key names with TextKey::FromName. MakeItem
 * makes the single items, and MakeMenu copies a list of them into the fixed slots of one record.
 */
#include "MenuRecords.h"

#include <algorithm>
#include <stdexcept>

namespace qm::demo {

MenuItemRecord MakeItem(std::string_view keyName, std::uint16_t function, std::uint8_t parameter,
                        std::uint8_t targetMenu, std::uint16_t x, std::uint16_t y, std::uint16_t alignment)
{
    MenuItemRecord item;
    item.function = function;
    item.textKey = TextKey::FromName(keyName);
    item.parameter = parameter;
    item.targetMenu = targetMenu;
    item.x = x;
    item.y = y;
    item.alignment = alignment;
    return item;
}

MenuScreenRecord MakeMenu(std::string_view titleKey, std::int8_t parentMenu, std::int8_t unknownByte,
                          const std::vector<MenuItemRecord>& items)
{
    // Must come before the copy, which has no bound of its own and would write past the slot
    // array.
    if (items.size() > static_cast<std::size_t>(kItemSlots)) {
        throw std::invalid_argument("A menu holds at most 12 items");
    }
    MenuScreenRecord record;
    record.header.textKey = TextKey::FromName(titleKey);
    record.header.parentMenu = parentMenu;
    record.header.unknownByte = unknownByte;
    // Slots after the last item keep the values of a default-made record.
    std::copy(items.begin(), items.end(), record.items.begin());
    return record;
}

} // namespace qm::demo
