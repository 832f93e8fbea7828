#pragma once
// The line quillmark-check --boxes prints for one drawn shape, for scripts
// and tests:
//   menu 29 item 2 FEP_OPT line 1 (american.gxt): left 282.6 top 199 width 74.4 height 20
// The part after the menu number is "title KEY", "label KEY", "item S KEY",
// "value S" or "slider S" (S the slot, 1..12); texts name their line from 1
// ("line K"), a slider has none. The box is in screen units, without the
// shadow, each number with at most one decimal.

#include "layout/DrawnShape.h"

#include <string>

namespace qm {

// A number of units with at most one decimal, rounded half away from zero:
// "199", "282.6", "-12.5"; never "-0".
[[nodiscard]] std::string UnitsText(double units);

// The line of shape of menu n in the language, or empty for the logo.
[[nodiscard]] std::string ShapeReportLine(int n, const DrawnShape& shape, const std::string& language);

} // namespace qm
