#pragma once
// A menu patch made from two versions of one executable: the original (the
// backup copy that the editor made before the first save, say) and the one
// with the changed menus.

#include "files/FileSystem.h"
#include "patches/MenuPatch.h"

#include <cstdint>
#include <string>

namespace qm {

struct CreatedPatch {
    MenuPatch patch; // without blocks when the two tables are the same
    // TableWarning of each file's table: empty when nothing speaks against the offset.
    std::string originalWarning;
    std::string modifiedWarning;
};

// Reads the tables at tableOffset of both files, which are only read (also
// beside an editor that holds one of them), and makes the patch from the
// original's to the modified one's, for an executable of the original's
// size. Throws FileError when a file cannot be read, WrongExecutableError
// when the two files differ in size or the table does not lie inside them.
[[nodiscard]] CreatedPatch CreatePatchFromFiles(FileSystem& fs, const std::string& originalPath,
                                                const std::string& modifiedPath, std::uint32_t tableOffset);

} // namespace qm
