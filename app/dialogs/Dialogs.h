#pragma once
// The modal windows of the editor, as the small interfaces the window uses
// them through: message boxes, file dialogs, the patch window and the input
// box. The window reaches them only through these, so the tests can answer
// them from a script.

#include "dialogs/FileDialogs.h"
#include "dialogs/InputBoxes.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/PatchWindows.h"

namespace qm {

class Dialogs : public MessageBoxes, public FileDialogs, public PatchWindows, public InputBoxes {};

} // namespace qm
