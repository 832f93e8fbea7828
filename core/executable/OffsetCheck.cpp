/*
 * Judges from a file's size and the contents of its 33 records whether a menu table can lie at a
 * given offset. OffsetWarning joins two independent signs: a size that belongs to a known version
 * with another offset, and records that RecordOddity objects to. The findings come back as text,
 * and an empty string means no objection, so callers test for emptiness.
 */
#include "executable/OffsetCheck.h"

#include "base/IntegerConversion.h"

namespace qm {
namespace {

// The game's own values: -1 (no way back), the menus, and 33, "no page":
// going back shows the start or the pause menu.
constexpr int kLowestParent = -1;
// One past the last menu number, 32. A parent that passes the range check is therefore not yet a
// valid index into the table: -1 and 33 pass too.
constexpr int kHighestParent = kMenuCount;

[[nodiscard]] bool IsEmpty(const TextKey& key)
{
    for (const std::uint8_t byte : key.bytes) {
        if (byte != 0)
            return false;
    }
    return true;
}

} // namespace

const std::array<ExecutableVersion, 3>& KnownVersions()
{
    static const std::array<ExecutableVersion, 3> versions = {{
        {"Ver. 1.0 Orig", 2975600, 4103635},
        {"Ver. 1.0 Crack", 2975088, 3088896},
        {"Ver. 1.1 Orig", 2975560, 4517331},
    }};
    return versions;
}

bool IsKeyText(const TextKey& key)
{
    // Counts the characters before the first NUL. A key that uses all 8 bytes has no terminator,
    // so the size bound must be tested before the byte is read.
    std::size_t i = 0;
    while (i < key.bytes.size() && key.bytes[i] != 0) {
        if (key.bytes[i] < 0x20 || key.bytes[i] > 0x7E)
            return false;
        ++i;
    }
    if (i == 0)
        return false;
    // Anything after the first NUL must be NUL as well: "AB", NUL, "C" is refused although it
    // starts like a text.
    for (; i < key.bytes.size(); ++i) {
        if (key.bytes[i] != 0)
            return false;
    }
    return true;
}

std::string RecordOddity(const MenuScreenRecord& record)
{
    // A menu may lack a title, so an empty key passes here. A listed item may not: IsKeyText alone
    // refuses its empty key below.
    if (!IsEmpty(record.header.textKey) && !IsKeyText(record.header.textKey))
        return "its title key is not text";
    const int parent = record.header.parentMenu;
    if (parent < kLowestParent || parent > kHighestParent)
        return "its parent menu is " + ToDecimal(parent);
    for (std::size_t k = 0; k < record.items.size(); ++k) {
        const MenuItemRecord& item = record.items[k];
        if (item.IsListed() && !IsKeyText(item.textKey))
            return "the key of its item in slot " + ToDecimal(static_cast<int>(k) + 1) + " is not text";
    }
    return {};
}

std::string OffsetWarning(std::uint64_t fileSize, std::uint32_t menuOffset, const MenuTableRecords& table)
{
    std::string warning;
    for (const ExecutableVersion& version : KnownVersions()) {
        // The known sizes all differ, so at most one version gets past this line and the plain
        // assignment below overwrites nothing. A size of 4517331 with offset 2975600 in use gives
        // a warning that names 2975560.
        if (version.fileSize != fileSize || version.menuOffset == menuOffset)
            continue;
        const std::string expected = ToDecimal(std::uint64_t{version.menuOffset});
        warning = "The open file has the size of " + std::string(version.name) + " (" + ToDecimal(fileSize) +
                  " bytes), whose menu table is at offset " + expected + ", but the offset in use is " +
                  ToDecimal(std::uint64_t{menuOffset}) + ". If the file is " + version.name +
                  ", choose Options > Change Offset and enter " + expected + ".";
    }

    int odd = 0;
    std::string first;
    bool anyTitle = false;
    for (int n = 0; n < kMenuCount; ++n) {
        const MenuScreenRecord& record = table[static_cast<std::size_t>(n)];
        anyTitle = anyTitle || !IsEmpty(record.header.textKey);
        const std::string oddity = RecordOddity(record);
        if (oddity.empty())
            continue;
        // The old count is compared, so the text of the first odd menu is kept while later ones
        // are only counted.
        if (odd++ == 0)
            first = "menu " + ToDecimal(n) + ": " + oddity;
    }
    // Empty titles pass RecordOddity one record at a time, so a table without a single title needs
    // its own test. A warning about the size is still returned here.
    if (odd == 0 && anyTitle)
        return warning;

    const std::string finding = odd == 0 ? std::string("none of its 33 menus has a title key")
                                         : ToDecimal(odd) + " of its 33 menus " + (odd == 1 ? "looks" : "look") +
                                               " wrong (the first, " + first + ")";
    if (!warning.empty())
        warning += "\r\n\r\n";
    warning += "The data at offset " + ToDecimal(std::uint64_t{menuOffset}) +
               " does not look like a menu table: " + finding +
               ". The offset is probably wrong for this file, and Save Menu would write into the wrong "
               "place. Choose the right offset with Options > Change Offset.";
    return warning;
}

} // namespace qm
