// The integer conversion against a plain reference written from its rules.

#include "FuzzCheck.h"

#include "base/IntegerConversion.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Empty text fails, so a bare "$", "0x" or "-" is not a number.
bool AllOf(std::string_view text, const char* alphabet)
{
    return !text.empty() && text.find_first_not_of(alphabet) == std::string_view::npos;
}

// Text of zeros alone gives an empty view, which Reference reads as the value 0.
std::string_view WithoutLeadingZeros(std::string_view digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

// Spaces, then "$", "x", "X", "0x" or "0X" and 1.. hex digits of which at
// most 8 count after leading zeros; or an optional sign and decimal digits
// whose value fits 32 signed bits. Nothing else.
std::optional<std::int64_t> Reference(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    // At least one character is left here, so text[0] below can be read.
    text = text.substr(start);

    std::string_view hex;
    bool isHex = false;
    if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') {
        hex = text.substr(1);
        isHex = true;
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        hex = text.substr(2);
        isHex = true;
    }
    if (isHex) {
        if (!AllOf(hex, "0123456789abcdefABCDEF"))
            return std::nullopt;
        const std::string_view significant = WithoutLeadingZeros(hex);
        // Counting after the zeros are dropped lets "$000000001" through, and eight digits are the
        // most that fit the 32 bits below.
        if (significant.size() > 8)
            return std::nullopt;
        const std::uint32_t bits =
            significant.empty() ? 0u : static_cast<std::uint32_t>(std::stoul(std::string(significant), nullptr, 16));
        // The bits are taken as signed before widening, so "$FFFFFFFF" gives -1 and not
        // 4294967295.
        return static_cast<std::int64_t>(static_cast<std::int32_t>(bits));
    }

    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        text = text.substr(1);
    }
    if (!AllOf(text, "0123456789"))
        return std::nullopt;
    const std::string_view significant = WithoutLeadingZeros(text);
    // INT32_MAX has ten digits. The limit keeps std::stoll from throwing on long input; ten digits
    // can still be too large, which the range check below settles.
    if (significant.size() > 10)
        return std::nullopt;
    const std::int64_t magnitude = significant.empty() ? 0 : std::stoll(std::string(significant));
    // The sign is applied in 64 bits, so "-2147483648" passes while "2147483648" is refused.
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> parsed = qm::TryParseInteger(text);
    const std::optional<std::int64_t> expected = Reference(text);
    // Both sides must agree on refusal first; once parsed holds a value, expected does too and can
    // be dereferenced.
    FUZZ_CHECK(parsed.has_value() == expected.has_value());
    if (!parsed)
        return 0;
    FUZZ_CHECK(*parsed == *expected);

    // The decimal form reads back as the same number.
    const std::string decimal = qm::ToDecimal(static_cast<std::int64_t>(*parsed));
    const std::optional<std::int32_t> again = qm::TryParseInteger(decimal);
    // Hex input takes part as well: "$FFFFFFFF" parses to -1, is written as "-1" and must parse to
    // -1 again.
    FUZZ_CHECK(again && *again == *parsed);
    return 0;
}
