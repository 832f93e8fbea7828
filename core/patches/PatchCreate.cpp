/*
 * Builds a menu patch by comparing the tables that two executables hold at one shared offset. Both
 * files are opened and their sizes compared before either table is read, and MakeMenuPatch then
 * works out the difference between the two sets of records. A table that looks doubtful does not
 * stop the work: it only leaves a warning beside the patch.
 */
#include "patches/PatchCreate.h"

#include "base/IntegerConversion.h"
#include "executable/ExecutableTable.h"
#include "files/FileMessages.h"

#include <memory>

namespace qm {

CreatedPatch CreatePatchFromFiles(FileSystem& fs, const std::string& originalPath, const std::string& modifiedPath,
                                  std::uint32_t tableOffset)
{
    const std::unique_ptr<BinaryFile> original = fs.Open(originalPath, OpenMode::ReadBesideWriters);
    const std::unique_ptr<BinaryFile> modified = fs.Open(modifiedPath, OpenMode::ReadBesideWriters);
    const std::uint64_t originalSize = original->Size();
    const std::uint64_t modifiedSize = modified->Size();
    // The single tableOffset and the single size handed to MakeMenuPatch have to hold for both
    // files.
    if (originalSize != modifiedSize)
        throw WrongExecutableError(Quoted(originalPath) + " has " + ToDecimal(originalSize) + " bytes and " +
                                   Quoted(modifiedPath) + " " + ToDecimal(modifiedSize) +
                                   ": a patch is made from two versions of one executable, which have the same "
                                   "size.");
    const ExecutableTable before = ReadExecutableTable(*original, tableOffset);
    const ExecutableTable after = ReadExecutableTable(*modified, tableOffset);

    CreatedPatch created;
    created.patch = MakeMenuPatch(originalSize, tableOffset, before.records, after.records);
    created.originalWarning = TableWarning(before);
    created.modifiedWarning = TableWarning(after);
    return created;
}

} // namespace qm
