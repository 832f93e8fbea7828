#pragma once
// Options > Language: another GXT file of the same folder becomes the one
// whose texts the editor shows, at once, with the menu on screen kept as it
// is, unsaved edits and all.

#include "editor/EditorSession.h"
#include "editor/MenuScreen.h"
#include "editor/ProgressDisplay.h"
#include "editor/ScreenControls.h"

#include <string>

namespace qm {

class LanguageSwitch {
public:
    LanguageSwitch(EditorSession& session, MenuScreen& screen, ScreenControls& controls, ProgressDisplay& progress)
        : session_(session), screen_(screen), controls_(controls), progress_(progress)
    {}
    LanguageSwitch(const LanguageSwitch&) = delete;
    LanguageSwitch& operator=(const LanguageSwitch&) = delete;

    // path becomes the GXT file, as with Select Text File. With files open
    // its texts are loaded at once and the menu on screen is shown again in
    // them, its unsaved edits kept: the keys chosen for the title and the
    // shown item are chosen again, by their 8 bytes, in the new key lists (a
    // key the file lacks shows as [KEY], none chosen), and the fields, the
    // item list and its selection stay as they are. A file that cannot be
    // loaded is named in a message, and the GXT file and the texts stay as
    // they were. True when the key lists show the keys of a new index.
    bool SwitchLanguage(const std::string& path);

private:
    EditorSession& session_;
    MenuScreen& screen_;
    ScreenControls& controls_;
    ProgressDisplay& progress_;
};

} // namespace qm
