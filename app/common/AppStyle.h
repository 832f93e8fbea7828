#pragma once
// The look of the program. On Windows the system's own style; elsewhere Qt's
// classic "Windows" style, whose compact drop-down lists and group boxes with
// the caption in the frame suit the window's small fixed layout.

namespace qm {

void UseApplicationStyle();

} // namespace qm
