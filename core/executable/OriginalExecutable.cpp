/*
 * Reads the menu table of a second file for comparison and refuses a file that cannot be a
 * counterpart of the open executable. The checks run from cheap to costly: kind, size, table, then
 * the records. The decoded records serve only the check; the caller gets the raw bytes.
 */
#include "executable/OriginalExecutable.h"

#include "base/IntegerConversion.h"
#include "executable/MenuTableFile.h"
#include "executable/OffsetCheck.h"
#include "files/FileMessages.h"

namespace qm {

MenuTableBytes ReadOriginalTable(FileSystem& fs, const std::string& path, std::uint64_t exeSize,
                                 std::uint32_t menuOffset)
{
    const std::string cannot = "Cannot compare with " + Quoted(path) + ": ";
    const FileStatus status = fs.Status(path);
    if (status.kind == FileKind::Missing)
        throw FileError(cannot + "there is no such file.");
    if (status.kind != FileKind::Regular)
        throw FileError(cannot + "it is not a file.");

    // Read beside any program, the editor included, that holds it open.
    const std::unique_ptr<BinaryFile> file = fs.Open(path, OpenMode::ReadBesideWriters);
    const std::uint64_t size = file->Size();
    // Both files are read at the same offset, so equal size has to vouch for the same version.
    // With 4103635 bytes open, a file of 4517331 is refused before its table is read.
    if (size != exeSize) {
        throw FileError(cannot + "it has " + ToDecimal(size) + " bytes and the open executable has " +
                        ToDecimal(exeSize) + ". An original is a copy of the same version of the game.");
    }
    const MenuTableBytes table = ReadMenuTable(*file, menuOffset);

    bool anyTitle = false;
    for (int n = 0; n < kMenuCount; ++n) {
        const MenuScreenRecord record = MenuScreenRecord::Decode(table[static_cast<std::size_t>(n)].data());
        const std::string oddity = RecordOddity(record);
        // Unlike OffsetWarning, which counts odd menus and only warns, the first odd one ends the
        // read here.
        if (!oddity.empty()) {
            throw FileError(cannot + "the data at offset " + ToDecimal(std::uint64_t{menuOffset}) +
                            " does not look like a menu table (menu " + ToDecimal(n) + ": " + oddity + ").");
        }
        anyTitle = anyTitle || record.header.textKey != TextKey{};
    }
    if (!anyTitle) {
        throw FileError(cannot + "the data at offset " + ToDecimal(std::uint64_t{menuOffset}) +
                        " does not look like a menu table (none of its 33 menus has a title key).");
    }
    return table;
}

} // namespace qm
