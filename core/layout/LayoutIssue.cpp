#include "layout/LayoutIssue.h"

#include "base/IntegerConversion.h"
#include "format/MenuFormat.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

constexpr ScreenEdge kEdges[] = {kLeftEdge, kTopEdge, kRightEdge, kBottomEdge};

// Past the edge by this much, in whole units: a part of a unit counts as one.
[[nodiscard]] int WholeUnits(double beyond)
{
    constexpr double kMostUnits = 1e9;
    return static_cast<int>(std::ceil(std::min(beyond, kMostUnits)));
}

[[nodiscard]] const char* EdgeWords(ScreenEdge edge)
{
    switch (edge) {
    case kLeftEdge:
        return "on the left";
    case kTopEdge:
        return "at the top";
    case kRightEdge:
        return "on the right";
    case kBottomEdge:
        return "at the bottom";
    }
    return "";
}

[[nodiscard]] std::string LeavesTheScreen(const LayoutIssue& issue)
{
    return std::string("leaves the screen ") + EdgeWords(issue.edge) + " by " + ToDecimal(issue.units) +
           (issue.units == 1 ? " unit" : " units");
}

} // namespace

std::vector<LayoutIssue> FindLayoutIssues(const std::vector<PlacedItem>& items, const std::string& language)
{
    std::vector<LayoutBox> boxes;
    boxes.reserve(items.size());
    for (const PlacedItem& item : items)
        boxes.push_back(item.box);
    const std::vector<LayoutProblems> problems = FindLayoutProblems(boxes);

    std::vector<LayoutIssue> issues;
    for (std::size_t i = 0; i < items.size(); ++i) {
        LayoutIssue issue;
        issue.slot = items[i].slot;
        issue.key = items[i].key;
        issue.language = language;
        for (const ScreenEdge edge : kEdges) {
            if ((problems[i].edges & edge) == 0)
                continue;
            issue.kind = LayoutIssue::Kind::LeavesScreen;
            issue.edge = edge;
            issue.units = WholeUnits(Overhang(items[i].box, edge));
            issues.push_back(issue);
        }
        for (const int other : problems[i].overlaps) {
            const PlacedItem& overlapped = items[static_cast<std::size_t>(other)];
            issue.kind = LayoutIssue::Kind::Overlaps;
            issue.edge = kLeftEdge;
            issue.units = 0;
            issue.otherSlot = overlapped.slot;
            issue.otherKey = overlapped.key;
            issues.push_back(issue);
        }
    }
    return issues;
}

std::string DescribeIssue(const LayoutIssue& issue)
{
    if (issue.kind == LayoutIssue::Kind::Overlaps)
        return "overlaps item " + ToDecimal(issue.otherSlot + 1) + " " + issue.otherKey.Name();
    return LeavesTheScreen(issue);
}

bool IsReportedOnce(const LayoutIssue& issue)
{
    return issue.kind != LayoutIssue::Kind::Overlaps || issue.slot < issue.otherSlot;
}

std::string IssueReportLine(int n, const TextKey& title, const LayoutIssue& issue)
{
    return "menu " + TwoDigitNumber(static_cast<std::uint64_t>(n < 0 ? 0 : n)) + " " + title.Name() + ", item " +
           ToDecimal(issue.slot + 1) + " " + issue.key.Name() + " (" + issue.language + "): " + DescribeIssue(issue);
}

std::string IssueSentence(const LayoutIssue& issue)
{
    if (issue.kind == LayoutIssue::Kind::Overlaps)
        return "Overlaps " + ItemName(issue.otherSlot, issue.otherKey) + " in " + issue.language + ".";
    std::string what = LeavesTheScreen(issue);
    what.front() = 'L';
    return what + " in " + issue.language + ".";
}

} // namespace qm
