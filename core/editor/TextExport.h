#pragma once
// File > Save as Text: the whole table of the open executable, with its
// texts, into a text file that is none of the open files.

#include "editor/EditorSession.h"
#include "editor/FileChoosers.h"

namespace qm {

class TextExport {
public:
    TextExport(EditorSession& session, FileChoosers& choosers) : session_(session), choosers_(choosers) {}
    TextExport(const TextExport&) = delete;
    TextExport& operator=(const TextExport&) = delete;

    // Asks for the file and writes the 33 records as the file holds them
    // (not the menu on screen's edits). Without texts, or without an open
    // executable, nothing happens. A target that is the open executable or
    // the GXT file in use, under any name, or the name of the executable's
    // backup copy, is refused with FileError and nothing is written; so is a
    // failed write.
    void ExportText();

private:
    EditorSession& session_;
    FileChoosers& choosers_;
};

} // namespace qm
