#pragma once
// Comparing the open executable with its original: which file is the
// original (the backup, or the copy chosen with File > Compare With...), the
// change list with the unsaved edits of the menu on screen, going to a
// change (a double-click in the Changes window, F6), and putting original
// values back (Revert). Only ever reads the original.

#include "editor/ChangeList.h"
#include "editor/EditorSession.h"
#include "editor/FileChoosers.h"
#include "editor/MenuScreen.h"
#include "editor/ScreenControls.h"
#include "files/FileSystem.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm {

class OriginalComparison {
public:
    OriginalComparison(EditorSession& session, MenuScreen& screen, ScreenControls& controls, FileChoosers& choosers)
        : session_(session), screen_(screen), controls_(controls), choosers_(choosers)
    {}
    OriginalComparison(const OriginalComparison&) = delete;
    OriginalComparison& operator=(const OriginalComparison&) = delete;

    // File > Compare With...: the dialog, then UseOriginal.
    void CompareWithCommand();
    // File > Compare With: path becomes the original of the open file until
    // it is closed, when it fits it (ReadOriginalTable); otherwise FileError
    // and the previous choice stays.
    void UseOriginal(const std::string& path);
    // The files closed: the choice of the original goes with them.
    void Forget();
    // The file chosen with Compare With; empty for the backup.
    [[nodiscard]] const std::string& ChosenOriginal() const { return chosen_; }
    // The open executable was opened again after it was replaced (a patch):
    // the original chosen before stays the original.
    void KeepChosenOriginal(std::string path) { chosen_ = std::move(path); }

    // The original in use: the file chosen with UseOriginal, or the backup's
    // path (whether it exists or not); empty while no file is open.
    [[nodiscard]] std::string OriginalPath() const;
    // The original's table. Throws FileError, saying so, when there is no
    // original yet or it does not fit the open executable. The table is read
    // once and kept until the file at its path changes.
    [[nodiscard]] MenuTableBytes ReadOriginal();
    // Everything that differs from the original; never throws: a problem is
    // put into the report.
    [[nodiscard]] ChangeReport CompareWithOriginal();
    // Shows menu menu (asking "Save changes?" as a menu list click does,
    // unless it is on screen already), then selects the item of slot as an
    // item list click does; slot -1 selects no other item.
    void GoToChange(int menu, int slot);
    // F6 and Shift+F6: the next or previous changed item (or header), in
    // the order of the change list, wrapping around at either end. Gives
    // the change gone to, as (menu, slot), slot -1 for the header; nullopt
    // when it went nowhere (no original, no changes, or the user stayed).
    std::optional<std::pair<int, int>> GoToNextChange(bool forward);
    // Puts the original's values of the fields into the menu on screen as
    // unsaved edits, after showing their menu. All lines must belong to one
    // menu; otherwise only a message. Nothing is written to the file.
    void RevertChanges(const std::vector<FieldChange>& lines);

private:
    // Menu menu on screen for a change in it: shown, asking "Save changes?"
    // as a menu list click does, unless it is on screen already. False when
    // the user stayed on the menu on screen.
    [[nodiscard]] bool ShowMenuOfChange(int menu);
    // The table of the original at path (ReadOriginalTable), read again only
    // when the file, the executable's size or the offset is another.
    [[nodiscard]] MenuTableBytes TableOf(const std::string& path);

    // The original's table as it was read, and what its file was then.
    struct KeptTable {
        std::string path;
        FileStatus status;
        std::uint64_t exeSize = 0;
        std::uint32_t offset = 0;
        MenuTableBytes table{};
    };

    EditorSession& session_;
    MenuScreen& screen_;
    ScreenControls& controls_;
    FileChoosers& choosers_;
    // The original chosen with Compare With for the open file; empty: the backup.
    std::string chosen_;
    std::optional<KeptTable> kept_;
    // Where F6 or Shift+F6 went last (menu, slot), and the item list
    // selection it left, so that the next press goes on from there.
    std::optional<std::pair<int, int>> visitedChange_;
    int visitedSelection_ = -1;
};

} // namespace qm
