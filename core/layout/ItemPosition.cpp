/*
 * Turns screen units and moves into values that fit the 16-bit X and Y fields, holding them at the
 * limits instead of letting them wrap.
 */
#include "layout/ItemPosition.h"

#include "layout/ScreenGeometry.h"

#include <algorithm>
#include <cmath>

namespace qm {

std::uint16_t FieldPosition(double units)
{
    constexpr double kFieldMax = 65535.0;
    if (!(units > 0.0)) // negative, zero and NaN
        return 0;
    // Held before rounding, so even infinity gives 65535; 12.5 becomes 13.
    return static_cast<std::uint16_t>(std::lround(std::min(units, kFieldMax)));
}

ItemPosition MovedPosition(ItemPosition from, int dx, int dy)
{
    const auto moved = [](std::uint16_t value, int delta) {
        // Summed in long long, since a large delta could overflow an int.
        const long long sum = static_cast<long long>(value) + delta;
        return static_cast<std::uint16_t>(std::clamp(sum, 0LL, 65535LL));
    };
    return ItemPosition{moved(from.x, dx), moved(from.y, dy)};
}

ItemPosition PositionOnScreen(ItemPosition position)
{
    constexpr auto kLowestTop = static_cast<std::uint16_t>(kScreenHeight - kMarkerHeight);
    return ItemPosition{std::min(position.x, static_cast<std::uint16_t>(kScreenWidth)),
                        std::min(position.y, kLowestTop)};
}

} // namespace qm
