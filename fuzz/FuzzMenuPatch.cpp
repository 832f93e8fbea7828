// Menu patches: any bytes are read or refused in bounded time; what is
// accepted keeps every rule of the format, is written back in the canonical
// form that reads back as the same patch, and merges into a table (drawn
// from the input too) as the three-way rule says: applied again it is
// already applied, and, where nothing conflicted and nothing was already
// so, reversed it gives back the table.

#include "FuzzCheck.h"

#include "format/MenuFormat.h"
#include "format/RecordFields.h"
#include "patches/MenuChanges.h"
#include "patches/MenuPatch.h"
#include "patches/MenuPatchReader.h"
#include "patches/MenuPatchWriter.h"
#include "patches/PatchMerge.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool SamePatch(const qm::MenuPatch& a, const qm::MenuPatch& b)
{
    if (a.executableSize != b.executableSize || a.tableOffset != b.tableOffset || a.blocks.size() != b.blocks.size())
        return false;
    for (std::size_t i = 0; i < a.blocks.size(); ++i) {
        if (a.blocks[i].menu != b.blocks[i].menu || a.blocks[i].before != b.blocks[i].before ||
            a.blocks[i].after != b.blocks[i].after)
            return false;
    }
    return true;
}

// A table for the merge: for each field of each patched record, the
// patch's before, its after or a third value, as the input's bytes choose.
qm::MenuTableBytes CurrentTable(const qm::MenuPatch& patch, const std::uint8_t* data, std::size_t size)
{
    qm::MenuTableBytes table{};
    std::size_t next = 0;
    for (const qm::PatchBlock& block : patch.blocks) {
        qm::RecordBytes& record = table[static_cast<std::size_t>(block.menu)];
        record = block.before;
        for (const qm::RecordField& field : qm::RecordFields()) {
            const int choice = size == 0 ? 0 : data[next++ % size] % 3;
            if (choice == 1)
                qm::CopyField(record, block.after, field);
            else if (choice == 2)
                record[field.offset] =
                    static_cast<std::uint8_t>(block.before[field.offset] ^ block.after[field.offset] ^ 0x5A);
        }
    }
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    qm::MenuPatch patch;
    try {
        patch = qm::ParseMenuPatch(text);
    } catch (const qm::PatchFormatError& error) {
        FUZZ_CHECK(error.what()[0] != '\0');
        return 0;
    }

    FUZZ_CHECK(!patch.blocks.empty() && patch.blocks.size() <= static_cast<std::size_t>(qm::kMenuCount));
    FUZZ_CHECK(qm::RecordPosition(patch.tableOffset, qm::kMenuCount) <= patch.executableSize);
    for (std::size_t i = 0; i < patch.blocks.size(); ++i) {
        const qm::PatchBlock& block = patch.blocks[i];
        FUZZ_CHECK(block.menu >= 0 && block.menu <= qm::kLastMenu);
        FUZZ_CHECK(i == 0 || block.menu > patch.blocks[i - 1].menu);
        FUZZ_CHECK(block.before != block.after);
    }

    const std::string canonical = qm::MenuPatchText(patch, [](const qm::TextKey& key) { return key.Name(); });
    FUZZ_CHECK(canonical.size() <= qm::kMaxPatchSize);
    const qm::MenuPatch again = qm::ParseMenuPatch(canonical);
    FUZZ_CHECK(SamePatch(patch, again));
    FUZZ_CHECK(qm::MenuPatchText(again) == qm::MenuPatchText(patch));

    const qm::MenuTableBytes current = CurrentTable(patch, data, size);
    const qm::PatchMerge merge = qm::MergePatch(patch, current);
    for (const qm::FieldChange& change : merge.changes)
        FUZZ_CHECK(!qm::DescribeMergeChange(merge, change).empty());
    for (const qm::FieldChange& conflict : merge.conflicts)
        FUZZ_CHECK(!qm::DescribeConflict(merge, conflict).empty());
    if (merge.HasConflicts())
        return 0;
    const qm::PatchMerge second = qm::MergePatch(patch, merge.result);
    FUZZ_CHECK(second.AlreadyApplied() && second.result == merge.result);
    if (merge.already.empty()) {
        const qm::PatchMerge reversed = qm::MergePatch(qm::ReversedPatch(patch), merge.result);
        FUZZ_CHECK(!reversed.HasConflicts() && reversed.result == current);
    }
    return 0;
}
