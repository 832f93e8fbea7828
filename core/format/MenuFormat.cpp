/*
 * Converts the menu table between its bytes in the file and its records, and supplies the names
 * and labels shown for them. A screen record encodes and decodes its header and then its item
 * slots, each at a fixed offset, and the two directions must agree on every offset. Numbers are
 * put together byte by byte, so the result does not depend on the byte order of the machine.
 * Values are not checked in either direction.
 */
#include "format/MenuFormat.h"

#include "base/IntegerConversion.h"

#include <cstring>

namespace qm {

namespace {

void PutU16(std::uint8_t* out, std::uint16_t v)
{
    // Low byte first: 0x1234 is stored as 34 12.
    out[0] = static_cast<std::uint8_t>(v & 0xFFu);
    out[1] = static_cast<std::uint8_t>(v >> 8);
}

[[nodiscard]] std::uint16_t GetU16(const std::uint8_t* in)
{
    return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

} // namespace

void MenuHeader::Encode(std::uint8_t* out) const
{
    std::memcpy(out, textKey.bytes.data(), TextKey::kSize);
    out[8] = static_cast<std::uint8_t>(parentMenu);
    out[9] = static_cast<std::uint8_t>(unknownByte);
}

MenuHeader MenuHeader::Decode(const std::uint8_t* in)
{
    MenuHeader h;
    h.textKey = TextKey::FromBytes(in);
    // The byte is taken as signed, so 0xFF reads as -1, and Encode turns -1 back into 0xFF.
    h.parentMenu = static_cast<std::int8_t>(in[8]);
    h.unknownByte = static_cast<std::int8_t>(in[9]);
    return h;
}

void MenuItemRecord::Encode(std::uint8_t* out) const
{
    // The offsets follow from the field sizes: 2 bytes of function, 8 of key, two single bytes,
    // then three 16-bit numbers, which end at byte 18, the slot size. Decode reads the same
    // offsets.
    PutU16(out + 0, function);
    std::memcpy(out + 2, textKey.bytes.data(), TextKey::kSize);
    out[10] = parameter;
    out[11] = targetMenu;
    PutU16(out + 12, x);
    PutU16(out + 14, y);
    PutU16(out + 16, alignment);
}

MenuItemRecord MenuItemRecord::Decode(const std::uint8_t* in)
{
    MenuItemRecord r;
    r.function = GetU16(in + 0);
    r.textKey = TextKey::FromBytes(in + 2);
    r.parameter = in[10];
    r.targetMenu = in[11];
    r.x = GetU16(in + 12);
    r.y = GetU16(in + 14);
    r.alignment = GetU16(in + 16);
    return r;
}

// Compares each field that Encode writes; a field added to the record has to be added here too, or
// a change to it would go unseen.
bool operator==(const MenuItemRecord& a, const MenuItemRecord& b)
{
    return a.function == b.function && a.textKey == b.textKey && a.parameter == b.parameter &&
           a.targetMenu == b.targetMenu && a.x == b.x && a.y == b.y && a.alignment == b.alignment;
}

RecordBytes MenuScreenRecord::Encode() const
{
    RecordBytes out{};
    header.Encode(out.data());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Slot 0 starts at byte 10 and slot 11 at 10 + 11 * 18 = 208, so the last slot ends
        // exactly at the record's 226 bytes.
        items[i].Encode(out.data() + kHeaderSize + i * kItemSize);
    }
    return out;
}

MenuScreenRecord MenuScreenRecord::Decode(const std::uint8_t* in)
{
    MenuScreenRecord r;
    r.header = MenuHeader::Decode(in);
    for (std::size_t i = 0; i < r.items.size(); ++i) {
        // Unused slots are decoded like the others, so encoding the record again gives their bytes
        // back.
        r.items[i] = MenuItemRecord::Decode(in + kHeaderSize + i * kItemSize);
    }
    return r;
}

MenuTableRecords DecodeMenuTable(const MenuTableBytes& table)
{
    MenuTableRecords records;
    for (std::size_t n = 0; n < table.size(); ++n)
        records[n] = MenuScreenRecord::Decode(table[n].data());
    return records;
}

const std::array<const char*, kFunctionCount>& FunctionNames()
{
    // The position in the list is the function code, so entries with a bare number hold their
    // place and must not be removed. Too few entries would still compile and leave null pointers
    // at the end. The array is made once, on the first call, and the returned reference stays
    // valid afterwards.
    static const std::array<const char*, kFunctionCount> names = {
        "000 - (no function)",
        "001 - Simple Label",
        "002 - Change Menu (YES)",
        "003 - Change Menu (NO)",
        "004 - Change Menu",
        "005",
        "006",
        "007",
        "008 - Set Frame Limiter",
        "009",
        "010 - Set Subtitles",
        "011 - Set Wide Screen",
        "012 - Set Brightness",
        "013 - Set Music Volume",
        "014 - Set SFX Volume",
        "015 - Select Radio Station",
        "016 - Set Language English",
        "017 - Set Language French",
        "018 - Set Language German",
        "019 - Set Language Italian",
        "020 - Set Language Spanish",
        "021",
        "022 - Update Savegame List",
        "023 - Start New Game",
        "024 - Return From Saving",
        "025",
        "026",
        "027 - Update Audio Settings List",
        "028 - Save Game",
        "029",
        "030",
        "031 - Show Map Legend",
        "032 - Select Radar Mode",
        "033 - Select Hud Mode",
        "034 - Back",
        "035 - Update Controls List",
        "036",
        "037",
        "038",
        "039 - Invert Mouse Vertically",
        "040 - Quit Game",
        "041 - Resume Game",
        "042 - Resume Game (Don't Quit)",
        "043 - Select Screen Resolution",
        "044 - Select Audio Hardware",
        "045 - Select Speakers Configuration",
        "046 - Load Player Model For Skinning",
        "047 - Restore Defaults",
        "048 - Set Standard Controls",
        "049 - Set Dynamic Acoustic Modeling",
        "050 - Set Mouse Controlled Steering",
        "051 - Set Draw Distance",
        "052 - Set Mouse Sensitivity",
        "053 - Set MP3 Volume Boost",
    };
    return names;
}

const std::array<const char*, kAlignmentCount>& AlignmentNames()
{
    // A decoded alignment can be any 16-bit number, so a caller has to check it against
    // kAlignmentCount before using it as an index here.
    static const std::array<const char*, kAlignmentCount> names = {"Auto", "Left", "Right", "Center"};
    return names;
}

std::string TwoDigitNumber(std::uint64_t value)
{
    std::string text = ToDecimal(value);
    // Only a single digit is padded: 0 gives "00", while 10 and above stay as they are.
    if (text.size() == 1) {
        text.insert(text.begin(), '0');
    }
    return text;
}

std::string MenuListEntry(int n, const MenuHeader& header)
{
    // A negative n cast to unsigned would become a huge number, so it is written with its sign and
    // no padding: 7 gives "07. " and -1 gives "-1. " before the name.
    const std::string number = n >= 0 ? TwoDigitNumber(static_cast<std::uint64_t>(n)) : ToDecimal(n);
    return number + ". " + header.textKey.Name();
}

} // namespace qm
