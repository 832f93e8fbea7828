/*
 * Compares the original's, the file's and the shown bytes of each menu record and builds the lines
 * that describe the differences. ListChanges passes over menus whose records agree, then walks the
 * fields and lets LineOf choose the state and wording for each one that differs. For a menu that
 * is not on screen the file's bytes stand in for the screen's, so its lines are always Saved.
 */
#include "editor/ChangeList.h"

namespace qm {
namespace {

[[nodiscard]] ChangeLine LineOf(const FieldChange& change, const RecordBytes& original, const RecordBytes& file,
                                const RecordBytes& screen, const KeyText& textOf)
{
    const RecordField& field = change.field;
    ChangeLine line{change, ChangeState::Saved, {}};
    // The caller has dropped fields that agree in all three versions, so a screen equal to the
    // file means here that the file differs from the original.
    if (SameField(screen, file, field)) {
        line.text = DescribeChange(change, original, file, textOf);
    } else if (SameField(screen, original, field)) {
        line.state = ChangeState::UnsavedBack;
        line.text = DescribeChange(change, original, file, textOf) + kUnsavedBackMark;
    } else {
        // With original 5, file 7 and screen 9 the line describes 5 to 9 and names 7 as saved;
        // with the file still at 5 it gets the plain mark.
        line.state = ChangeState::Unsaved;
        line.text = DescribeChange(change, original, screen, textOf);
        if (SameField(file, original, field))
            line.text += kUnsavedMark;
        else
            line.text += " [unsaved; saved: " + FieldValueText(file, field, textOf) + "]";
    }
    return line;
}

} // namespace

std::vector<ChangedMenu> ListChanges(const MenuTableBytes& original, const MenuTableBytes& file,
                                     const std::optional<ScreenRecord>& screen, const KeyText& textOf)
{
    std::vector<ChangedMenu> menus;
    for (int n = 0; n < kMenuCount; ++n) {
        const RecordBytes& before = original[static_cast<std::size_t>(n)];
        const RecordBytes& inFile = file[static_cast<std::size_t>(n)];
        const bool onScreen = screen && screen->menu == n;
        const RecordBytes& shown = onScreen ? screen->bytes : inFile;
        if (before == inFile && shown == inFile)
            continue;

        ChangedMenu changed;
        changed.menu = n;
        // The title key is read from the start of the shown bytes, so an unsaved title edit
        // already changes the label.
        changed.label = MenuLabel(n, TextKey::FromBytes(shown.data()));
        for (const RecordField& field : RecordFields()) {
            if (SameField(before, inFile, field) && SameField(shown, inFile, field))
                continue;
            changed.lines.push_back(LineOf(FieldChange{n, field}, before, inFile, shown, textOf));
        }
        menus.push_back(std::move(changed));
    }
    return menus;
}

} // namespace qm
