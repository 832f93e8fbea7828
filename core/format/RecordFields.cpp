/*
 * Builds a table of the record's fields once and lets the other functions read, compare and copy
 * bytes through an entry of it. MakeFields turns the two lists of places into offsets from the
 * start of the record, header first and then slot by slot. The functions use an entry's offset and
 * width unchecked, so pass them entries of RecordFields.
 */
#include "format/RecordFields.h"

#include <algorithm>
#include <cstring>

namespace qm {
namespace {

struct FieldPlace {
    FieldKind kind;
    std::size_t offset; // in the header or in the item slot
    std::size_t width;
};

constexpr std::array<FieldPlace, kHeaderFieldCount> kHeaderFields = {{
    {FieldKind::Title, 0, TextKey::kSize},
    {FieldKind::ParentMenu, 8, 1},
    {FieldKind::Unknown, 9, 1},
}};

// Each offset is the sum of the widths before it, so a slot fills 18 bytes; with the header's 10
// that makes 10 + 12 * 18 = 226.
constexpr std::array<FieldPlace, kItemFieldCount> kItemFields = {{
    {FieldKind::Function, 0, 2},
    {FieldKind::ItemText, 2, TextKey::kSize},
    {FieldKind::Parameter, 10, 1},
    {FieldKind::TargetMenu, 11, 1},
    {FieldKind::X, 12, 2},
    {FieldKind::Y, 14, 2},
    {FieldKind::Alignment, 16, 2},
}};

[[nodiscard]] std::array<RecordField, kRecordFieldCount> MakeFields()
{
    std::array<RecordField, kRecordFieldCount> fields{};
    std::size_t next = 0;
    for (const FieldPlace& place : kHeaderFields)
        fields[next++] = RecordField{-1, place.kind, place.offset, place.width};
    for (int slot = 0; slot < kItemSlots; ++slot) {
        // Slot 2 starts at 10 + 2 * 18 = 46, which puts its X at 46 + 12 = 58.
        const std::size_t start = kHeaderSize + static_cast<std::size_t>(slot) * kItemSize;
        for (const FieldPlace& place : kItemFields)
            fields[next++] = RecordField{slot, place.kind, start + place.offset, place.width};
    }
    return fields;
}

} // namespace

const std::array<RecordField, kRecordFieldCount>& RecordFields()
{
    static const std::array<RecordField, kRecordFieldCount> fields = MakeFields();
    return fields;
}

bool SameField(const RecordBytes& a, const RecordBytes& b, const RecordField& field)
{
    return std::equal(a.begin() + static_cast<std::ptrdiff_t>(field.offset),
                      a.begin() + static_cast<std::ptrdiff_t>(field.offset + field.width),
                      b.begin() + static_cast<std::ptrdiff_t>(field.offset));
}

void CopyField(RecordBytes& to, const RecordBytes& from, const RecordField& field)
{
    std::memcpy(to.data() + field.offset, from.data() + field.offset, field.width);
}

std::int32_t FieldNumber(const RecordBytes& record, const RecordField& field)
{
    const std::uint8_t* at = record.data() + field.offset;
    switch (field.kind) {
    case FieldKind::Title:
    case FieldKind::ItemText:
        return 0;
    case FieldKind::ParentMenu:
    case FieldKind::Unknown:
        // The cast gives the sign: a byte of 0xFF reads as -1, not 255.
        return static_cast<std::int8_t>(at[0]);
    case FieldKind::Parameter:
    case FieldKind::TargetMenu:
        return at[0];
    case FieldKind::Function:
    case FieldKind::X:
    case FieldKind::Y:
    case FieldKind::Alignment:
        // Put together byte by byte, so neither the machine's byte order nor the field's alignment
        // matters: 0x2C, 0x01 gives 44 + 256 = 300.
        return static_cast<std::int32_t>(at[0] | (at[1] << 8));
    }
    return 0;
}

TextKey FieldKey(const RecordBytes& record, const RecordField& field)
{
    return field.IsKey() ? TextKey::FromBytes(record.data() + field.offset) : TextKey{};
}

} // namespace qm
