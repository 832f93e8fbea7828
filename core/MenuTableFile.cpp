/*
 * Checks that the menu table fits in the open file and decodes single records from it; both
 * functions take their positions from RecordPosition, so they agree on where a record lies.
 */
#include "MenuTableFile.h"

#include "FileMessages.h"
#include "IntegerConversion.h"

namespace qm {

std::uint64_t RequireWholeTable(BinaryFile& exe, std::uint32_t menuOffset)
{
    const std::uint64_t size = exe.Size();
    // The position of record kMenuCount, one past the last, is where the table ends; a table that
    // stops exactly at the end of the file passes.
    const std::uint64_t tableEnd = RecordPosition(menuOffset, kMenuCount);
    if (tableEnd > size) {
        throw FileError("The menu table at offset " + ToDecimal(std::uint64_t{menuOffset}) + " ends at byte " +
                        ToDecimal(tableEnd) + ", beyond the end of " + Quoted(exe.Path()) + " (" + ToDecimal(size) +
                        " bytes).");
    }
    return size;
}

MenuScreenRecord ReadMenuRecord(BinaryFile& exe, std::uint32_t menuOffset, int n)
{
    RecordBytes bytes{};
    ReadExactAt(exe, RecordPosition(menuOffset, n), bytes.data(), bytes.size());
    return MenuScreenRecord::Decode(bytes.data());
}

} // namespace qm
