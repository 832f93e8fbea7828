#pragma once
// The list of what differs from the original, as the Changes window shows
// it: one line per field, grouped by menu, menu 0 first. Three versions of
// a record meet here: the original's, the file's, and for the menu on
// screen the editor's copy with its unsaved edits.
//
// A field of the menu on screen is listed
//   - as saved when the file differs from the original and the screen holds
//     what the file holds: "original -> file";
//   - as unsaved when the screen differs from the file and from the
//     original: "original -> screen", and when the file differs from the
//     original too, what the file holds is named after it;
//   - as put back, unsaved, when the file differs from the original and the
//     screen holds the original's value again: "original -> file", marked so
//     that Save Menu is seen to remove the line.
// A field that is the same in all three is not listed.

#include "patches/MenuChanges.h"

#include <optional>
#include <string>
#include <vector>

namespace qm {

enum class ChangeState {
    Saved,       // the file differs from the original; the screen agrees with the file
    Unsaved,     // the screen differs from the file and from the original
    UnsavedBack, // the file differs from the original; the screen holds the original's value again
};

struct ChangeLine {
    FieldChange change;
    ChangeState state = ChangeState::Saved;
    std::string text; // DescribeChange, with the mark of an unsaved line
};

struct ChangedMenu {
    int menu = 0;
    std::string label; // MenuLabel, by the title key on screen or in the file
    std::vector<ChangeLine> lines;
};

// The menu on screen as the editor holds it: its number and record bytes.
struct ScreenRecord {
    int menu = 0;
    RecordBytes bytes{};
};

// What the Changes window shows: the original compared with and the
// changed menus, or why there is nothing to compare with.
struct ChangeReport {
    std::string originalPath; // the original in use; empty when no file is open
    std::string problem;      // why there is no comparison: no original, or one that does not fit
    std::vector<ChangedMenu> menus;

    [[nodiscard]] bool Compared() const { return problem.empty(); }
};

// The changed menus, menu 0 first, each with its lines in the order of the
// fields' bytes. textOf names the keys' texts (may be empty).
[[nodiscard]] std::vector<ChangedMenu> ListChanges(const MenuTableBytes& original, const MenuTableBytes& file,
                                                   const std::optional<ScreenRecord>& screen,
                                                   const KeyText& textOf = {});

// The marks that end the line of an unsaved change.
constexpr const char* kUnsavedMark = " [unsaved]";
constexpr const char* kUnsavedBackMark = " [unsaved: back to the original]";

} // namespace qm
