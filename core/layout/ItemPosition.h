#pragma once
// An item's X and Y as a record stores them, and the positions the preview's
// mouse and arrow keys give them.

#include <cstdint>

namespace qm {

struct ItemPosition {
    std::uint16_t x = 0;
    std::uint16_t y = 0;

    friend bool operator==(const ItemPosition& a, const ItemPosition& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const ItemPosition& a, const ItemPosition& b) { return !(a == b); }
};

// A position in screen units as the X and Y fields take it: rounded to the
// nearest unit and held to 0..65535.
[[nodiscard]] std::uint16_t FieldPosition(double units);

// A position moved by dx, dy units, each held to 0..65535.
[[nodiscard]] ItemPosition MovedPosition(ItemPosition from, int dx, int dy);

// A position held to the screen: X to 0..640, Y to 0..428, where a line
// still shows. A drag of an item drawn as a marker starts from here, so that
// it comes back onto the screen with the first move.
[[nodiscard]] ItemPosition PositionOnScreen(ItemPosition position);

} // namespace qm
