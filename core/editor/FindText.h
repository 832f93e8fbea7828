#pragma once
// Find Text: the index of every text of the GXT file that Find Text
// searches, made at its first use after an open, and a key picked from what
// it found.

#include "editor/EditorSession.h"
#include "editor/MenuScreen.h"
#include "editor/ProgressDisplay.h"
#include "editor/ScreenControls.h"
#include "search/TextSearchIndex.h"

#include <cstdint>
#include <memory>

namespace qm {

class FindText {
public:
    FindText(EditorSession& session, MenuScreen& screen, ScreenControls& controls, ProgressDisplay& progress)
        : session_(session), screen_(screen), controls_(controls), progress_(progress)
    {}
    FindText(const FindText&) = delete;
    FindText& operator=(const FindText&) = delete;

    // The index Find Text searches, made at the first call after an open: every
    // text is read, with progress (a Cancel gives nullptr and the next call
    // starts again). nullptr while no files are open or texts are not ready.
    // A failed read throws FileError. It goes when the key index changes.
    [[nodiscard]] const TextSearchIndex* TextSearch();
    // An entry picked in Find Text: the key list (MenuKeyList or ItemKeyList)
    // selects entry index, then the same happens as when the user chooses it
    // there. Nothing for another list or an entry the list does not have.
    void ChooseKey(Control list, int index);

private:
    EditorSession& session_;
    MenuScreen& screen_;
    ScreenControls& controls_;
    ProgressDisplay& progress_;
    std::unique_ptr<TextSearchIndex> index_;
    // The key index the index was made from.
    std::uint64_t generation_ = 0;
};

} // namespace qm
