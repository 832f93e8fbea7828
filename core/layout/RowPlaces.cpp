#include "layout/RowPlaces.h"

namespace qm {

bool HasParagraph(const ItemSlots& items)
{
    return items[0].IsListed() && items[0].function == kLabelFunction;
}

std::array<RowPlace, kItemSlots> PlaceRows(const ItemSlots& items)
{
    std::array<RowPlace, kItemSlots> places{};
    // A Label in slot 1 hands the start place on to slot 2 by its function alone, even with no key to draw.
    const std::size_t first = items[0].function == kLabelFunction ? 1 : 0;
    for (std::size_t k = 0; k < places.size(); ++k) {
        const MenuItemRecord& item = items[k];
        RowPlace& place = places[k];
        if (item.x != 0 || item.y != 0) {
            place = RowPlace{item.x, item.y, RowPlace::Rule::Stored};
        } else if (k <= first) {
            place = RowPlace{kStartPlaceX, kStartPlaceY, RowPlace::Rule::StartPlace};
        } else {
            place = RowPlace{places[k - 1].x, places[k - 1].y + kRowStep, RowPlace::Rule::BelowItemBefore};
        }
    }
    return places;
}

} // namespace qm
