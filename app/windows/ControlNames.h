#pragma once
// The object name in the window's design (Form1.ui) of each control that the
// editor operations use: "lbMenu", "Button4"... The editor knows the controls
// only by what they are; the window finds its widgets by these names.

#include "editor/Control.h"

namespace qm {

// The object name of control; "?" for a value outside the enumeration.
[[nodiscard]] const char* ObjectName(Control control);

} // namespace qm
