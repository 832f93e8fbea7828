#pragma once
// What the editor asks before the menu on screen is left or written over:
// whether to save it, and whether to write over another program's change.

#include "editor/SaveChangesAnswer.h"

#include <string>

namespace qm {

class LeaveQuestions {
public:
    virtual ~LeaveQuestions() = default;

    // The Yes/No question box with the question icon ("Save changes?" before
    // another menu is shown); true for Yes.
    [[nodiscard]] virtual bool AskYesNo(const std::string& caption, const std::string& text) = 0;
    // Another program has changed record n of the executable since the editor
    // showed it: whether to write the edits over that change anyway. No, the
    // safe answer, is the default and what Escape and closing the box give;
    // true for Yes.
    [[nodiscard]] virtual bool AskOverwriteChangedMenu(int n) = 0;
    // Menu n on screen has changes that are not saved, and the editor is
    // about to leave it: "Save changes to menu NN?" (NN as TwoDigitNumber)
    // with Save, Discard and Cancel. Cancel, the safe answer, is the default
    // and what Escape and closing the box give.
    [[nodiscard]] virtual SaveChangesAnswer AskSaveChanges(int n) = 0;
};

} // namespace qm
