/*
 * Builds a menu patch by comparing two images of the menu table record by record, reverses it, and
 * puts it into words. A block keeps both whole records, so reversing is a plain swap, and the
 * changed fields are not stored but worked out again by CompareRecords on each request.
 */
#include "patches/MenuPatch.h"

#include "base/IntegerConversion.h"
#include "executable/OffsetCheck.h"

#include <utility>

namespace qm {

MenuPatch MakeMenuPatch(std::uint64_t executableSize, std::uint32_t tableOffset, const MenuTableBytes& before,
                        const MenuTableBytes& after)
{
    MenuPatch patch;
    patch.executableSize = executableSize;
    patch.tableOffset = tableOffset;
    for (int n = 0; n < kMenuCount; ++n) {
        const auto record = static_cast<std::size_t>(n);
        // Going through the menus upward and skipping equal records gives blocks the order
        // MenuPatch requires: with records 19 and 7 changed, menu 7 comes first.
        if (before[record] != after[record])
            patch.blocks.push_back(PatchBlock{n, before[record], after[record]});
    }
    return patch;
}

MenuPatch ReversedPatch(const MenuPatch& patch)
{
    // The size and offset stay, since undoing addresses the same table in the same executable.
    MenuPatch reversed = patch;
    for (PatchBlock& block : reversed.blocks)
        std::swap(block.before, block.after);
    return reversed;
}

std::vector<FieldChange> PatchChanges(const MenuPatch& patch)
{
    std::vector<FieldChange> changes;
    for (const PatchBlock& block : patch.blocks) {
        const std::vector<FieldChange> fields = CompareRecords(block.menu, block.before, block.after);
        changes.insert(changes.end(), fields.begin(), fields.end());
    }
    return changes;
}

std::vector<std::string> DescribeBlock(const PatchBlock& block, const KeyText& textOf)
{
    std::vector<std::string> lines;
    for (const FieldChange& change : CompareRecords(block.menu, block.before, block.after))
        lines.push_back(DescribeChange(change, block.before, block.after, textOf));
    return lines;
}

std::string CountOfChanges(std::size_t fields, std::size_t menus)
{
    // Zero takes the plural: "0 changes in 0 menus".
    return ToDecimal(std::uint64_t{fields}) + (fields == 1 ? " change" : " changes") + " in " +
           ToDecimal(std::uint64_t{menus}) + (menus == 1 ? " menu" : " menus");
}

std::string MadeFor(std::uint64_t executableSize)
{
    // The size alone decides; the first known version with it gives the name.
    for (const ExecutableVersion& version : KnownVersions()) {
        if (version.fileSize == executableSize)
            return std::string(version.name) + ", " + ToDecimal(executableSize) + " bytes";
    }
    return "an executable of " + ToDecimal(executableSize) + " bytes";
}

} // namespace qm
