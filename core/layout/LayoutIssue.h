#pragma once
// What the game itself draws wrongly on a menu in one language: a text or
// slider that leaves the 640 x 448 screen, two drawn things that share an
// area (the lines of one wrapped text never count against each other, the
// logo never counts), and a row whose key has no text, where the game
// draws nothing. Rows of menus 21 and 30, which the game draws on screens
// of their own, are never problems. The menu preview's check of every
// language and quillmark-check both report these.

#include "base/TextKey.h"
#include "layout/MenuLayout.h"

#include <string>
#include <vector>

namespace qm {

// Whose problem it is: the title, or a row's text (the paragraph of a Label
// in slot 1 included), its value or its slider.
struct IssueOwner {
    ShapePart part = ShapePart::Item; // Title, Label, Item, Value or Slider
    int slot = -1;                    // -1 for the title
    TextKey key;                      // the title's key or the row's

    friend bool operator==(const IssueOwner& a, const IssueOwner& b)
    {
        return a.part == b.part && a.slot == b.slot && a.key == b.key;
    }
};

struct LayoutIssue {
    enum class Kind { LeavesScreen, Overlaps, NoText };

    Kind kind = Kind::LeavesScreen;
    IssueOwner owner;
    std::string language;        // the GXT file's name, "german.gxt"; may be empty
    ScreenEdge edge = kLeftEdge; // LeavesScreen: the edge it crosses
    int units = 0;               // LeavesScreen: how far it reaches past it, rounded up
    IssueOwner other;            // Overlaps: what it overlaps
};

// Every issue of the layout in the language, owner by owner in the order
// the game draws them (the title, then each slot's text, value and
// slider): first the edges it crosses (left, top, right, bottom), then what
// it overlaps, then a missing text. An overlap of two rows is an issue of
// both; an overlap of a row's text with its own value or slider is one
// issue of its text.
[[nodiscard]] std::vector<LayoutIssue> FindLayoutIssues(const MenuLayout& layout, const std::string& language);

// "leaves the screen on the right by 24 units", "overlaps item 4 QFRBACK",
// "overlaps its value", "its value overlaps the title QTITLE",
// "has no text in german.gxt; the game draws nothing there".
[[nodiscard]] std::string DescribeIssue(const LayoutIssue& issue);

// Whether quillmark-check reports the issue: every issue but the second
// side of an overlap, which is reported once, with the row of the lower
// slot (with the row, not with the title).
[[nodiscard]] bool IsReportedOnce(const LayoutIssue& issue);

// The line quillmark-check prints for an issue of menu n, whose title key is
// title: "menu 07 QCONTROL, item 3 QFRRET (german.gxt): " + DescribeIssue,
// or "menu 07 QCONTROL, title QCONTROL (german.gxt): ..." for the title.
[[nodiscard]] std::string IssueReportLine(int n, const TextKey& title, const LayoutIssue& issue);

// An item named for the user: "Item " + (slot + 1) + " (" + key name + ")".
[[nodiscard]] std::string ItemName(int slot, const TextKey& key);

// The issue as the preview's tooltip names it, a sentence of its own, with
// the language when withLanguage: "Leaves the screen on the right by 24
// units in german.gxt.", "Overlaps Item 4 (QFRBACK) in german.gxt.", "Its
// value overlaps the title (QTITLE).", "Has no text in german.gxt; the game
// draws nothing there."
[[nodiscard]] std::string IssueSentence(const LayoutIssue& issue, bool withLanguage = true);

} // namespace qm
