#pragma once
// Layout of the menu table inside the game executable: 33 records of 226
// bytes, each a 10-byte header followed by 12 item slots of 18 bytes. All
// numbers are little-endian.

#include "base/TextKey.h"

#include <array>
#include <cstdint>
#include <string>

namespace qm {

constexpr int kMenuCount = 33;
constexpr int kLastMenu = kMenuCount - 1;
constexpr int kItemSlots = 12;
constexpr std::size_t kHeaderSize = 10;
constexpr std::size_t kItemSize = 18;
constexpr std::size_t kRecordSize = kHeaderSize + kItemSlots * kItemSize; // 226
constexpr std::uint64_t kTableSize = kMenuCount * kRecordSize;            // 7458
constexpr std::uint32_t kDefaultMenuOffset = 2975600;

struct MenuHeader {
    TextKey textKey;
    std::int8_t parentMenu = 0;
    std::int8_t unknownByte = 0;

    void Encode(std::uint8_t* out) const; // kHeaderSize bytes
    [[nodiscard]] static MenuHeader Decode(const std::uint8_t* in);
};

struct MenuItemRecord {
    std::uint16_t function = 0;
    TextKey textKey;
    std::uint8_t parameter = 0;
    std::uint8_t targetMenu = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint16_t alignment = 0;

    // The editor lists a slot whose key has a non-zero first byte.
    [[nodiscard]] bool IsListed() const { return textKey.bytes[0] != 0; }
    // The text export writes a slot whose key has a non-zero second byte.
    [[nodiscard]] bool IsExported() const { return textKey.bytes[1] != 0; }

    void Encode(std::uint8_t* out) const; // kItemSize bytes
    [[nodiscard]] static MenuItemRecord Decode(const std::uint8_t* in);

    friend bool operator==(const MenuItemRecord& a, const MenuItemRecord& b);
    friend bool operator!=(const MenuItemRecord& a, const MenuItemRecord& b) { return !(a == b); }
};

using RecordBytes = std::array<std::uint8_t, kRecordSize>;

struct MenuScreenRecord {
    MenuHeader header;
    std::array<MenuItemRecord, kItemSlots> items{};

    [[nodiscard]] RecordBytes Encode() const;
    [[nodiscard]] static MenuScreenRecord Decode(const std::uint8_t* in); // kRecordSize bytes
};

// The 33 records of the table, menu 0 first.
using MenuTableRecords = std::array<MenuScreenRecord, kMenuCount>;
// The bytes of the 33 records, menu 0 first, as the file holds them.
using MenuTableBytes = std::array<RecordBytes, kMenuCount>;

[[nodiscard]] MenuTableRecords DecodeMenuTable(const MenuTableBytes& table);

// File position of record n, in 64-bit arithmetic.
[[nodiscard]] constexpr std::uint64_t RecordPosition(std::uint32_t menuOffset, int n)
{
    return static_cast<std::uint64_t>(menuOffset) + static_cast<std::uint64_t>(n) * kRecordSize;
}

// The 54 entries of the function list, verbatim; index = function code.
constexpr int kFunctionCount = 54;
[[nodiscard]] const std::array<const char*, kFunctionCount>& FunctionNames();
// "Auto", "Left", "Right", "Center"; index = alignment code.
constexpr int kAlignmentCount = 4;
[[nodiscard]] const std::array<const char*, kAlignmentCount>& AlignmentNames();

// Decimal with one "0" in front of a single digit: 7 -> "07", 123 -> "123".
[[nodiscard]] std::string TwoDigitNumber(std::uint64_t value);
// TwoDigitNumber(n) + ". " + the header key's name.
[[nodiscard]] std::string MenuListEntry(int n, const MenuHeader& header);

// Typed numbers are stored by their low bits, without a range check.
[[nodiscard]] constexpr std::uint8_t Low8(std::int32_t v)
{
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) & 0xFFu);
}
[[nodiscard]] constexpr std::uint16_t Low16(std::int32_t v)
{
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(v) & 0xFFFFu);
}

} // namespace qm
