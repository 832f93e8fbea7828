/*
 * Turns typed text into 32-bit integers and integers into decimal text. TryParseInteger skips
 * leading spaces, picks the base from the prefix and hands what is left to ParseHex or
 * ParseDecimal, which accept nothing but digits up to the end. Bad input comes back as an empty
 * optional, which ParseInteger turns into a ConversionError quoting the whole text.
 */
#include "base/IntegerConversion.h"

#include <string>

namespace qm {

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error("'" + std::string(text) + "' is not a valid integer value")
{}

namespace {

[[nodiscard]] int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

[[nodiscard]] bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Hexadecimal digits up to the end of the text; at most 8 of them after the
// leading zeros, taken as a 32-bit pattern.
[[nodiscard]] std::optional<std::int32_t> ParseHex(std::string_view digits)
{
    // A prefix alone, such as "$" or "0x", is no number.
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    int significant = 0;
    for (const char c : digits) {
        const int d = HexDigitValue(c);
        if (d < 0) {
            return std::nullopt;
        }
        if (significant == 0 && d == 0) {
            continue; // leading zeros do not count
        }
        // Counting starts at the first nonzero digit: "$00000000FF" gives 255, while "$100000000"
        // has nine significant digits and is refused before the shift could push its top digit
        // out.
        if (++significant > 8) {
            return std::nullopt;
        }
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    return static_cast<std::int32_t>(value); // two's complement: 0xFFFFFFFF -> -1
}

// Decimal digits up to the end of the text, in the 32-bit signed range.
[[nodiscard]] std::optional<std::int32_t> ParseDecimal(std::string_view digits, bool negative)
{
    if (digits.empty()) {
        return std::nullopt;
    }
    // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const std::uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (!IsDecimalDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit) {
            return std::nullopt; // stops long before the 64-bit value could overflow
        }
    }
    if (negative) {
        // Negated in 64 bits because 2147483648 has no positive 32-bit signed form; only the
        // result is narrowed.
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(value));
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

std::optional<std::int32_t> TryParseInteger(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    const std::string_view rest = text.substr(pos);
    if (rest.empty()) {
        return std::nullopt;
    }
    const char first = rest[0];
    if (first == '$' || first == 'x' || first == 'X') {
        return ParseHex(rest.substr(1));
    }
    // Tested before the decimal case, where the "0" would be taken as a digit and the "x" would
    // make the text fail.
    if (rest.size() >= 2 && first == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        return ParseHex(rest.substr(2));
    }
    if (first == '+' || first == '-') {
        // A sign goes with decimal digits only: "-$10" fails in ParseDecimal at the '$', and "+-5"
        // at the '-'.
        return ParseDecimal(rest.substr(1), first == '-');
    }
    return ParseDecimal(rest, false);
}

std::int32_t ParseInteger(std::string_view text)
{
    const std::optional<std::int32_t> value = TryParseInteger(text);
    if (!value) {
        throw ConversionError(text);
    }
    return *value;
}

std::string ToDecimal(std::int64_t value)
{
    return std::to_string(value);
}

std::string ToDecimal(std::uint64_t value)
{
    return std::to_string(value);
}

} // namespace qm
