// Placing the shown item with the mouse and the arrow keys of the menu
// preview. Like typing, these only change the X and Y fields; Apply or Add
// stores them.

#include "editor/EditorState.h"

#include "base/IntegerConversion.h"
#include "layout/RowPlaces.h"

namespace qm {

int EditorState::SelectedItem() const
{
    return view_.Selection(Control::ItemList);
}

std::optional<ItemPosition> EditorState::TypedPosition() const
{
    const std::optional<std::int32_t> x = TryParseInteger(view_.Text(Control::XField));
    const std::optional<std::int32_t> y = TryParseInteger(view_.Text(Control::YField));
    // A field that does not parse gives no position instead of 0, because NudgeItem treats 0, 0 as
    // a request for the computed place.
    if (!x || !y)
        return std::nullopt;
    return ItemPosition{Low16(*x), Low16(*y)};
}

void EditorState::ChooseItem(int p)
{
    if (!filesOpen_ || p < 0 || p >= view_.EntryCount(Control::ItemList))
        return;
    // Select raises no click event, so the click handler has to be called by hand afterwards.
    view_.Select(Control::ItemList, p);
    ItemListClicked();
}

void EditorState::PlaceItem(double x, double y)
{
    if (!filesOpen_)
        return;
    // SetText raises the change event of these fields when the text differs, so a drag takes the
    // same path as typing.
    view_.SetText(Control::XField, ToDecimal(unsigned{FieldPosition(x)}));
    view_.SetText(Control::YField, ToDecimal(unsigned{FieldPosition(y)}));
}

void EditorState::NudgeItem(int dx, int dy)
{
    if (!filesOpen_ || SelectedItem() < 0)
        return;
    const std::optional<ItemPosition> typed = TypedPosition();
    if (!typed)
        return;
    ItemPosition from = *typed;
    const auto slot = static_cast<std::size_t>(SelectedItem());
    if (from == ItemPosition{} && slot < slots_.size()) {
        // Works on a copy so that slots_ keeps its stored position until Apply. Zeroing the entry
        // makes PlaceRows compute the automatic place, even if the slot still stores, say, 100,
        // 200 while the fields show 0, 0.
        std::array<MenuItemRecord, kItemSlots> items = slots_;
        items[slot].x = 0;
        items[slot].y = 0;
        const RowPlace place = PlaceRows(items)[slot];
        from = ItemPosition{FieldPosition(place.x), FieldPosition(place.y)};
    }
    const ItemPosition moved = MovedPosition(from, dx, dy);
    view_.SetText(Control::XField, ToDecimal(unsigned{moved.x}));
    view_.SetText(Control::YField, ToDecimal(unsigned{moved.y}));
}

void EditorState::PlaceBelowItemBefore()
{
    if (!filesOpen_ || SelectedItem() < 0)
        return;
    view_.SetText(Control::XField, "0");
    view_.SetText(Control::YField, "0");
}

} // namespace qm
