/*
 * Does the arithmetic on boxes in screen units and fits the screen into a window area. Two edge
 * tests work side by side: EdgesCrossed flags edges a box reaches past even in part, EdgesBeyond
 * flags those it lies wholly past. IsOffScreen rests on the second, and MarkerBox gives the box to
 * show inside the screen instead.
 */
#include "layout/ScreenGeometry.h"

#include <algorithm>

namespace qm {

bool LayoutBox::Contains(double x, double y) const
{
    return x >= left && x < Right() && y >= top && y < Bottom();
}

bool LayoutBox::Overlaps(const LayoutBox& other) const
{
    // The size tests are needed because a box of width 0 at left 10 would pass the comparisons
    // against one spanning 0 to 20.
    return left < other.Right() && other.left < Right() && top < other.Bottom() && other.top < Bottom() &&
           width > 0.0 && height > 0.0 && other.width > 0.0 && other.height > 0.0;
}

LayoutBox LayoutBox::United(const LayoutBox& other) const
{
    // Keeps a default box at 0, 0 from pulling the union to the corner. Only a box without both
    // width and height is skipped; a flat one still counts.
    if (width <= 0.0 && height <= 0.0)
        return other;
    if (other.width <= 0.0 && other.height <= 0.0)
        return *this;
    const double l = std::min(left, other.left);
    const double t = std::min(top, other.top);
    return LayoutBox{l, t, std::max(Right(), other.Right()) - l, std::max(Bottom(), other.Bottom()) - t};
}

unsigned EdgesCrossed(const LayoutBox& box)
{
    unsigned edges = 0;
    if (box.left < 0.0)
        edges |= kLeftEdge;
    if (box.top < 0.0)
        edges |= kTopEdge;
    // A box that ends exactly at 640 does not cross the edge.
    if (box.Right() > kScreenWidth)
        edges |= kRightEdge;
    if (box.Bottom() > kScreenHeight)
        edges |= kBottomEdge;
    return edges;
}

double Overhang(const LayoutBox& box, ScreenEdge edge)
{
    double beyond = 0.0;
    switch (edge) {
    case kLeftEdge:
        beyond = -box.left;
        break;
    case kTopEdge:
        beyond = -box.top;
        break;
    case kRightEdge:
        beyond = box.Right() - kScreenWidth;
        break;
    case kBottomEdge:
        beyond = box.Bottom() - kScreenHeight;
        break;
    }
    return std::max(beyond, 0.0);
}

bool IsOffScreen(const LayoutBox& box)
{
    return EdgesBeyond(box) != 0;
}

unsigned EdgesBeyond(const LayoutBox& box)
{
    unsigned edges = 0;
    // Here touching counts: a box from -30 to 0 shows nothing on the screen.
    if (box.Right() <= 0.0)
        edges |= kLeftEdge;
    if (box.Bottom() <= 0.0)
        edges |= kTopEdge;
    if (box.left >= kScreenWidth)
        edges |= kRightEdge;
    if (box.top >= kScreenHeight)
        edges |= kBottomEdge;
    return edges;
}

LayoutBox MarkerBox(const LayoutBox& box)
{
    LayoutBox marker;
    marker.width = std::clamp(box.width, kMarkerMinWidth, kMarkerMaxWidth);
    marker.height = kMarkerHeight;
    // Needs the marker's final width: a box at left 700, 200 wide, becomes 120 wide at left 520.
    marker.left = std::clamp(box.left, 0.0, kScreenWidth - marker.width);
    marker.top = std::clamp(box.top, 0.0, kScreenHeight - marker.height);
    return marker;
}

ScreenFit FitScreen(double width, double height)
{
    const double w = std::max(width, 1.0);
    const double h = std::max(height, 1.0);
    ScreenFit fit;
    // The tighter direction decides: an area of 1280 x 1000 gives scale 2, left 0 and top 52.
    fit.scale = std::min(w / kScreenWidth, h / kScreenHeight);
    fit.left = (width - kScreenWidth * fit.scale) / 2.0;
    fit.top = (height - kScreenHeight * fit.scale) / 2.0;
    return fit;
}

} // namespace qm
