// Item editing: the operations that change the item slots of the menu on
// screen in memory, and the jumps to the parent or target menu.

#include "editor/EditorState.h"

#include "base/IntegerConversion.h"

#include <functional>
#include <optional>
#include <string>

namespace qm {
namespace {

constexpr const char* kTooManyItems = "There can't be more than 12 menu items!";

// The name of a step on the item at list position p, as the Edit menu shows it.
std::string ItemStep(const char* what, int p, const char* after = "")
{
    return std::string(what) + " item " + ToDecimal(p + 1) + after;
}

// The item fields that hold typed numbers, in the order they are taken.
struct NumberField {
    Control control;
    void (*store)(MenuItemRecord&, std::int32_t);
};

constexpr NumberField kNumberFields[] = {
    {Control::ParameterField, [](MenuItemRecord& r, std::int32_t v) { r.parameter = Low8(v); }},
    {Control::TargetMenuField, [](MenuItemRecord& r, std::int32_t v) { r.targetMenu = Low8(v); }},
    {Control::XField, [](MenuItemRecord& r, std::int32_t v) { r.x = Low16(v); }},
    {Control::YField, [](MenuItemRecord& r, std::int32_t v) { r.y = Low16(v); }},
};

// Stores the item fields into target one after the other, in the order of
// the window; returns false at the first field that cannot be taken, leaving
// the fields before it stored. A drop-down list without a selection keeps
// the value that fallback holds for that field, so a code the lists cannot
// show is not changed behind the user's back.
bool StoreItemFields(EditorView& view, const GxtTextTable& table, MenuItemRecord& target,
                     const MenuItemRecord& fallback, const std::function<void(const TextKey&)>& keyStored)
{
    const int keyIndex = view.Selection(Control::ItemKeyList);
    if (keyIndex < 0 || keyIndex >= static_cast<int>(table.EntryCount()))
        return false;
    target.textKey = table.Entries()[static_cast<std::size_t>(keyIndex)].key;
    if (keyStored)
        keyStored(target.textKey);

    const int function = view.Selection(Control::FunctionList);
    target.function = function >= 0 ? static_cast<std::uint16_t>(function) : fallback.function;

    for (const NumberField& field : kNumberFields) {
        const std::optional<std::int32_t> value = TryParseInteger(view.Text(field.control));
        if (!value)
            return false;
        field.store(target, *value);
    }

    const int alignment = view.Selection(Control::AlignmentList);
    target.alignment = alignment >= 0 ? static_cast<std::uint16_t>(alignment) : fallback.alignment;
    return true;
}

} // namespace

void EditorState::ApplyItem()
{
    const int p = view_.Selection(Control::ItemList);
    if (p < 0 || p >= kItemSlots)
        return;
    const MenuState start = BeginStep();
    MenuItemRecord& slot = slots_[static_cast<std::size_t>(p)];
    const MenuItemRecord before = slot;
    const bool ok = StoreItemFields(view_, table_, slot, before,
                                    [&](const TextKey& key) { view_.ReplaceEntry(Control::ItemList, p, key.Name()); });
    if (!ok) {
        view_.ShowMessage(kWrongValue);
        return;
    }
    EnableApply(false);
    EndStep(ItemStep("Apply", p), start);
}

void EditorState::AddItem()
{
    const int n = view_.EntryCount(Control::ItemList);
    if (n >= kItemSlots) {
        view_.ShowMessage(kTooManyItems);
        return;
    }
    const MenuState start = BeginStep();
    MenuItemRecord& slot = slots_[static_cast<std::size_t>(n)];
    const MenuItemRecord shown = slots_[static_cast<std::size_t>(shownSlot_)];
    if (!StoreItemFields(view_, table_, slot, shown, {})) {
        slot = MenuItemRecord{};
        view_.ShowMessage(kWrongValue);
        return;
    }
    view_.AppendEntry(Control::ItemList, slot.textKey.Name());
    ShowItem(n);
    EndStep(ItemStep("Add", n), start);
}

void EditorState::DeleteItem()
{
    const int n = view_.EntryCount(Control::ItemList);
    const int p = view_.Selection(Control::ItemList);
    if (n < 2 || p < 0 || p >= n)
        return;
    const MenuState start = BeginStep();
    for (int k = p; k < n - 1; ++k)
        slots_[static_cast<std::size_t>(k)] = slots_[static_cast<std::size_t>(k) + 1];
    for (int k = n - 1; k < kItemSlots; ++k)
        slots_[static_cast<std::size_t>(k)] = MenuItemRecord{};
    view_.RemoveEntry(Control::ItemList, p);
    ShowItem(p == n - 1 ? p - 1 : p);
    EndStep(ItemStep("Delete", p), start);
}

void EditorState::MoveItemUp()
{
    const int p = view_.Selection(Control::ItemList);
    if (p <= 0 || p >= kItemSlots)
        return;
    const MenuState start = BeginStep();
    std::swap(slots_[static_cast<std::size_t>(p - 1)], slots_[static_cast<std::size_t>(p)]);
    view_.SwapEntries(Control::ItemList, p - 1, p);
    ShowItem(p - 1);
    EndStep(ItemStep("Move", p, " up"), start);
}

void EditorState::MoveItemDown()
{
    const int p = view_.Selection(Control::ItemList);
    if (p < 0 || p + 1 >= view_.EntryCount(Control::ItemList) || p + 1 >= kItemSlots)
        return;
    const MenuState start = BeginStep();
    std::swap(slots_[static_cast<std::size_t>(p)], slots_[static_cast<std::size_t>(p) + 1]);
    view_.SwapEntries(Control::ItemList, p, p + 1);
    ShowItem(p + 1);
    EndStep(ItemStep("Move", p, " down"), start);
}

void EditorState::GoToMenu(Control field)
{
    const std::optional<std::int32_t> menu = TryParseInteger(view_.Text(field));
    if (!menu) {
        view_.ShowMessage(kWrongValue);
        return;
    }
    ShowMenu(*menu, true);
}

} // namespace qm
