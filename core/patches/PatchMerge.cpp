/*
 * Merges a patch into the records of an executable field by field and puts the outcome into words.
 * MergePatch starts from copies of the current table, lets MergeField judge each field of each
 * block, and sorts the fields into changes, already and conflicts while it builds result. The
 * describing functions later read those same tables, so a FieldChange must be used with the merge
 * it came from.
 */
#include "patches/PatchMerge.h"

#include <cstddef>

namespace qm {

FieldMerge MergeField(const RecordBytes& before, const RecordBytes& after, const RecordBytes& current,
                      const RecordField& field)
{
    if (SameField(before, after, field))
        return FieldMerge::Untouched;
    // Before and after are known to differ here, so current can equal at most one of them. For a
    // patch from 12 to 15, a current 12 is a Change, 15 is Already and 14 a Conflict.
    if (SameField(current, before, field))
        return FieldMerge::Change;
    if (SameField(current, after, field))
        return FieldMerge::Already;
    return FieldMerge::Conflict;
}

std::size_t PatchMerge::ChangedMenus() const
{
    std::size_t menus = 0;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Counts runs of equal menu numbers, so the changes of one menu must stand together, as
        // MergePatch appends them: menus 3, 3, 7 give 2.
        if (i == 0 || changes[i].menu != changes[i - 1].menu)
            ++menus;
    }
    return menus;
}

PatchMerge MergePatch(const MenuPatch& patch, const MenuTableBytes& current)
{
    PatchMerge merge;
    merge.current = current;
    merge.before = current;
    merge.after = current;
    merge.result = current;
    for (const PatchBlock& block : patch.blocks) {
        const auto n = static_cast<std::size_t>(block.menu);
        merge.before[n] = block.before;
        merge.after[n] = block.after;
        for (const RecordField& field : RecordFields()) {
            const FieldChange change{block.menu, field};
            switch (MergeField(block.before, block.after, current[n], field)) {
            case FieldMerge::Untouched:
                break;
            case FieldMerge::Change:
                CopyField(merge.result[n], block.after, field);
                merge.changes.push_back(change);
                break;
            case FieldMerge::Already:
                merge.already.push_back(change);
                break;
            case FieldMerge::Conflict:
                // The field keeps its current value in result, so with conflicts result is only
                // partly patched.
                merge.conflicts.push_back(change);
                break;
            }
        }
    }
    return merge;
}

std::string DescribeMergeChange(const PatchMerge& merge, const FieldChange& change, const KeyText& textOf)
{
    const auto n = static_cast<std::size_t>(change.menu);
    return DescribeChange(change, merge.current[n], merge.result[n], textOf);
}

std::string DescribeConflict(const PatchMerge& merge, const FieldChange& conflict, const KeyText& textOf)
{
    const auto n = static_cast<std::size_t>(conflict.menu);
    const RecordField& field = conflict.field;
    const RecordBytes& here = merge.current[n];
    std::string place =
        MenuLabel(conflict.menu, field.kind == FieldKind::Title ? TextKey{} : TextKey::FromBytes(here.data()));
    // A negative slot means that the field belongs to the menu itself and not to an item.
    if (field.slot >= 0)
        place += ", " + ItemLabel(field.slot, TextKey{});
    return place + ": " + FieldName(field.kind) + " is " + FieldValueText(here, field, textOf) +
           " here; the patch expects " + FieldValueText(merge.before[n], field, textOf) + " and would write " +
           FieldValueText(merge.after[n], field, textOf);
}

} // namespace qm
