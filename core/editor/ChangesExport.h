#pragma once
// File > Export Changes...: the changes from the original to the executable
// as the file holds it, as a menu patch, written as `quillmark-patch
// create` writes it.

#include "editor/EditorSession.h"
#include "editor/FileChoosers.h"
#include "editor/MenuScreen.h"
#include "editor/OriginalComparison.h"
#include "editor/ScreenControls.h"

namespace qm {

class ChangesExport {
public:
    ChangesExport(EditorSession& session, MenuScreen& screen, OriginalComparison& comparison, ScreenControls& controls,
                  FileChoosers& choosers)
        : session_(session), screen_(screen), comparison_(comparison), controls_(controls), choosers_(choosers)
    {}
    ChangesExport(const ChangesExport&) = delete;
    ChangesExport& operator=(const ChangesExport&) = delete;

    // The patch from the original to the executable as the file holds it,
    // written where the save dialog says. Without differences only a
    // message, and no dialog; the unsaved edits of the menu on screen are
    // not in the file, and the messages say so. A target that is the
    // executable, the original, the backup's name or the GXT file in use is
    // refused with FileError.
    void ExportChangesCommand();

private:
    EditorSession& session_;
    MenuScreen& screen_;
    OriginalComparison& comparison_;
    ScreenControls& controls_;
    FileChoosers& choosers_;
};

} // namespace qm
