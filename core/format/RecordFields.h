#pragma once
// The fields of a menu record as the file stores them, each with its place
// in the record's 226 bytes: the header's title key, Parent Menu and Unknown,
// then for each of the 12 item slots its function, text key, parameter,
// target menu, x, y and alignment. Together they cover every byte of a
// record exactly once, so two records are equal when all their fields are.

#include "format/MenuFormat.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace qm {

enum class FieldKind {
    Title,      // header: the menu's title key, 8 bytes
    ParentMenu, // header: signed 8-bit
    Unknown,    // header: signed 8-bit
    Function,   // item: unsigned 16-bit, index into the function list
    ItemText,   // item: text key, 8 bytes
    Parameter,  // item: unsigned 8-bit
    TargetMenu, // item: unsigned 8-bit
    X,          // item: unsigned 16-bit
    Y,          // item: unsigned 16-bit
    Alignment,  // item: unsigned 16-bit, index into the alignment list
};

struct RecordField {
    int slot = -1; // 0..11 for a field of an item slot, -1 for a field of the header
    FieldKind kind = FieldKind::Title;
    std::size_t offset = 0; // of its first byte in the record
    std::size_t width = 0;  // in bytes

    [[nodiscard]] bool IsKey() const { return kind == FieldKind::Title || kind == FieldKind::ItemText; }
};

constexpr std::size_t kHeaderFieldCount = 3;
constexpr std::size_t kItemFieldCount = 7;
constexpr std::size_t kRecordFieldCount = kHeaderFieldCount + kItemSlots * kItemFieldCount; // 87

// Every field of a record, in the order of their bytes.
[[nodiscard]] const std::array<RecordField, kRecordFieldCount>& RecordFields();

// Whether the field holds the same bytes in both records.
[[nodiscard]] bool SameField(const RecordBytes& a, const RecordBytes& b, const RecordField& field);
// Puts the field's bytes of from into to; the other bytes of to stay.
void CopyField(RecordBytes& to, const RecordBytes& from, const RecordField& field);

// The number a field holds: Parent Menu and Unknown signed, the item numbers
// unsigned, little-endian. 0 for a key field.
[[nodiscard]] std::int32_t FieldNumber(const RecordBytes& record, const RecordField& field);
// The key a key field holds; the empty key for a number field.
[[nodiscard]] TextKey FieldKey(const RecordBytes& record, const RecordField& field);

} // namespace qm
