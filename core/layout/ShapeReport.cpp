/*
 * Formats a drawn shape as one line of plain text, with the box numbers written by UnitsText. The
 * shape's part decides whether a key, a slot number or both name it, and the logo yields an empty
 * string, which callers must expect.
 */
#include "layout/ShapeReport.h"

#include "base/IntegerConversion.h"
#include "format/MenuFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qm {

std::string UnitsText(double units)
{
    // The cap keeps the conversion to a 64-bit integer in range, since converting a larger double
    // is undefined.
    constexpr double kMost = 1e15;
    if (!std::isfinite(units))
        units = 0.0;
    // Rounding once, in tenths, keeps both halves in step: 282.64 becomes 2826, then 282 and 6;
    // 9.96 becomes 100 and prints as 10.
    const double tenths = std::round(std::fabs(units) * 10.0);
    const auto whole = static_cast<std::uint64_t>(std::min(tenths, kMost) / 10.0);
    const auto decimal = static_cast<int>(std::fmod(std::min(tenths, kMost), 10.0));
    // The test on tenths drops the sign of a value such as -0.04, which rounds to zero.
    std::string out = units < 0.0 && tenths > 0.0 ? "-" : "";
    out += ToDecimal(whole);
    if (decimal != 0)
        out += "." + ToDecimal(decimal);
    return out;
}

std::string ShapeReportLine(int n, const DrawnShape& shape, const std::string& language)
{
    std::string part;
    const std::string slot = ToDecimal(shape.slot + 1);
    switch (shape.part) {
    case ShapePart::Title:
        part = "title " + shape.key.Name();
        break;
    case ShapePart::Label:
        part = "label " + shape.key.Name();
        break;
    case ShapePart::Item:
        part = "item " + slot + " " + shape.key.Name();
        break;
    case ShapePart::Value:
        part = "value " + slot;
        break;
    case ShapePart::Slider:
        part = "slider " + slot;
        break;
    case ShapePart::Logo:
        return {};
    }
    if (shape.IsText())
        part += " line " + ToDecimal(shape.line);
    return "menu " + TwoDigitNumber(static_cast<std::uint64_t>(n < 0 ? 0 : n)) + " " + part + " (" + language +
           "): left " + UnitsText(shape.box.left) + " top " + UnitsText(shape.box.top) + " width " +
           UnitsText(shape.box.width) + " height " + UnitsText(shape.box.height);
}

} // namespace qm
