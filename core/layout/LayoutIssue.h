#pragma once
// What is wrong with where one item's text lands in one language: it leaves
// the screen at an edge by a number of units, or it overlaps another item.
// The menu preview's check of every language and quillmark-check both
// report these; the boxes come from whoever measured the texts.

#include "base/TextKey.h"
#include "layout/MenuLayout.h"

#include <string>
#include <vector>

namespace qm {

// An item's text line as laid out in one language.
struct PlacedItem {
    int slot = 0;
    TextKey key;
    LayoutBox box;
};

struct LayoutIssue {
    enum class Kind { LeavesScreen, Overlaps };

    Kind kind = Kind::LeavesScreen;
    int slot = 0; // the item's slot
    TextKey key;
    std::string language;        // the GXT file's name, "german.gxt"
    ScreenEdge edge = kLeftEdge; // LeavesScreen: the edge it crosses
    int units = 0;               // LeavesScreen: how far it reaches past it, rounded up
    int otherSlot = -1;          // Overlaps: the item it overlaps
    TextKey otherKey;            // Overlaps
};

// The issues of each item in turn, laid out by the rules of the preview
// (FindLayoutProblems): first the edges it crosses (left, top, right,
// bottom), then the items it overlaps, in their order. An overlap is an
// issue of both items.
[[nodiscard]] std::vector<LayoutIssue> FindLayoutIssues(const std::vector<PlacedItem>& items,
                                                        const std::string& language);

// "leaves the screen on the right by 24 units", "overlaps item 4 QFRBACK".
[[nodiscard]] std::string DescribeIssue(const LayoutIssue& issue);

// Whether quillmark-check reports the issue: every edge crossed, and an
// overlap once, with the item of the lower slot.
[[nodiscard]] bool IsReportedOnce(const LayoutIssue& issue);

// The line quillmark-check prints for an issue of menu n, whose title key is
// title: "menu 07 QCONTROL, item 3 QFRRET (german.gxt): " + DescribeIssue.
[[nodiscard]] std::string IssueReportLine(int n, const TextKey& title, const LayoutIssue& issue);

// The issue as the preview's tooltip names it, a sentence of its own:
// "Leaves the screen on the right by 24 units in german.gxt.",
// "Overlaps Item 4 (QFRBACK) in german.gxt."
[[nodiscard]] std::string IssueSentence(const LayoutIssue& issue);

} // namespace qm
