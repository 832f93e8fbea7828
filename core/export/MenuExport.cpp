/*
 * Turns the raw menu records into text: two heading lines, then for each menu its file position,
 * title and numbers, and a line for each exported item. The overload that takes a file reads the
 * table in one go and passes it on, so both give the same layout. The caller must set textOf,
 * because calling an empty std::function throws.
 */
#include "export/MenuExport.h"

#include "base/IntegerConversion.h"
#include "executable/MenuTableFile.h"
#include "files/FilePath.h"
#include "format/MenuFormat.h"

#include <cstdio>

namespace qm {
namespace {

constexpr const char* kLineEnd = "\r\n";

std::string ItemNumbers(const MenuItemRecord& item)
{
    char buffer[64];
    // The widths are minimums: 5, 12, 320, 70 and 1 give " 5; 12; 320;  70; 1 ", and a longer
    // number widens its column.
    std::snprintf(buffer, sizeof buffer, "%2d; %2d; %3d; %3d; %d ", int{item.parameter}, int{item.targetMenu},
                  int{item.x}, int{item.y}, int{item.alignment});
    return buffer;
}

} // namespace

std::string BuildMenuExport(BinaryFile& exe, const ExportInput& input)
{
    return BuildMenuExport(ReadMenuTable(exe, input.menuOffset), input);
}

std::string BuildMenuExport(const MenuTableBytes& bytes, const ExportInput& input)
{
    const MenuTableRecords table = DecodeMenuTable(bytes);

    std::string out;
    // Only an estimate, 33792 bytes; a longer text still grows as needed.
    out.reserve(std::size_t{kMenuCount} * 1024);
    out += "Menu of " + input.exePath + kLineEnd;
    out += "Language file: " + FileNamePart(input.gxtPath) + kLineEnd;

    for (int n = 0; n < kMenuCount; ++n) {
        const std::uint64_t position = RecordPosition(input.menuOffset, n);
        out += kLineEnd;
        out += "[Menu " + ToDecimal(n) + "] - Offset: " + ToDecimal(position) + kLineEnd;
        const MenuScreenRecord& record = table[static_cast<std::size_t>(n)];

        out += "     " + input.textOf(record.header.textKey) + kLineEnd;
        out += "     " + ToDecimal(int{record.header.parentMenu}) + "; " + ToDecimal(int{record.header.unknownByte}) +
               kLineEnd;
        for (const MenuItemRecord& item : record.items) {
            // A skipped item leaves no gap or slot number in the text.
            if (!item.IsExported())
                continue;
            out += "          [" + TwoDigitNumber(item.function) + "]; " + ItemNumbers(item) + "\t" +
                   input.textOf(item.textKey) + kLineEnd;
        }
    }
    return out;
}

} // namespace qm
