#pragma once
// Where the game puts a menu's texts, as the menu preview draws them. The
// front-end is laid out on a virtual screen of 640 x 448 units that the game
// scales to the real resolution. An item's x and y are in these units: y is
// the top of the item's text line, and the alignment says how the text sits
// at x. This is the arithmetic of that model, without any drawing: the width
// of a text comes from whoever draws it.

#include "format/MenuFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 448;
// The spacing of the preview's grid.
constexpr int kGridStep = 64;
// The height of an item's text line, in screen units.
constexpr double kItemLineHeight = 20.0;
// The menu's title: centred on the screen, its line from kTitleTop down.
constexpr double kTitleTop = 20.0;
constexpr double kTitleLineHeight = 30.0;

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
};

// The left end of a text of the given width placed at x with an alignment
// code: Left (1) starts at x, Right (2) ends at x, Center (3) is centred on
// x. Auto (0) is drawn as Left, and so are the codes above 3, which have no
// meaning that the editor knows.
[[nodiscard]] double TextLeft(std::uint16_t x, std::uint16_t alignment, double width);

// The box of an item's text line: from TextLeft, width wide, from y down by
// one line.
[[nodiscard]] LayoutBox ItemBox(const MenuItemRecord& item, double width);

// The box of the menu's title line, centred on the screen.
[[nodiscard]] LayoutBox TitleBox(double width);

// The screen edges a box crosses.
enum ScreenEdge : unsigned {
    kLeftEdge = 1u,
    kTopEdge = 2u,
    kRightEdge = 4u,
    kBottomEdge = 8u,
};

// What is wrong with the place of one item.
struct LayoutProblems {
    unsigned edges = 0;        // ScreenEdge flags: the box leaves the 640 x 448 screen there
    std::vector<int> overlaps; // the other boxes that share an area with it, by their index

    [[nodiscard]] bool Any() const { return edges != 0 || !overlaps.empty(); }
};

// For each box, the screen edges it crosses and the other boxes it
// overlaps, in index order.
[[nodiscard]] std::vector<LayoutProblems> FindLayoutProblems(const std::vector<LayoutBox>& boxes);

// How far the box reaches past the screen edge, in screen units; 0 when it stays inside it.
[[nodiscard]] double Overhang(const LayoutBox& box, ScreenEdge edge);

// An item whose text line shares no area with the screen cannot be seen or
// grabbed there. The preview draws it as a marker inside the screen, at the
// edge nearest to where it lies, as wide as its text but at least
// kMarkerMinWidth and at most kMarkerMaxWidth.
constexpr double kMarkerMinWidth = 48.0;
constexpr double kMarkerMaxWidth = 120.0;
[[nodiscard]] bool IsOffScreen(const LayoutBox& box);
// The box moved into the screen by the least distance, its width held to
// kMarkerMinWidth..kMarkerMaxWidth and its height to one item line.
[[nodiscard]] LayoutBox MarkerBox(const LayoutBox& box);
// The ScreenEdge flags of the sides past which the box lies wholly.
[[nodiscard]] unsigned EdgesBeyond(const LayoutBox& box);

// The text drawn for a key: the text the editor shows for it, or, when that
// is empty, the key's name in brackets; nothing for a key whose first byte is 0.
[[nodiscard]] std::string DrawnText(const std::string& text, const TextKey& key);

// An item named for the user: "Item " + (slot + 1) + " (" + key name + ")".
[[nodiscard]] std::string ItemName(int slot, const TextKey& key);

// What the preview says of an item placed at x, y: its name, position and
// alignment, then each problem on a line of its own, naming the other items
// through names (indexed like the boxes given to FindLayoutProblems).
[[nodiscard]] std::string DescribeItemPlace(const std::string& name, const MenuItemRecord& item,
                                            const LayoutProblems& problems, const std::vector<std::string>& names);

// A position in screen units as the X and Y fields take it: rounded to the
// nearest unit and held to 0..65535.
[[nodiscard]] std::uint16_t FieldPosition(double units);

// An item position, as stored in a record.
struct ItemPosition {
    std::uint16_t x = 0;
    std::uint16_t y = 0;

    friend bool operator==(const ItemPosition& a, const ItemPosition& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const ItemPosition& a, const ItemPosition& b) { return !(a == b); }
};

// A position moved by dx, dy units, each held to 0..65535.
[[nodiscard]] ItemPosition MovedPosition(ItemPosition from, int dx, int dy);

// A position held to the screen: X to 0..640, Y to 0..428, where a line
// still shows. A drag of an item drawn as a marker starts from here, so that
// it comes back onto the screen with the first move.
[[nodiscard]] ItemPosition PositionOnScreen(ItemPosition position);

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
