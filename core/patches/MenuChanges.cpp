/*
 * Finds the fields in which two versions of a menu record differ and words each difference for a
 * reader. CompareTables runs CompareRecords over every menu, and DescribeChange joins the place,
 * the field's name and its two values. A change is built from a menu number and a field, and the
 * values are read again from the records, so the describing functions need the same before and
 * after records that were compared.
 */
#include "patches/MenuChanges.h"

#include "base/IntegerConversion.h"

#include <cstdio>

namespace qm {

std::vector<FieldChange> CompareRecords(int menu, const RecordBytes& before, const RecordBytes& after)
{
    std::vector<FieldChange> changes;
    // Equal records skip the walk over the fields.
    if (before == after)
        return changes;
    for (const RecordField& field : RecordFields()) {
        if (!SameField(before, after, field))
            changes.push_back(FieldChange{menu, field});
    }
    return changes;
}

std::vector<FieldChange> CompareTables(const MenuTableBytes& before, const MenuTableBytes& after)
{
    std::vector<FieldChange> changes;
    for (int n = 0; n < kMenuCount; ++n) {
        // A record's index in the table is its menu number, which each change then carries.
        const auto record = static_cast<std::size_t>(n);
        std::vector<FieldChange> menu = CompareRecords(n, before[record], after[record]);
        changes.insert(changes.end(), menu.begin(), menu.end());
    }
    return changes;
}

std::string OneLine(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and would
        // be escaped as control characters.
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7F) {
            // An escape takes four characters and the closing zero; a line feed becomes \x0A.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
            out += escaped;
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

namespace {

[[nodiscard]] bool IsEmptyKey(const TextKey& key)
{
    // The first byte alone decides; whatever follows a leading zero is ignored.
    return key.bytes[0] == 0;
}

[[nodiscard]] TextKey TitleOf(const RecordBytes& record)
{
    return TextKey::FromBytes(record.data());
}

[[nodiscard]] TextKey SlotKeyOf(const RecordBytes& record, int slot)
{
    // Skips the header, the items before this one and the two bytes ahead of the key within the
    // item. The slot counts from 0.
    return TextKey::FromBytes(record.data() + kHeaderSize + static_cast<std::size_t>(slot) * kItemSize + 2);
}

} // namespace

std::string MenuLabel(int menu, const TextKey& title)
{
    std::string label = "Menu " + TwoDigitNumber(static_cast<std::uint64_t>(menu));
    if (!IsEmptyKey(title))
        label += " " + OneLine(title.Name());
    return label;
}

std::string ItemLabel(int slot, const TextKey& key)
{
    // Shown counting from 1: slot 2 with key QOPTS reads "item 3 (QOPTS)".
    std::string label = "item " + ToDecimal(slot + 1);
    if (!IsEmptyKey(key))
        label += " (" + OneLine(key.Name()) + ")";
    return label;
}

const char* FieldName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Title:
        return "title";
    case FieldKind::ParentMenu:
        return "Parent Menu";
    case FieldKind::Unknown:
        return "Unknown";
    case FieldKind::Function:
        return "Associated Function";
    case FieldKind::ItemText:
        return "text";
    case FieldKind::Parameter:
        return "Function Parameter";
    case FieldKind::TargetMenu:
        return "Target Menu";
    case FieldKind::X:
        return "X-Position";
    case FieldKind::Y:
        return "Y-Position";
    case FieldKind::Alignment:
        return "Alignment";
    }
    // Reached only by a value that is none of the enumerators. Having no default case lets a
    // compiler warn about a kind left out above.
    return "?";
}

std::string FieldValueText(const RecordBytes& record, const RecordField& field, const KeyText& textOf)
{
    if (field.IsKey()) {
        const TextKey key = FieldKey(record, field);
        if (IsEmptyKey(key))
            return "(none)";
        std::string words = OneLine(key.Name());
        // The lookup is optional: when it is unset or returns an empty text, the key stands alone
        // without quotes.
        const std::string text = textOf ? textOf(key) : std::string();
        if (!text.empty())
            words += " \"" + OneLine(text) + "\"";
        return words;
    }
    const std::int32_t number = FieldNumber(record, field);
    // A number at or past the count of names has none to show and falls through to the decimal
    // form.
    if (field.kind == FieldKind::Function && number < kFunctionCount)
        return FunctionNames()[static_cast<std::size_t>(number)];
    if (field.kind == FieldKind::Alignment && number < kAlignmentCount)
        return AlignmentNames()[static_cast<std::size_t>(number)];
    return ToDecimal(number);
}

std::string ChangePlace(const FieldChange& change, const RecordBytes& before, const RecordBytes& after)
{
    const FieldKind kind = change.field.kind;
    // A title change leaves the title out of the label, since the description gives the old and
    // new titles anyway.
    std::string place =
        kind == FieldKind::Title ? MenuLabel(change.menu, TextKey{}) : MenuLabel(change.menu, TitleOf(after));
    // A negative slot marks a field of the menu itself, which has no item to name.
    if (change.field.slot < 0)
        return place;
    TextKey key;
    // For a changed item text the key stays empty, so the label is just the item's number and the
    // keys appear once, as values. Other changes name the item by its new key, or by its old one
    // when the new record has none.
    if (kind != FieldKind::ItemText) {
        key = SlotKeyOf(after, change.field.slot);
        if (IsEmptyKey(key))
            key = SlotKeyOf(before, change.field.slot);
    }
    return place + ", " + ItemLabel(change.field.slot, key);
}

std::string DescribeChange(const FieldChange& change, const RecordBytes& before, const RecordBytes& after,
                           const KeyText& textOf)
{
    // Reads like "Menu 29 KEY, item 3 (QOPTS): X-Position 0 -> 320".
    return ChangePlace(change, before, after) + ": " + FieldName(change.field.kind) + " " +
           FieldValueText(before, change.field, textOf) + " -> " + FieldValueText(after, change.field, textOf);
}

} // namespace qm
