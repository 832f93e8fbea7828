// Menu records: decoding and encoding again gives back every byte, whatever
// the bytes are; a record's parts decode to the same fields on their own.

#include "FuzzCheck.h"

#include "format/MenuFormat.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input is cut into whole records. A tail shorter than kRecordSize is left out, and an
    // input shorter than one record checks nothing.
    for (std::size_t at = 0; at + qm::kRecordSize <= size; at += qm::kRecordSize) {
        const std::uint8_t* in = data + at;
        const qm::MenuScreenRecord record = qm::MenuScreenRecord::Decode(in);
        const qm::RecordBytes out = record.Encode();
        FUZZ_CHECK(std::memcmp(out.data(), in, qm::kRecordSize) == 0);

        std::uint8_t header[qm::kHeaderSize] = {};
        qm::MenuHeader::Decode(in).Encode(header);
        FUZZ_CHECK(std::memcmp(header, in, qm::kHeaderSize) == 0);
        for (int slot = 0; slot < qm::kItemSlots; ++slot) {
            // Items lie back to back after the header, so slot 2 starts at kHeaderSize + 2 *
            // kItemSize.
            const std::uint8_t* itemBytes = in + qm::kHeaderSize + static_cast<std::size_t>(slot) * qm::kItemSize;
            const qm::MenuItemRecord item = qm::MenuItemRecord::Decode(itemBytes);
            FUZZ_CHECK(item == record.items[static_cast<std::size_t>(slot)]);
            std::uint8_t itemOut[qm::kItemSize] = {};
            item.Encode(itemOut);
            FUZZ_CHECK(std::memcmp(itemOut, itemBytes, qm::kItemSize) == 0);
            // Bytes 2 and 3 of an item are flags in which any nonzero value counts as set, not
            // just 1.
            FUZZ_CHECK(item.IsListed() == (itemBytes[2] != 0));
            FUZZ_CHECK(item.IsExported() == (itemBytes[3] != 0));
        }
        // The modulo keeps the menu number within the table when the input holds more than
        // kMenuCount records.
        const std::string entry =
            qm::MenuListEntry(static_cast<int>(at / qm::kRecordSize) % qm::kMenuCount, record.header);
        FUZZ_CHECK(entry.size() >= 4 && entry.size() <= 4 + qm::TextKey::kSize);
    }
    return 0;
}
