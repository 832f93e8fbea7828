#pragma once
// Item editing: the operations that change the item slots of the menu on
// screen in memory (Apply, Add, Delete, Up, Down), the jumps to the parent
// or target menu, and the placing of the selected item from the menu
// preview. None of them writes the file; Save Menu does.

#include "editor/EditorSession.h"
#include "editor/MenuScreen.h"
#include "editor/ScreenControls.h"

namespace qm {

class ItemEditing {
public:
    ItemEditing(EditorSession& session, MenuScreen& screen, ScreenControls& controls)
        : session_(session), screen_(screen), controls_(controls)
    {}
    ItemEditing(const ItemEditing&) = delete;
    ItemEditing& operator=(const ItemEditing&) = delete;

    void ApplyItem();
    void AddItem();
    void DeleteItem();
    void MoveItemUp();
    void MoveItemDown();
    // field is Control::TargetMenuField (target menu) or Control::ParentMenuField (parent menu).
    void GoToMenu(Control field);

    // --- placing items from the menu preview -----------------------------------
    // A click on the item of slot p in the preview: the item list selects
    // position p, then the item list click runs. Nothing for a position the
    // list does not have.
    void ChooseItem(int p);
    // An item dragged to x, y (screen units): the X and Y fields take the
    // position, rounded and held to 0..65535, as if typed. Nothing is stored
    // until Apply or Add.
    void PlaceItem(double x, double y);
    // An arrow key: the X and Y fields move by dx, dy units, held to
    // 0..65535; from X 0, Y 0 they move from where the game puts the item
    // (29 below the one before, RowPlaces.h). Nothing without a selected
    // item or while a field holds no number.
    void NudgeItem(int dx, int dy);
    // "Place Below the Item Before" in the preview: the X and Y fields
    // become 0, as if typed, so that the game puts the item 29 below the one
    // before. Nothing without a selected item; Apply stores it.
    void PlaceBelowItemBefore();

private:
    EditorSession& session_;
    MenuScreen& screen_;
    ScreenControls& controls_;
};

} // namespace qm
