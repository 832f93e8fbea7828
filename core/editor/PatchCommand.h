#pragma once
// File > Apply Patch...: a menu patch put into the open executable, with
// the same checks, words and all-or-nothing write as `quillmark-patch
// apply`; the files are then opened again, since the executable is a new
// file, and the same menu is shown.

#include "editor/EditorSession.h"
#include "editor/MenuScreen.h"
#include "editor/OriginalComparison.h"
#include "editor/PatchQuestions.h"
#include "editor/ScreenControls.h"

namespace qm {

// What the patch command needs of the editor around it: the files let go
// before the patched file takes the place of the open one, and opened again.
class FileReopening {
public:
    FileReopening() = default;
    virtual ~FileReopening() = default;
    FileReopening(const FileReopening&) = delete;
    FileReopening& operator=(const FileReopening&) = delete;

    // Releases both files, as at the end of the program.
    virtual void DropFiles() = 0;
    // Opens both files again as File > Open does, and shows menu 29.
    virtual void OpenFiles() = 0;
    // Back to the closed state.
    virtual void AbandonOpen() = 0;
};

class PatchCommand {
public:
    PatchCommand(EditorSession& session, MenuScreen& screen, OriginalComparison& comparison, ScreenControls& controls,
                 PatchQuestions& questions, FileReopening& files)
        : session_(session),
          screen_(screen),
          comparison_(comparison),
          controls_(controls),
          questions_(questions),
          files_(files)
    {}
    PatchCommand(const PatchCommand&) = delete;
    PatchCommand& operator=(const PatchCommand&) = delete;

    // A menu patch chosen in the open dialog is read and checked against the
    // open executable (made for its size and the editor's offset, merged
    // field by field); unsaved changes of the menu on screen are offered for
    // saving as when another menu is chosen; the changes, or the conflicts
    // that stop it, are shown, and the user is asked before anything is
    // written, No being the default. The patched executable replaces the
    // file in one step (ApplyCheckedPatch); the files are then opened again
    // and the same menu is shown. A patch that cannot be read, or one for
    // another size or offset, is refused with a message and nothing
    // written; a failed write throws FileError after the files are opened
    // again, with the menu on screen and its unsaved edits as they were.
    void ApplyPatchCommand();

private:
    EditorSession& session_;
    MenuScreen& screen_;
    OriginalComparison& comparison_;
    ScreenControls& controls_;
    PatchQuestions& questions_;
    FileReopening& files_;
};

} // namespace qm
