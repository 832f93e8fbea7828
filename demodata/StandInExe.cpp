/*
 * Builds an executable-sized file image whose filler depends only on the position, so a byte
 * outside the table can be checked with StandInFillerByte alone. TableBytes supplies the encoded
 * table that StandInExeBytes lays over the filler.
 */
#include "StandInExe.h"

#include <algorithm>

namespace qm::demo {

std::uint8_t StandInFillerByte(std::uint64_t position)
{
    // A cheap hash of the position: no run of equal bytes, never all zero.
    std::uint64_t h = position * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 29;
    return static_cast<std::uint8_t>(h >> 24);
}

std::string TableBytes(const MenuTableRecords& table)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(kTableSize));
    for (const MenuScreenRecord& record : table) {
        const RecordBytes r = record.Encode();
        bytes.append(reinterpret_cast<const char*>(r.data()), r.size());
    }
    return bytes;
}

std::string StandInExeBytes(std::uint64_t fileSize, std::uint32_t menuOffset, std::string_view table)
{
    std::string out(static_cast<std::size_t>(fileSize), '\0');
    for (std::uint64_t i = 0; i < fileSize; ++i) {
        out[static_cast<std::size_t>(i)] = static_cast<char>(StandInFillerByte(i));
    }
    // This test also keeps the unsigned subtraction below from wrapping.
    if (menuOffset < fileSize) {
        // With 100 bytes of file and offset 90, only 10 table bytes fit; replacing equal lengths
        // keeps the file size.
        const std::size_t fits = static_cast<std::size_t>(std::min<std::uint64_t>(table.size(), fileSize - menuOffset));
        out.replace(static_cast<std::size_t>(menuOffset), fits, table.substr(0, fits));
    }
    return out;
}

} // namespace qm::demo
