/*
 * Takes the size, the identity and the raw records of one open executable together, after checking
 * that the table ends inside the file. TableWarning then decodes the stored bytes, so its verdict
 * concerns what was read and not what the file holds later.
 */
#include "executable/ExecutableTable.h"

#include "base/IntegerConversion.h"
#include "executable/OffsetCheck.h"
#include "files/FileMessages.h"

namespace qm {

// ReadExecutableTable fills the nested arrays with a single read through the first one, which
// would misplace records if there were padding between them.
static_assert(sizeof(MenuTableBytes) == kTableSize, "the records of a table lie back to back");

ExecutableTable ReadExecutableTable(BinaryFile& exe, std::uint32_t tableOffset)
{
    ExecutableTable table;
    table.fileSize = exe.Size();
    table.identity = exe.Identity();
    table.tableOffset = tableOffset;
    // The position one past the last record is the end of the table; a table ending exactly at the
    // file's end is accepted.
    const std::uint64_t tableEnd = RecordPosition(tableOffset, kMenuCount);
    if (tableEnd > table.fileSize)
        throw WrongExecutableError("The menu table at offset " + ToDecimal(std::uint64_t{tableOffset}) +
                                   " ends at byte " + ToDecimal(tableEnd) + ", beyond the end of " +
                                   Quoted(exe.Path()) + " (" + ToDecimal(table.fileSize) + " bytes).");
    ReadExactAt(exe, tableOffset, table.records.data(), static_cast<std::size_t>(kTableSize));
    return table;
}

std::string TableWarning(const ExecutableTable& table)
{
    MenuTableRecords records;
    for (std::size_t n = 0; n < records.size(); ++n)
        records[n] = MenuScreenRecord::Decode(table.records[n].data());
    return OffsetWarning(table.fileSize, table.tableOffset, records);
}

} // namespace qm
