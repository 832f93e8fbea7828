#include "layout/MenuLayout.h"

#include "base/IntegerConversion.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qm {
namespace {

constexpr std::uint16_t kAlignRight = 2;
constexpr std::uint16_t kAlignCenter = 3;
constexpr double kFieldMax = 65535.0;

// "a", "a and b", "a, b and c".
std::string JoinedList(const std::vector<std::string>& parts)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += i + 1 == parts.size() ? " and " : ", ";
        out += parts[i];
    }
    return out;
}

} // namespace

bool LayoutBox::Contains(double x, double y) const
{
    return x >= left && x < Right() && y >= top && y < Bottom();
}

bool LayoutBox::Overlaps(const LayoutBox& other) const
{
    return left < other.Right() && other.left < Right() && top < other.Bottom() && other.top < Bottom() &&
           width > 0.0 && height > 0.0 && other.width > 0.0 && other.height > 0.0;
}

double TextLeft(std::uint16_t x, std::uint16_t alignment, double width)
{
    const double at = x;
    switch (alignment) {
    case kAlignRight:
        return at - width;
    case kAlignCenter:
        return at - width / 2.0;
    default:
        return at;
    }
}

LayoutBox ItemBox(const MenuItemRecord& item, double width)
{
    return LayoutBox{TextLeft(item.x, item.alignment, width), static_cast<double>(item.y), width, kItemLineHeight};
}

LayoutBox TitleBox(double width)
{
    return LayoutBox{kScreenWidth / 2.0 - width / 2.0, kTitleTop, width, kTitleLineHeight};
}

std::vector<LayoutProblems> FindLayoutProblems(const std::vector<LayoutBox>& boxes)
{
    std::vector<LayoutProblems> problems(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const LayoutBox& box = boxes[i];
        unsigned edges = 0;
        if (box.left < 0.0)
            edges |= kLeftEdge;
        if (box.top < 0.0)
            edges |= kTopEdge;
        if (box.Right() > kScreenWidth)
            edges |= kRightEdge;
        if (box.Bottom() > kScreenHeight)
            edges |= kBottomEdge;
        problems[i].edges = edges;
        for (std::size_t j = 0; j < boxes.size(); ++j) {
            if (j != i && box.Overlaps(boxes[j]))
                problems[i].overlaps.push_back(static_cast<int>(j));
        }
    }
    return problems;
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
    marker.height = kItemLineHeight;
    marker.left = std::clamp(box.left, 0.0, kScreenWidth - marker.width);
    marker.top = std::clamp(box.top, 0.0, kScreenHeight - marker.height);
    return marker;
}

std::string DrawnText(const std::string& text, const TextKey& key)
{
    if (!text.empty() || key.bytes[0] == 0)
        return text;
    return "[" + key.Name() + "]";
}

std::string ItemName(int slot, const TextKey& key)
{
    return "Item " + ToDecimal(slot + 1) + " (" + key.Name() + ")";
}

std::string DescribeItemPlace(const std::string& name, const MenuItemRecord& item, const LayoutProblems& problems,
                              const std::vector<std::string>& names)
{
    const std::string alignment = item.alignment < kAlignmentCount ? std::string(AlignmentNames()[item.alignment])
                                                                   : "alignment " + ToDecimal(unsigned{item.alignment});
    std::string out =
        name + " at " + ToDecimal(unsigned{item.x}) + ", " + ToDecimal(unsigned{item.y}) + ", " + alignment;

    if (!problems.overlaps.empty()) {
        std::vector<std::string> others;
        for (const int other : problems.overlaps) {
            const auto index = static_cast<std::size_t>(other);
            others.push_back(index < names.size() ? names[index] : "another item");
        }
        out += "\nOverlaps " + JoinedList(others) + ".";
    }
    if (problems.edges != 0) {
        std::vector<std::string> edges;
        for (const auto& [flag, edgeName] : {std::pair<unsigned, const char*>{kLeftEdge, "left"},
                                             {kTopEdge, "top"},
                                             {kRightEdge, "right"},
                                             {kBottomEdge, "bottom"}}) {
            if ((problems.edges & flag) != 0)
                edges.emplace_back(edgeName);
        }
        out += "\nLeaves the screen at the " + JoinedList(edges) + (edges.size() > 1 ? " edges." : " edge.");
    }
    return out;
}

std::uint16_t FieldPosition(double units)
{
    if (!(units > 0.0)) // negative, zero and NaN
        return 0;
    return static_cast<std::uint16_t>(std::lround(std::min(units, kFieldMax)));
}

ItemPosition MovedPosition(ItemPosition from, int dx, int dy)
{
    const auto moved = [](std::uint16_t value, int delta) {
        const long long sum = static_cast<long long>(value) + delta;
        return static_cast<std::uint16_t>(std::clamp(sum, 0LL, 65535LL));
    };
    return ItemPosition{moved(from.x, dx), moved(from.y, dy)};
}

ItemPosition PositionOnScreen(ItemPosition position)
{
    constexpr auto kLowestTop = static_cast<std::uint16_t>(kScreenHeight - kItemLineHeight);
    return ItemPosition{std::min(position.x, static_cast<std::uint16_t>(kScreenWidth)),
                        std::min(position.y, kLowestTop)};
}

ScreenFit FitScreen(double width, double height)
{
    const double w = std::max(width, 1.0);
    const double h = std::max(height, 1.0);
    ScreenFit fit;
    fit.scale = std::min(w / kScreenWidth, h / kScreenHeight);
    fit.left = (width - kScreenWidth * fit.scale) / 2.0;
    fit.top = (height - kScreenHeight * fit.scale) / 2.0;
    return fit;
}

} // namespace qm
