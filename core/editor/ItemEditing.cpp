/*
 * Changes the item slots in memory and the item list beside them. List position and slot index are
 * the same number, so an add, delete or swap is made in both. Those operations take the menu state
 * from BeginStep before the first change and hand it to EndStep after the last. The placing
 * operations write only the X and Y fields, through SetPositionFields.
 */
#include "editor/ItemEditing.h"

#include "base/IntegerConversion.h"
#include "layout/RowPlaces.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace qm {
namespace {

constexpr const char* kTooManyItems = "There can't be more than 12 menu items!";

} // namespace

void ItemEditing::ApplyItem()
{
    screen_.ApplyItem();
}

void ItemEditing::AddItem()
{
    const int n = controls_.EntryCount(Control::ItemList);
    if (n >= kItemSlots) {
        controls_.ShowMessage(kTooManyItems);
        return;
    }
    const MenuState start = screen_.BeginStep();
    auto& slots = screen_.ItemSlots();
    // With n items listed in slots 0 to n - 1, slot n is the first free one; the check above keeps
    // it inside the array.
    MenuItemRecord& slot = slots[static_cast<std::size_t>(n)];
    // Copied, not referenced, so that it keeps its values while StoreItemFields writes to slot,
    // even if both are the same record.
    const MenuItemRecord shown = slots[static_cast<std::size_t>(screen_.ShownSlot())];
    if (!StoreItemFields(screen_.Value().fields, slot, shown)) {
        // The list has no entry for this slot yet, so whatever the failed store left in it is
        // cleared.
        slot = MenuItemRecord{};
        controls_.ShowMessage(MenuScreen::kWrongValue);
        return;
    }
    controls_.AppendEntry(Control::ItemList, slot.textKey.Name());
    screen_.ShowItem(n);
    screen_.EndStep(ItemStepLabel("Add", n), start);
}

void ItemEditing::DeleteItem()
{
    const int n = controls_.EntryCount(Control::ItemList);
    const int p = screen_.SelectedItem();
    if (n < 2 || p < 0 || p >= n)
        return;
    const MenuState start = screen_.BeginStep();
    auto& slots = screen_.ItemSlots();
    // With n = 4 and p = 1, slots 2 and 3 move down to 1 and 2, and the next loop clears slot 3
    // and those beyond it.
    for (int k = p; k < n - 1; ++k)
        slots[static_cast<std::size_t>(k)] = slots[static_cast<std::size_t>(k) + 1];
    for (int k = n - 1; k < kItemSlots; ++k)
        slots[static_cast<std::size_t>(k)] = MenuItemRecord{};
    controls_.RemoveEntry(Control::ItemList, p);
    // Deleting the last of 4 items shows position 2; deleting position 1 shows the item that moved
    // into it. As n is at least 2, p - 1 is never negative.
    screen_.ShowItem(p == n - 1 ? p - 1 : p);
    screen_.EndStep(ItemStepLabel("Delete", p), start);
}

void ItemEditing::MoveItemUp()
{
    const int p = screen_.SelectedItem();
    if (p <= 0 || p >= kItemSlots)
        return;
    const MenuState start = screen_.BeginStep();
    auto& slots = screen_.ItemSlots();
    std::swap(slots[static_cast<std::size_t>(p - 1)], slots[static_cast<std::size_t>(p)]);
    controls_.SwapEntries(Control::ItemList, p - 1, p);
    screen_.ShowItem(p - 1);
    screen_.EndStep(ItemStepLabel("Move", p, " up"), start);
}

void ItemEditing::MoveItemDown()
{
    const int p = screen_.SelectedItem();
    if (p < 0 || p + 1 >= controls_.EntryCount(Control::ItemList) || p + 1 >= kItemSlots)
        return;
    const MenuState start = screen_.BeginStep();
    auto& slots = screen_.ItemSlots();
    std::swap(slots[static_cast<std::size_t>(p)], slots[static_cast<std::size_t>(p) + 1]);
    controls_.SwapEntries(Control::ItemList, p, p + 1);
    screen_.ShowItem(p + 1);
    screen_.EndStep(ItemStepLabel("Move", p, " down"), start);
}

void ItemEditing::GoToMenu(Control field)
{
    const ScreenMenu& value = screen_.Value();
    const std::string& text = field == Control::ParentMenuField ? value.menu.parentMenuText : value.fields.targetMenu;
    const std::optional<std::int32_t> menu = TryParseInteger(text);
    if (!menu) {
        controls_.ShowMessage(MenuScreen::kWrongValue);
        return;
    }
    screen_.ShowMenu(*menu, true);
}

void ItemEditing::ChooseItem(int p)
{
    if (!session_.FilesOpen() || p < 0 || p >= controls_.EntryCount(Control::ItemList))
        return;
    controls_.Select(Control::ItemList, p);
    screen_.ItemListClicked();
}

void ItemEditing::PlaceItem(double x, double y)
{
    if (!session_.FilesOpen())
        return;
    screen_.SetPositionFields(ToDecimal(unsigned{FieldPosition(x)}), ToDecimal(unsigned{FieldPosition(y)}));
}

void ItemEditing::NudgeItem(int dx, int dy)
{
    if (!session_.FilesOpen() || screen_.SelectedItem() < 0)
        return;
    const std::optional<ItemPosition> typed = screen_.TypedPosition();
    if (!typed)
        return;
    ItemPosition from = *typed;
    const auto slot = static_cast<std::size_t>(screen_.SelectedItem());
    // X 0, Y 0 stands for automatic placing, so the move starts from the computed place. The
    // stored slot may still hold another position than the fields, hence the zeros in the copy. If
    // that place is 320, 129, a dy of 1 gives 320, 130.
    if (from == ItemPosition{} && slot < kItemSlots) {
        std::array<MenuItemRecord, kItemSlots> items = screen_.ItemSlots();
        items[slot].x = 0;
        items[slot].y = 0;
        const RowPlace place = PlaceRows(items)[slot];
        from = ItemPosition{FieldPosition(place.x), FieldPosition(place.y)};
    }
    const ItemPosition moved = MovedPosition(from, dx, dy);
    screen_.SetPositionFields(ToDecimal(unsigned{moved.x}), ToDecimal(unsigned{moved.y}));
}

void ItemEditing::PlaceBelowItemBefore()
{
    if (!session_.FilesOpen() || screen_.SelectedItem() < 0)
        return;
    screen_.SetPositionFields("0", "0");
}

} // namespace qm
