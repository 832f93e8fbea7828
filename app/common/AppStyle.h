#pragma once
// The look of the program: Qt's classic "Windows" style on every system,
// Windows included. The window's controls stand at fixed places and sizes,
// and that style's compact drop-down lists, list boxes and group boxes with
// the caption in the frame are what they were laid out for (with the
// system's own style on Windows the key lists cut their widest keys).

namespace qm {

void UseApplicationStyle();

} // namespace qm
