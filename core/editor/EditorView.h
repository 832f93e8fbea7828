#pragma once
// Everything the editor needs of the window, as the small interfaces that
// its features each ask for: the controls, the questions before the menu on
// screen is left, the file dialogs, the questions of a patch, progress and
// the input box. The Qt window implements all of them; the tests implement
// what the feature they test asks for, or all of them with a fake that
// records control contents.

#include "editor/FileChoosers.h"
#include "editor/InputQuestion.h"
#include "editor/LeaveQuestions.h"
#include "editor/PatchQuestions.h"
#include "editor/ProgressDisplay.h"
#include "editor/ScreenControls.h"

namespace qm {

class EditorView : public ScreenControls,
                   public LeaveQuestions,
                   public FileChoosers,
                   public PatchQuestions,
                   public ProgressDisplay,
                   public InputQuestion {};

} // namespace qm
