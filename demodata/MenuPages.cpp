/*
 * Builds menu records from row plans: SaveSlotRows prepares the plans of a save-slot page, and
 * MakePage turns a list of plans into items for MakeMenu.
 */
#include "MenuPages.h"

#include "MenuRecords.h"

#include <stdexcept>

namespace qm::demo {

MenuScreenRecord MakePage(const char* title, std::int8_t parent, std::int8_t unknown, const std::vector<RowPlan>& rows,
                          std::uint16_t alignment)
{
    std::vector<MenuItemRecord> items;
    items.reserve(rows.size());
    for (const RowPlan& row : rows) {
        // MakeItem takes parameter before target, the reverse of RowPlan; both are std::uint8_t,
        // so swapped arguments would still compile. A row's own kAuto (0) is kept, since only
        // kPagesAlignment yields to the page.
        items.push_back(MakeItem(row.key, row.function, row.parameter, row.target, row.x, row.y,
                                 row.alignment == kPagesAlignment ? alignment : row.alignment));
    }
    return MakeMenu(title, parent, unknown, items);
}

std::vector<RowPlan> SaveSlotRows(const std::vector<const char*>& keys, std::uint16_t function, std::uint8_t target,
                                  std::uint16_t x, std::uint16_t y)
{
    if (keys.size() != 8)
        throw std::invalid_argument("a page has eight save slots");
    std::vector<RowPlan> rows;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        RowPlan row{keys[i], function, target, static_cast<std::uint8_t>(i + 2)};
        row.alignment = kLeft;
        if (i == 0) {
            row.x = x;
            row.y = y;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace qm::demo
