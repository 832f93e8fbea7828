/*
 * Gathers findings owner by owner, then turns them into issues and their wording. FindLayoutIssues
 * walks the drawn shapes, notes in OwnerFindings how far each reaches past the edges and what it
 * overlaps, adds the rows without text, and sorts before it writes the list. An owner is a part,
 * slot and key, so the lines of one wrapped text share an entry. DescribeIssue and IssueSentence
 * both get their words from Words, and DrawingRank and ReportRank settle the order and which side
 * of an overlap is reported.
 */
#include "layout/LayoutIssue.h"

#include "base/IntegerConversion.h"
#include "format/MenuFormat.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qm {
namespace {

constexpr ScreenEdge kEdges[] = {kLeftEdge, kTopEdge, kRightEdge, kBottomEdge};

// Less than this past an edge is the rounding of the scaled widths, not a reach past it.
constexpr double kTolerance = 1e-6;

// Past the edge by this much, in whole units: a part of a unit counts as one.
[[nodiscard]] int WholeUnits(double beyond)
{
    // Keeps the result within the range of int, since converting a larger double would be
    // undefined.
    constexpr double kMostUnits = 1e9;
    // 24.2 gives 25, while 24.0000005 still gives 24 because the tolerance comes off before
    // rounding up.
    return static_cast<int>(std::ceil(std::min(beyond, kMostUnits) - kTolerance));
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

// The order in which owners are drawn and reported: the title first, then
// each slot's text (or paragraph), value and slider.
[[nodiscard]] int DrawingRank(const IssueOwner& owner)
{
    // Three ranks for each slot keep its parts together: slot 2 has 6 for its text, 7 for its
    // value and 8 for its slider, and slot 3 goes on at 9.
    switch (owner.part) {
    case ShapePart::Title:
    case ShapePart::Logo:
        return -1;
    case ShapePart::Label:
    case ShapePart::Item:
        return owner.slot * 3;
    case ShapePart::Value:
        return owner.slot * 3 + 1;
    case ShapePart::Slider:
        return owner.slot * 3 + 2;
    }
    return -1;
}

// Which side of an overlap reports it: the one of the lower slot, a row
// before the title.
[[nodiscard]] int ReportRank(const IssueOwner& owner)
{
    // The highest rank of a row is 11 * 3 + 2 = 35, so 1 << 20 puts the title behind every row,
    // although DrawingRank puts it first.
    return owner.part == ShapePart::Title ? 1 << 20 : DrawingRank(owner);
}

// Whether two boxes share an area of more than the rounding of the scaled widths.
[[nodiscard]] bool ShareAnArea(const LayoutBox& a, const LayoutBox& b)
{
    // Both the shared width and the shared height must exceed the tolerance, so boxes that only
    // touch along an edge do not count.
    return std::min(a.Right(), b.Right()) - std::max(a.left, b.left) > kTolerance &&
           std::min(a.Bottom(), b.Bottom()) - std::max(a.top, b.top) > kTolerance;
}

[[nodiscard]] IssueOwner OwnerOf(const DrawnShape& shape)
{
    return IssueOwner{shape.part, shape.slot, shape.key};
}

// How an owner is named, from the point of view of `from`.
enum class Naming { Report, Sentence };

[[nodiscard]] std::string RowName(const IssueOwner& owner, Naming naming)
{
    return naming == Naming::Report ? "item " + ToDecimal(owner.slot + 1) + " " + owner.key.Name()
                                    : ItemName(owner.slot, owner.key);
}

[[nodiscard]] std::string OtherWords(const IssueOwner& other, const IssueOwner& from, Naming naming)
{
    if (other.part == ShapePart::Title)
        return naming == Naming::Report ? "the title " + other.key.Name() : "the title (" + other.key.Name() + ")";
    // The title has been dealt with above, so from here other belongs to a row, and an equal slot
    // means the issue is about two parts of that row.
    const bool own = other.slot == from.slot;
    switch (other.part) {
    case ShapePart::Value:
        return own ? "its value" : "the value of " + RowName(other, naming);
    case ShapePart::Slider:
        return own ? "its slider" : "the slider of " + RowName(other, naming);
    default:
        return own ? "its text" : RowName(other, naming);
    }
}

[[nodiscard]] std::string Words(const LayoutIssue& issue, Naming naming)
{
    if (issue.kind == LayoutIssue::Kind::NoText)
        return "has no text in " + (issue.language.empty() ? std::string("the text file") : issue.language) +
               "; the game draws nothing there";
    // A text or the title gets no lead-in, so its phrase starts with the verb; a value or slider
    // has to be named, because the report line names only its row.
    std::string out;
    if (issue.owner.part == ShapePart::Value)
        out = "its value ";
    else if (issue.owner.part == ShapePart::Slider)
        out = "its slider ";
    if (issue.kind == LayoutIssue::Kind::Overlaps)
        return out + "overlaps " + OtherWords(issue.other, issue.owner, naming);
    return out + "leaves the screen " + EdgeWords(issue.edge) + " by " + ToDecimal(issue.units) +
           (issue.units == 1 ? " unit" : " units");
}

// What one owner has: its shapes' reach past each edge and what they overlap.
struct OwnerFindings {
    IssueOwner owner;
    double overhang[4] = {0.0, 0.0, 0.0, 0.0};
    std::vector<IssueOwner> overlaps; // in drawing order
    bool noText = false;
};

// Finds the owner's entry or adds an empty one. The reference holds only until an owner is next
// added, as push_back may move the entries.
[[nodiscard]] OwnerFindings& FindingsOf(std::vector<OwnerFindings>& all, const IssueOwner& owner)
{
    for (OwnerFindings& findings : all) {
        if (findings.owner == owner)
            return findings;
    }
    all.push_back(OwnerFindings{owner, {0.0, 0.0, 0.0, 0.0}, {}, false});
    return all.back();
}

void AddOverlap(OwnerFindings& findings, const IssueOwner& other)
{
    // Two wrapped texts can overlap in several pairs of lines; the other owner is still listed
    // once.
    if (std::find(findings.overlaps.begin(), findings.overlaps.end(), other) == findings.overlaps.end())
        findings.overlaps.push_back(other);
}

} // namespace

std::vector<LayoutIssue> FindLayoutIssues(const MenuLayout& layout, const std::string& language)
{
    std::vector<OwnerFindings> all;
    if (layout.ownScreen)
        return {};
    const std::vector<DrawnShape>& shapes = layout.shapes;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const DrawnShape& shape = shapes[i];
        if (shape.part == ShapePart::Logo)
            continue;
        const IssueOwner owner = OwnerOf(shape);
        OwnerFindings& findings = FindingsOf(all, owner);
        // Keeps the furthest reach among all lines of the owner, so a wrapped text gives at most
        // one issue per edge. This has to stay ahead of the inner loop, where a new owner may
        // invalidate findings.
        for (std::size_t e = 0; e < std::size(kEdges); ++e)
            findings.overhang[e] = std::max(findings.overhang[e], Overhang(shape.box, kEdges[e]));
        // Starting at i + 1 visits each pair once; the branches below decide which side or sides
        // get the finding.
        for (std::size_t j = i + 1; j < shapes.size(); ++j) {
            const DrawnShape& other = shapes[j];
            const IssueOwner otherOwner = OwnerOf(other);
            if (other.part == ShapePart::Logo || otherOwner == owner || !ShareAnArea(shape.box, other.box))
                continue;
            // One issue for a row against its own value or slider, one on each side otherwise.
            const bool sameRow = owner.slot == otherOwner.slot && owner.part != ShapePart::Title;
            const bool ownerFirst = ReportRank(owner) < ReportRank(otherOwner);
            // A text in slot 2 against its own value has ranks 6 and 7, so only the text gets the
            // finding, whichever of the two shapes comes first. Two different rows, or a row and
            // the title, pass both tests and each gets one.
            if (!sameRow || ownerFirst)
                AddOverlap(FindingsOf(all, owner), otherOwner);
            if (!sameRow || !ownerFirst)
                AddOverlap(FindingsOf(all, otherOwner), owner);
        }
    }
    for (int slot = 0; slot < kItemSlots; ++slot) {
        const RowLayout& row = layout.rows[static_cast<std::size_t>(slot)];
        // Such a row has no text shape for the loop above to meet, so its entry may first be made
        // here, behind those of later slots.
        if (row.drawing == RowDrawing::NoText) {
            const ShapePart part = slot == 0 && layout.paragraph ? ShapePart::Label : ShapePart::Item;
            FindingsOf(all, IssueOwner{part, slot, row.key}).noText = true;
        }
    }

    // Entries were added as they were met, including owners first seen as the other side of an
    // overlap, so drawing order has to be restored here.
    std::stable_sort(all.begin(), all.end(), [](const OwnerFindings& a, const OwnerFindings& b) {
        return DrawingRank(a.owner) < DrawingRank(b.owner);
    });
    std::vector<LayoutIssue> issues;
    for (OwnerFindings& findings : all) {
        LayoutIssue issue;
        issue.owner = findings.owner;
        issue.language = language;
        for (std::size_t e = 0; e < std::size(kEdges); ++e) {
            // The same tolerance as in WholeUnits, so an edge that passes this test is reported
            // with at least 1 unit.
            if (findings.overhang[e] <= kTolerance)
                continue;
            // One issue object serves all four edges; owner and language stay, and only these
            // three fields change before each copy goes into the list.
            issue.kind = LayoutIssue::Kind::LeavesScreen;
            issue.edge = kEdges[e];
            issue.units = WholeUnits(findings.overhang[e]);
            issues.push_back(issue);
        }
        std::stable_sort(findings.overlaps.begin(), findings.overlaps.end(),
                         [](const IssueOwner& a, const IssueOwner& b) { return DrawingRank(a) < DrawingRank(b); });
        for (const IssueOwner& other : findings.overlaps) {
            LayoutIssue overlap;
            overlap.kind = LayoutIssue::Kind::Overlaps;
            overlap.owner = findings.owner;
            overlap.language = language;
            overlap.other = other;
            issues.push_back(overlap);
        }
        if (findings.noText) {
            LayoutIssue missing;
            missing.kind = LayoutIssue::Kind::NoText;
            missing.owner = findings.owner;
            missing.language = language;
            issues.push_back(missing);
        }
    }
    return issues;
}

std::string DescribeIssue(const LayoutIssue& issue)
{
    return Words(issue, Naming::Report);
}

bool IsReportedOnce(const LayoutIssue& issue)
{
    // The two sides of an overlap have different ranks, so exactly one passes: slot 2's text (6)
    // against slot 4's (12) is reported for slot 2. An overlap within a row exists only on its
    // lower-ranked side and passes too.
    return issue.kind != LayoutIssue::Kind::Overlaps || ReportRank(issue.owner) < ReportRank(issue.other);
}

std::string IssueReportLine(int n, const TextKey& title, const LayoutIssue& issue)
{
    const std::string subject =
        issue.owner.part == ShapePart::Title ? "title " + issue.owner.key.Name() : RowName(issue.owner, Naming::Report);
    // A negative n becomes 0 before the cast, which would otherwise turn it into a huge unsigned
    // number.
    return "menu " + TwoDigitNumber(static_cast<std::uint64_t>(n < 0 ? 0 : n)) + " " + title.Name() + ", " + subject +
           " (" + issue.language + "): " + DescribeIssue(issue);
}

std::string ItemName(int slot, const TextKey& key)
{
    return "Item " + ToDecimal(slot + 1) + " (" + key.Name() + ")";
}

std::string IssueSentence(const LayoutIssue& issue, bool withLanguage)
{
    std::string sentence = Words(issue, Naming::Sentence);
    // Words starts each phrase with a lower-case ASCII letter (has, its, overlaps, leaves), so
    // there is a first character and subtracting 32 gives its capital.
    sentence.front() = static_cast<char>(sentence.front() - ('a' - 'A'));
    // The phrase for a missing text already names the language.
    if (withLanguage && issue.kind != LayoutIssue::Kind::NoText)
        sentence += " in " + issue.language;
    return sentence + ".";
}

} // namespace qm
