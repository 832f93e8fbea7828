#pragma once
// The game's virtual screen of 640 x 448 units, which it stretches to the
// real resolution, and boxes on it: where they cross its edges, the marker
// the preview draws for a box wholly off it, and the screen fitted into a
// window's area.

namespace qm {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 448;
// The spacing of the preview's grid.
constexpr int kGridStep = 64;

// A rectangle in screen units.
struct LayoutBox {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;

    [[nodiscard]] double Right() const { return left + width; }
    [[nodiscard]] double Bottom() const { return top + height; }
    // The point lies inside (left and top edges included, right and bottom excluded).
    [[nodiscard]] bool Contains(double x, double y) const;
    // Both boxes share an area (touching edges do not count).
    [[nodiscard]] bool Overlaps(const LayoutBox& other) const;
    // The smallest box that holds both; an empty box holds nothing.
    [[nodiscard]] LayoutBox United(const LayoutBox& other) const;
};

// The screen edges a box crosses.
enum ScreenEdge : unsigned {
    kLeftEdge = 1u,
    kTopEdge = 2u,
    kRightEdge = 4u,
    kBottomEdge = 8u,
};

// The ScreenEdge flags of the edges the box reaches past.
[[nodiscard]] unsigned EdgesCrossed(const LayoutBox& box);
// How far the box reaches past the screen edge, in screen units; 0 when it stays inside it.
[[nodiscard]] double Overhang(const LayoutBox& box, ScreenEdge edge);

// A box that shares no area with the screen cannot be seen or grabbed
// there. The preview draws such an item as a marker inside the screen, at
// the edge nearest to where it lies, as wide as its text but at least
// kMarkerMinWidth and at most kMarkerMaxWidth, one line tall.
constexpr double kMarkerMinWidth = 48.0;
constexpr double kMarkerMaxWidth = 120.0;
constexpr double kMarkerHeight = 20.0;
[[nodiscard]] bool IsOffScreen(const LayoutBox& box);
// The box moved into the screen by the least distance, its width held to
// kMarkerMinWidth..kMarkerMaxWidth and its height kMarkerHeight.
[[nodiscard]] LayoutBox MarkerBox(const LayoutBox& box);
// The ScreenEdge flags of the sides past which the box lies wholly.
[[nodiscard]] unsigned EdgesBeyond(const LayoutBox& box);

// The screen fitted into an area of width x height with its aspect kept and
// centred: scale is area units per screen unit.
struct ScreenFit {
    double scale = 1.0;
    double left = 0.0;
    double top = 0.0;

    [[nodiscard]] double ToScreenX(double areaX) const { return (areaX - left) / scale; }
    [[nodiscard]] double ToScreenY(double areaY) const { return (areaY - top) / scale; }
    [[nodiscard]] double ToAreaX(double screenX) const { return left + screenX * scale; }
    [[nodiscard]] double ToAreaY(double screenY) const { return top + screenY * scale; }
};

// An area without room gives the scale of the smallest positive area, so
// that the conversions stay finite.
[[nodiscard]] ScreenFit FitScreen(double width, double height);

} // namespace qm
