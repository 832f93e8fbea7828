/*
 * Translates between the numbers of a record and the texts and list lines on screen, in both
 * directions. ItemFields::Of fills the fields from a slot and StoreItemFields takes them back into
 * a record; ParseHeader does the same reading for the header, and Or lays its result over a
 * fallback. Typed numbers go through TryParseInteger and are then cut to the width of the record
 * field, so a number that parses but is too large is stored by its low bits, not refused.
 */
#include "editor/ScreenMenu.h"

#include "base/IntegerConversion.h"

namespace qm {

ItemFields ItemFields::Of(const MenuItemRecord& slot, int keyLine)
{
    ItemFields fields;
    fields.key = slot.textKey;
    fields.keyLine = keyLine;
    // A code at or beyond the count becomes -1, which StoreItemFields later takes as a request for
    // the fallback's code.
    fields.function = slot.function < kFunctionCount ? int{slot.function} : -1;
    fields.parameter = ToDecimal(unsigned{slot.parameter});
    fields.targetMenu = ToDecimal(unsigned{slot.targetMenu});
    fields.x = ToDecimal(unsigned{slot.x});
    fields.y = ToDecimal(unsigned{slot.y});
    fields.alignment = slot.alignment < kAlignmentCount ? int{slot.alignment} : -1;
    return fields;
}

bool operator==(const ItemFields& a, const ItemFields& b)
{
    return a.key == b.key && a.keyLine == b.keyLine && a.function == b.function && a.parameter == b.parameter &&
           a.targetMenu == b.targetMenu && a.x == b.x && a.y == b.y && a.alignment == b.alignment;
}

MenuHeader HeaderOnScreen::Or(const MenuHeader& fallback) const
{
    MenuHeader header = fallback;
    if (titleKey)
        header.textKey = *titleKey;
    if (parentMenu)
        header.parentMenu = *parentMenu;
    if (unknownByte)
        header.unknownByte = *unknownByte;
    return header;
}

HeaderOnScreen ParseHeader(const MenuState& menu)
{
    HeaderOnScreen header;
    if (menu.titleKeyLine >= 0)
        header.titleKey = menu.titleKey;
    // The low eight bits are read as signed, so 255 and -1 both give -1.
    if (const std::optional<std::int32_t> parent = TryParseInteger(menu.parentMenuText))
        header.parentMenu = static_cast<std::int8_t>(Low8(*parent));
    if (const std::optional<std::int32_t> unknown = TryParseInteger(menu.unknownText))
        header.unknownByte = static_cast<std::int8_t>(Low8(*unknown));
    return header;
}

bool StoreItemFields(const ItemFields& fields, MenuItemRecord& target, const MenuItemRecord& fallback)
{
    // The fields that hold typed numbers, in the order they are taken.
    struct NumberField {
        const std::string ItemFields::*text;
        void (*store)(MenuItemRecord&, std::int32_t);
    };
    // The row order decides what a failure leaves behind: with a bad x, parameter and targetMenu
    // are already in target, while y and alignment are untouched.
    static constexpr NumberField kNumberFields[] = {
        {&ItemFields::parameter, [](MenuItemRecord& r, std::int32_t v) { r.parameter = Low8(v); }},
        {&ItemFields::targetMenu, [](MenuItemRecord& r, std::int32_t v) { r.targetMenu = Low8(v); }},
        {&ItemFields::x, [](MenuItemRecord& r, std::int32_t v) { r.x = Low16(v); }},
        {&ItemFields::y, [](MenuItemRecord& r, std::int32_t v) { r.y = Low16(v); }},
    };

    // Tested before the first store, so target stays whole when no key is chosen.
    if (fields.keyLine < 0)
        return false;
    target.textKey = fields.key;
    target.function = fields.function >= 0 ? static_cast<std::uint16_t>(fields.function) : fallback.function;
    for (const NumberField& field : kNumberFields) {
        const std::optional<std::int32_t> value = TryParseInteger(fields.*field.text);
        if (!value)
            return false;
        field.store(target, *value);
    }
    target.alignment = fields.alignment >= 0 ? static_cast<std::uint16_t>(fields.alignment) : fallback.alignment;
    return true;
}

} // namespace qm
