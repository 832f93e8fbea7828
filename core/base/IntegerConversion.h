#pragma once
// The one conversion for every number the user types: header and item
// fields, the GO fields, the offset prompt and the settings file.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qm {

class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text);
};

// Leading spaces (the space character only) are skipped. Then either an
// optional '+'/'-' directly followed by decimal digits in the 32-bit signed
// range, or a hexadecimal number after "$", "x", "X", "0x" or "0X" with at
// most 8 significant digits whose 32 bits are taken as they are. Nothing may
// follow the digits.
[[nodiscard]] std::optional<std::int32_t> TryParseInteger(std::string_view text);

// As TryParseInteger, but throws ConversionError when the text is no integer.
[[nodiscard]] std::int32_t ParseInteger(std::string_view text);

// Signed decimal without grouping ("-1", "0", "2975600").
[[nodiscard]] std::string ToDecimal(std::int64_t value);
[[nodiscard]] std::string ToDecimal(std::uint64_t value);
[[nodiscard]] inline std::string ToDecimal(int value)
{
    return ToDecimal(static_cast<std::int64_t>(value));
}
[[nodiscard]] inline std::string ToDecimal(unsigned value)
{
    return ToDecimal(static_cast<std::uint64_t>(value));
}

} // namespace qm
