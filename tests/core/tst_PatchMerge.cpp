// The three-way merge of a menu patch, field by field: what each field
// becomes, the words of changes and conflicts, and the promises that follow
// from it: two patches on different fields of one menu apply in either
// order to the same bytes, and a patch applied and reversed gives back the
// table.

#include "ExeBuilder.h"
#include "format/RecordFields.h"
#include "patches/MenuPatch.h"
#include "patches/PatchMerge.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using qm::FieldMerge;
using qm::MenuPatch;
using qm::MenuScreenRecord;
using qm::MenuTableBytes;
using qm::PatchMerge;
using qm::RecordBytes;

namespace {

// The sample table of the test executables, menu n titled MENUnn.
MenuTableBytes SampleTable()
{
    MenuTableBytes table{};
    for (int n = 0; n < qm::kMenuCount; ++n)
        table[static_cast<std::size_t>(n)] = qm::fixtures::SampleMenu(n).Encode();
    return table;
}

using Edit = std::function<void(MenuScreenRecord&)>;

// table with record n changed by edit.
MenuTableBytes Edited(MenuTableBytes table, int n, const Edit& edit)
{
    // The table comes in by value, so the record is decoded, edited and encoded back in a copy;
    // the caller's table keeps its bytes and can still serve as the other side of a comparison.
    MenuScreenRecord record = MenuScreenRecord::Decode(table[static_cast<std::size_t>(n)].data());
    edit(record);
    table[static_cast<std::size_t>(n)] = record.Encode();
    return table;
}

// The patch from the sample table to the sample table with record n edited.
MenuPatch PatchOf(int n, const Edit& edit)
{
    const MenuTableBytes table = SampleTable();
    // Both sides start from the same sample table, so the patch expects the sample's values as its
    // "before" side, whatever table it is merged into later.
    return qm::MakeMenuPatch(4103635, 2975600, table, Edited(table, n, edit));
}

// Indexes into items count from 0 while the messages count from 1: items[2] is "item 3". The
// sample value of this field in menu 7 is 8, so the patch made there reads 8 -> 15.
const Edit kTargetTo15 = [](MenuScreenRecord& r) { r.items[2].targetMenu = 15; };
// Same field as above with another value, which is what makes two edits collide.
const Edit kTargetTo14 = [](MenuScreenRecord& r) { r.items[2].targetMenu = 14; };
// A field that neither of the two edits above touches, so it can stand for an independent change
// in the same record.
const Edit kXTo400 = [](MenuScreenRecord& r) { r.items[4].x = 400; };

// Searches by slot, counted from 0 like items, and kind together, since the same kind occurs in
// several slots.
const qm::RecordField& FieldOf(int slot, qm::FieldKind kind)
{
    for (const qm::RecordField& field : qm::RecordFields()) {
        if (field.slot == slot && field.kind == kind)
            return field;
    }
    // Throwing makes a wrong slot or kind fail the test at once, as GoogleTest reports an uncaught
    // exception as a failure.
    throw std::logic_error("no such field");
}

} // namespace

// --- one field ---------------------------------------------------------------------------------

struct FieldCase {
    const char* name;
    int before; // the patch's
    int after;  // the patch's
    // The value in the file being patched, the third side of the merge.
    int current;
    FieldMerge expected;
};

// GoogleTest finds this by the argument's type and prints the row's name in place of its raw
// bytes.
void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.name;
}

class FieldMergeTest : public ::testing::TestWithParam<FieldCase> {};

// Target Menu of slot 3, and the two bytes of X in slot 1 (a change of one of them is a change of the field).
TEST_P(FieldMergeTest, FollowsTheThreeWayRule)
{
    const FieldCase& c = GetParam();
    // Builds one side of the merge. The field not under test gets the same value on all three
    // sides, so only the tested one can decide the outcome.
    const auto record = [](int target, int x) {
        MenuScreenRecord r = qm::fixtures::SampleMenu(7);
        r.items[3].targetMenu = static_cast<std::uint8_t>(target);
        r.items[1].x = static_cast<std::uint16_t>(x);
        return r.Encode();
    };
    const qm::RecordField& target = FieldOf(3, qm::FieldKind::TargetMenu);
    EXPECT_EQ(qm::MergeField(record(c.before, 0), record(c.after, 0), record(c.current, 0), target), c.expected);
    const qm::RecordField& x = FieldOf(1, qm::FieldKind::X);
    // The low byte is 1 on all sides and only the high byte carries the case: 12, 15 and 14 become
    // 3073, 3841 and 3585. The field must still be judged as one value.
    EXPECT_EQ(
        qm::MergeField(record(0, c.before * 256 + 1), record(0, c.after * 256 + 1), record(0, c.current * 256 + 1), x),
        c.expected);
}

// Equal before and after win over whatever the file holds (12, 12, 14 is Untouched). Otherwise the
// file's value decides: 12 is a Change, 15 is Already, and 14, which is neither side, is a
// Conflict. The names become part of the test names, so they must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, FieldMergeTest,
                         ::testing::Values(FieldCase{"UntouchedAndTheSame", 12, 12, 12, FieldMerge::Untouched},
                                           FieldCase{"UntouchedWhateverIsThere", 12, 12, 14, FieldMerge::Untouched},
                                           FieldCase{"Change", 12, 15, 12, FieldMerge::Change},
                                           FieldCase{"AlreadySo", 12, 15, 15, FieldMerge::Already},
                                           FieldCase{"Conflict", 12, 15, 14, FieldMerge::Conflict}),
                         [](const auto& row) { return std::string(row.param.name); });

// --- whole records --------------------------------------------------------------------------

TEST(PatchMerge, ChangesOnlyTheFieldsThePatchChanges)
{
    // The patch changes Target Menu of item 3 and Parent Menu; the file has another X in item 5.
    const MenuPatch patch = PatchOf(7, [](MenuScreenRecord& r) {
        kTargetTo15(r);
        r.header.parentMenu = 4;
    });
    const MenuTableBytes current = Edited(SampleTable(), 7, kXTo400);

    const PatchMerge merge = qm::MergePatch(patch, current);
    EXPECT_FALSE(merge.HasConflicts());
    EXPECT_FALSE(merge.AlreadyApplied());
    ASSERT_EQ(merge.changes.size(), 2u);
    // Parent Menu comes first although the edit sets it second: the list does not follow the order
    // of the edits.
    EXPECT_EQ(merge.changes[0].field.kind, qm::FieldKind::ParentMenu);
    EXPECT_EQ(merge.changes[1].field.kind, qm::FieldKind::TargetMenu);
    // Two changed fields in one record count as one menu.
    EXPECT_EQ(merge.ChangedMenus(), 1u);
    // Built on current, not on the sample table, so the result must also keep the file's own X of
    // 400.
    const MenuTableBytes expected = Edited(current, 7, [](MenuScreenRecord& r) {
        kTargetTo15(r);
        r.header.parentMenu = 4;
    });
    EXPECT_TRUE(merge.result == expected);
    EXPECT_EQ(qm::DescribeMergeChange(merge, merge.changes[1]), "Menu 07 MENU07, item 3 (M07I02): Target Menu 8 -> 15");
}

TEST(PatchMerge, FieldsAlreadySoAreCountedApartAndAllOfThemMeanAlreadyApplied)
{
    const MenuPatch patch = PatchOf(7, [](MenuScreenRecord& r) {
        kTargetTo15(r);
        r.header.parentMenu = 4;
    });
    // The file already has Target Menu 15 but not Parent Menu 4, which leaves one field in each
    // list.
    const PatchMerge half = qm::MergePatch(patch, Edited(SampleTable(), 7, kTargetTo15));
    EXPECT_EQ(half.changes.size(), 1u);
    EXPECT_EQ(half.already.size(), 1u);
    EXPECT_FALSE(half.AlreadyApplied());

    // Merging into the patch's own result finds both fields at their new values, so a second
    // application must change no byte.
    const PatchMerge whole = qm::MergePatch(patch, half.result);
    EXPECT_TRUE(whole.AlreadyApplied());
    EXPECT_TRUE(whole.changes.empty());
    EXPECT_EQ(whole.already.size(), 2u);
    EXPECT_TRUE(whole.result == half.result);
}

TEST(PatchMerge, ListsEveryConflictOfEveryBlockInWords)
{
    MenuPatch patch = PatchOf(7, [](MenuScreenRecord& r) {
        kTargetTo15(r);
        r.header.textKey = qm::TextKey::FromName("NEWTTL");
    });
    const MenuPatch other = PatchOf(19, [](MenuScreenRecord& r) { r.items[5].y = 300; });
    // Joins the blocks for menus 7 and 19 into one patch; the conflicts below are expected in this
    // order.
    patch.blocks.push_back(other.blocks.front());
    // Each patched field gets a third value, neither the one expected nor the one to be written; a
    // match with either would not be a conflict.
    MenuTableBytes current = Edited(SampleTable(), 7, [](MenuScreenRecord& r) {
        kTargetTo14(r);
        r.header.textKey = qm::TextKey::FromName("HERE");
    });
    current = Edited(current, 19, [](MenuScreenRecord& r) { r.items[5].y = 299; });

    const PatchMerge merge = qm::MergePatch(patch, current);
    ASSERT_EQ(merge.conflicts.size(), 3u);
    // Only NEWTTL has a text here, so HERE and MENU07 must appear in the message without a quoted
    // text after them.
    const qm::KeyText textOf = [](const qm::TextKey& key) {
        return key.Name() == "NEWTTL" ? std::string("New") : std::string();
    };
    EXPECT_EQ(qm::DescribeConflict(merge, merge.conflicts[0], textOf),
              "Menu 07: title is HERE here; the patch expects MENU07 and would write NEWTTL \"New\"");
    // The menu is named by the title the file holds now, HERE, not by the sample's MENU07.
    EXPECT_EQ(qm::DescribeConflict(merge, merge.conflicts[1]),
              "Menu 07 HERE, item 3: Target Menu is 14 here; the patch expects 8 and would write 15");
    EXPECT_EQ(qm::DescribeConflict(merge, merge.conflicts[2]),
              "Menu 19 MENU19, item 6: Y-Position is 299 here; the patch expects 200 and would write 300");
}

// --- what follows from the rule -----------------------------------------------------------------

TEST(PatchMerge, TwoPatchesOnDifferentFieldsOfOneMenuGiveTheSameBytesInEitherOrder)
{
    const MenuPatch target = PatchOf(7, kTargetTo15);
    const MenuPatch x = PatchOf(7, kXTo400);
    const MenuTableBytes table = SampleTable();

    // The inner merge runs first, so this applies target and then x to its result; the next line
    // does the reverse.
    const PatchMerge targetFirst = qm::MergePatch(x, qm::MergePatch(target, table).result);
    const PatchMerge xFirst = qm::MergePatch(target, qm::MergePatch(x, table).result);
    EXPECT_FALSE(targetFirst.HasConflicts());
    EXPECT_FALSE(xFirst.HasConflicts());
    EXPECT_TRUE(targetFirst.result == xFirst.result);
    // Checked against direct edits as well, since two orders could agree on the same wrong bytes.
    EXPECT_TRUE(targetFirst.result == Edited(Edited(table, 7, kTargetTo15), 7, kXTo400));
}

TEST(PatchMerge, TwoPatchesOnTheSameFieldConflict)
{
    const MenuTableBytes table = SampleTable();
    const MenuTableBytes first = qm::MergePatch(PatchOf(7, kTargetTo15), table).result;
    // This patch expects 8 and would write 14, but finds the 15 left by the first one.
    const PatchMerge second = qm::MergePatch(PatchOf(7, kTargetTo14), first);
    ASSERT_EQ(second.conflicts.size(), 1u);
    EXPECT_EQ(second.conflicts[0].field.kind, qm::FieldKind::TargetMenu);
}

TEST(PatchMerge, AppliedAndReversedGivesBackTheTable)
{
    const MenuPatch patch = PatchOf(7, [](MenuScreenRecord& r) {
        kTargetTo15(r);
        // Replaces a whole item, so the reversal has to restore several fields of one slot and not
        // just a single value.
        r.items[11] = qm::fixtures::MakeItem("ADDED", 4, 1, 2, 3, 4, 3);
    });
    // The file holds other changes of its own, in the same record too, which both ways keep.
    const MenuTableBytes table = Edited(Edited(SampleTable(), 7, kXTo400), 30, kTargetTo14);

    const PatchMerge applied = qm::MergePatch(patch, table);
    ASSERT_FALSE(applied.HasConflicts());
    const PatchMerge reversed = qm::MergePatch(qm::ReversedPatch(patch), applied.result);
    ASSERT_FALSE(reversed.HasConflicts());
    // Equal counts show that the way back touches as many fields as the way there.
    EXPECT_EQ(reversed.changes.size(), applied.changes.size());
    // The comparison is with the file's table, not the sample: X 400 in menu 7 and Target Menu 14
    // in menu 30 must survive both merges.
    EXPECT_TRUE(reversed.result == table);
}
