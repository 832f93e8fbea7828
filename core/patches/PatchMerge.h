#pragma once
// Puts a menu patch into the table of an executable as a three-way merge,
// field by field (the fields of RecordFields()): with B the patch's before,
// A its after and C what the executable holds,
//   A = B  the patch leaves the field alone: C stays;
//   C = B  the field becomes A (a change);
//   C = A  the field is already as the patch makes it;
//   else   a conflict.
// So two patches that change different fields of one menu apply in either
// order and give the same bytes, and a patch applied and then reversed gives
// back what was there.

#include "format/MenuFormat.h"
#include "format/RecordFields.h"
#include "patches/MenuChanges.h"
#include "patches/MenuPatch.h"

#include <string>
#include <vector>

namespace qm {

enum class FieldMerge { Untouched, Change, Already, Conflict };

// What the merge does with field, given the patch's before and after and the current record.
[[nodiscard]] FieldMerge MergeField(const RecordBytes& before, const RecordBytes& after, const RecordBytes& current,
                                    const RecordField& field);

struct PatchMerge {
    MenuTableBytes current{}; // the table as the executable holds it
    // The patch's before and after for the menus it has a block of, current for the others.
    MenuTableBytes before{};
    MenuTableBytes after{};
    // current with every field of changes set to the patch's after: the table as the patch makes it.
    MenuTableBytes result{};
    std::vector<FieldChange> changes;   // fields that change (C = B, A differs), in menu and byte order
    std::vector<FieldChange> already;   // fields the patch changes that already hold its after
    std::vector<FieldChange> conflicts; // fields that hold neither the patch's before nor its after

    [[nodiscard]] bool HasConflicts() const { return !conflicts.empty(); }
    // Every field the patch changes is already as it makes it: there is nothing to write.
    [[nodiscard]] bool AlreadyApplied() const { return changes.empty() && conflicts.empty(); }
    // The number of menus that changes touch.
    [[nodiscard]] std::size_t ChangedMenus() const;
};

[[nodiscard]] PatchMerge MergePatch(const MenuPatch& patch, const MenuTableBytes& current);

// A change of the merge in the words of the Changes window, from the
// executable's value to the patch's: "Menu 07 QCONTROL, item 3 (QFRRET):
// Target Menu 12 -> 15". Windows-1252 bytes, as DescribeChange.
[[nodiscard]] std::string DescribeMergeChange(const PatchMerge& merge, const FieldChange& change,
                                              const KeyText& textOf = {});

// A conflict in words: "Menu 07 QCONTROL, item 3: Target Menu is 14 here;
// the patch expects 12 and would write 15". The menu is named by the title
// the executable holds (by its number alone when the title is the field in
// conflict) and an item by its slot alone, since the versions may name it
// differently. Windows-1252 bytes.
[[nodiscard]] std::string DescribeConflict(const PatchMerge& merge, const FieldChange& conflict,
                                           const KeyText& textOf = {});

} // namespace qm
