// Random sequences of edits and saves, checked step by step against a model
// of the editor: the in-memory menu, the item list and the file. After every
// save the executable holds the original bytes everywhere except in the
// records saved so far, and each of those holds exactly the model's record.

#include "EditorFixture.h"

#include <cstdio>
#include <optional>
#include <random>
#include <set>

using qm::Control;
using qm::MenuItemRecord;
using qm::MenuScreenRecord;

namespace {

constexpr int kSteps = 150;

// What the item fields hold: a list line or -1, and the number each edit
// field's text stands for (nullopt: a text that is no integer).
struct Fields {
    // A line of -1 means no selection. For the key that makes Store fail, while for function and
    // alignment Store falls back to another record's value.
    int keyLine = -1;
    int function = -1;
    std::optional<std::int32_t> parameter, target, x, y;
    int alignment = -1;
};

class EditModel {
public:
    // Keeps a reference to gxt, which must outlive the model, and takes all menus from exe as the
    // starting content of the file. No menu is shown yet; ShowMenu has to be called before any
    // edit.
    EditModel(const qm::fixtures::ExeBuilder& exe, const qm::fixtures::GxtBuilder& gxt) : gxt_(gxt)
    {
        for (int n = 0; n < qm::kMenuCount; ++n)
            file[static_cast<std::size_t>(n)] = exe.Menu(n);
    }

    // Line of the first key index entry with these 8 bytes, or -1.
    [[nodiscard]] int LineOf(const qm::TextKey& key) const
    {
        const auto& entries = gxt_.Entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].key == key)
                return static_cast<int>(i);
        }
        return -1;
    }
    // Does not check the line, so callers must rule out the -1 of LineOf first.
    [[nodiscard]] qm::TextKey KeyAt(int line) const { return gxt_.Entries()[static_cast<std::size_t>(line)].key; }

    // Reloads the menu from the file copy, which throws away unsaved edits and clears changed. The
    // message count stays, since it runs over the whole test.
    void ShowMenu(int n)
    {
        current = n;
        changed = false;
        memory = file[static_cast<std::size_t>(n)];
        names.clear();
        // Positions in names are later used as slot numbers, so this relies on the listed slots
        // coming first, without gaps.
        for (const MenuItemRecord& slot : memory.items) {
            if (slot.IsListed())
                names.push_back(slot.textKey.Name());
        }
        menuLine = LineOf(memory.header.textKey);
        parent = memory.header.parentMenu;
        unknown = memory.header.unknownByte;
        ShowItem(0);
    }

    void ShowItem(int i)
    {
        shown = i;
        // In a menu without items, slot 0 is still shown but nothing is selected. Apply, Delete
        // and Move then do nothing, while Add can still use shown.
        selection = i < static_cast<int>(names.size()) ? i : -1;
        const MenuItemRecord& slot = memory.items[static_cast<std::size_t>(i)];
        fields.keyLine = LineOf(slot.textKey);
        // A number beyond the list has no line to select and becomes -1; Store then takes the
        // fallback's number instead of losing it.
        fields.function = slot.function < qm::kFunctionCount ? slot.function : -1;
        fields.parameter = slot.parameter;
        fields.target = slot.targetMenu;
        fields.x = slot.x;
        fields.y = slot.y;
        fields.alignment = slot.alignment < qm::kAlignmentCount ? slot.alignment : -1;
    }

    // Takes the fields into target in the window's order; false at the first
    // field that cannot be taken, with the fields before it stored.
    bool Store(MenuItemRecord& target, const MenuItemRecord& fallback, int listPosition)
    {
        if (fields.keyLine < 0)
            return false;
        target.textKey = KeyAt(fields.keyLine);
        // The list name changes together with the key, before the number fields are looked at, so
        // it stays changed even when a later field is refused.
        if (listPosition >= 0)
            names[static_cast<std::size_t>(listPosition)] = target.textKey.Name();
        target.function = fields.function >= 0 ? static_cast<std::uint16_t>(fields.function) : fallback.function;
        if (!fields.parameter)
            return false;
        target.parameter = qm::Low8(*fields.parameter);
        if (!fields.target)
            return false;
        target.targetMenu = qm::Low8(*fields.target);
        if (!fields.x)
            return false;
        target.x = qm::Low16(*fields.x);
        if (!fields.y)
            return false;
        target.y = qm::Low16(*fields.y);
        target.alignment = fields.alignment >= 0 ? static_cast<std::uint16_t>(fields.alignment) : fallback.alignment;
        return true;
    }

    void Apply()
    {
        if (selection < 0)
            return;
        MenuItemRecord& slot = memory.items[static_cast<std::size_t>(selection)];
        // The copy is needed because Store writes into slot while it still reads the fallback.
        const MenuItemRecord before = slot;
        // A refused field costs one message and leaves changed alone, but the fields stored before
        // it stay in the slot.
        if (Store(slot, before, selection))
            changed = true;
        else
            ++messages;
    }

    void Add()
    {
        const int n = static_cast<int>(names.size());
        if (n >= qm::kItemSlots) {
            ++messages;
            return;
        }
        MenuItemRecord& slot = memory.items[static_cast<std::size_t>(n)];
        // Copied before Store runs: in an empty menu n and shown are both 0, so the slot being
        // filled is also the source of the fallback.
        const MenuItemRecord fallback = memory.items[static_cast<std::size_t>(shown)];
        if (!Store(slot, fallback, -1)) {
            // Unlike Apply, a failed Add wipes the partly filled slot, and no name has been added
            // to the list yet.
            slot = MenuItemRecord{};
            ++messages;
            return;
        }
        names.push_back(slot.textKey.Name());
        changed = true;
        ShowItem(n);
    }

    void Delete()
    {
        const int n = static_cast<int>(names.size());
        const int p = selection;
        // The last remaining item cannot be deleted.
        if (n < 2 || p < 0)
            return;
        changed = true;
        // Closes the gap, then clears the rest. With three items and p = 1, slot 2 moves to slot 1
        // and the slots from 2 on are cleared; the selection stays at 1. With p = 2 nothing moves
        // and the selection goes to 1.
        for (int k = p; k < n - 1; ++k)
            memory.items[static_cast<std::size_t>(k)] = memory.items[static_cast<std::size_t>(k) + 1];
        for (int k = n - 1; k < qm::kItemSlots; ++k)
            memory.items[static_cast<std::size_t>(k)] = MenuItemRecord{};
        names.erase(names.begin() + p);
        ShowItem(p == n - 1 ? p - 1 : p);
    }

    void Move(int by)
    {
        const int p = selection;
        const int q = p + by;
        // The test on p is needed besides the one on q: without a selection, moving down gives q =
        // 0, which would pass as a valid line.
        if (p < 0 || q < 0 || q >= static_cast<int>(names.size()))
            return;
        changed = true;
        std::swap(memory.items[static_cast<std::size_t>(p)], memory.items[static_cast<std::size_t>(q)]);
        std::swap(names[static_cast<std::size_t>(p)], names[static_cast<std::size_t>(q)]);
        ShowItem(q);
    }

    // True when the record was written.
    bool Save()
    {
        // The header fields are checked together, so several bad ones still cost a single message,
        // and nothing is written.
        if (menuLine < 0 || !parent || !unknown) {
            ++messages;
            return false;
        }
        // Header edits are kept outside memory until this point; item edits are already in it.
        MenuScreenRecord record = memory;
        record.header.textKey = KeyAt(menuLine);
        // The low byte is read as a signed number, so a typed 200 is stored as -56.
        record.header.parentMenu = static_cast<std::int8_t>(qm::Low8(*parent));
        record.header.unknownByte = static_cast<std::int8_t>(qm::Low8(*unknown));
        file[static_cast<std::size_t>(current)] = record;
        saved.insert(current);
        // Shows the menu again from the saved record, which clears changed, selects the first item
        // and replaces the typed header numbers by their narrowed values.
        ShowMenu(current);
        return true;
    }

    std::array<MenuScreenRecord, qm::kMenuCount> file{};
    // Menus written at least once; ExpectFileHolds demands the original bytes for the others.
    std::set<int> saved;
    int current = 29;
    bool changed = false;
    MenuScreenRecord memory;
    std::vector<std::string> names; // lbItems
    int selection = -1;             // in lbItems
    int shown = 0;                  // the slot ShowItem showed last
    Fields fields;
    int menuLine = -1; // cbMenu
    std::optional<std::int32_t> parent, unknown;
    std::size_t messages = 0;

private:
    const qm::fixtures::GxtBuilder& gxt_;
};

class EditPropertyTest : public EditorFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    // A text for a number, in one of the forms the conversion takes, or now
    // and then a text that is no integer (nullopt).
    std::pair<std::string, std::optional<std::int32_t>> NumberText()
    {
        // Near misses of the accepted forms: a trailing blank, a leading tab, prefixes or a sign
        // without digits, a number beyond 32 bits and a fraction.
        static const char* const kNotNumbers[] = {"", "abc", "12 ", "\t5", "$", "0x", "-", "99999999999", "1.5"};
        if (Pick(12) == 0)
            return {kNotNumbers[Pick(std::size(kNotNumbers))], std::nullopt};
        std::int32_t value = 0;
        // The small ranges, 0 to 299 and -300 to -1, reach past what one byte holds, so narrowing
        // is exercised often; the third range covers all 32 bits.
        switch (Pick(3)) {
        case 0:
            value = static_cast<std::int32_t>(Pick(300));
            break;
        case 1:
            value = -static_cast<std::int32_t>(Pick(300)) - 1;
            break;
        default:
            value = static_cast<std::int32_t>(static_cast<std::uint32_t>(random_()));
            break;
        }
        // Hex texts spell the bit pattern, so -1 becomes FFFFFFFF and must be read back as -1.
        // Eight digits and the terminator fit the buffer.
        const auto bits = static_cast<std::uint32_t>(value);
        char hex[16];
        std::snprintf(hex, sizeof hex, Pick(2) ? "%X" : "%x", bits);
        switch (Pick(5)) {
        case 0:
            return {std::to_string(value), value};
        case 1:
            return {std::string(Pick(3) + 1, ' ') + std::to_string(value), value};
        case 2:
            return {value >= 0 ? "+" + std::to_string(value) : std::to_string(value), value};
        case 3:
            return {"$" + std::string(hex), value};
        default:
            return {(Pick(2) ? "0x" : "X") + std::string(hex), value};
        }
    }

    // Gives 0 to n - 1. n must not be 0, as the remainder would be undefined.
    [[nodiscard]] std::size_t Pick(std::size_t n) { return static_cast<std::size_t>(random_() % n); }
    [[nodiscard]] bool OneIn(std::size_t n) { return Pick(n) == 0; }

    // Puts each random choice into both the view and the model, so that the ApplyItem or AddItem
    // that follows starts from equal fields.
    void RandomItemFields(EditModel& model)
    {
        const int lines = view.EntryCount(Control::ItemKeyList);
        // Now and then no key is selected, which makes Store fail at its first field.
        model.fields.keyLine = OneIn(15) ? -1 : static_cast<int>(Pick(static_cast<std::size_t>(lines)));
        view.UserSelect(Control::ItemKeyList, model.fields.keyLine);
        model.fields.function = static_cast<int>(Pick(qm::kFunctionCount));
        view.UserSelect(Control::FunctionList, model.fields.function);
        std::optional<std::int32_t>* numbers[] = {&model.fields.parameter, &model.fields.target, &model.fields.x,
                                                  &model.fields.y};
        const Control edits[] = {Control::ParameterField, Control::TargetMenuField, Control::XField, Control::YField};
        for (std::size_t k = 0; k < 4; ++k) {
            auto [text, value] = NumberText();
            view.UserType(edits[k], text);
            *numbers[k] = value;
        }
        model.fields.alignment = static_cast<int>(Pick(qm::kAlignmentCount));
        view.UserSelect(Control::AlignmentList, model.fields.alignment);
    }

    void ExpectFileHolds(const EditModel& model, const std::string& original)
    {
        std::string expected = original;
        for (int n : model.saved) {
            const std::string record = Bytes(model.file[static_cast<std::size_t>(n)]);
            // Record n starts n * kRecordSize bytes after kOffset. The replacement must be just as
            // long, or all later bytes would shift.
            expected.replace(kOffset + static_cast<std::size_t>(n) * qm::kRecordSize, qm::kRecordSize, record);
        }
        const std::string actual = ExeBytes();
        // Must stop on a size mismatch, since the loop indexes both strings with the same i.
        ASSERT_EQ(actual.size(), original.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            if (actual[i] != expected[i]) {
                const bool inTable = i >= kOffset && i < kOffset + qm::kTableSize;
                FAIL() << "byte " << i << " differs"
                       << (inTable ? " in record " + std::to_string((i - kOffset) / qm::kRecordSize)
                                   : std::string(" outside the table"));
            }
        }
    }

    // The assertions here end only this helper, not the test; the loop that calls it has to check
    // for failures itself.
    void ExpectEditorMatches(const EditModel& model, int step)
    {
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_EQ(state.CurrentMenu(), model.current);
        ASSERT_EQ(state.Changed(), model.changed);
        ASSERT_EQ(view.Entries(Control::ItemList), model.names);
        ASSERT_EQ(view.Selection(Control::ItemList), model.selection);
        ASSERT_EQ(view.messages.size(), model.messages);
        // Compares unlisted slots too, so leftovers behind the last item after Delete or a failed
        // Add are noticed.
        for (int k = 0; k < qm::kItemSlots; ++k)
            ASSERT_TRUE(state.ItemSlots()[static_cast<std::size_t>(k)] ==
                        model.memory.items[static_cast<std::size_t>(k)])
                << "slot " << k;
    }

    // Seeded with the test parameter, so a failing seed repeats the same sequence.
    std::mt19937 random_{GetParam()};
};

TEST_P(EditPropertyTest, SavesWriteExactlyTheModelsRecordsAndNothingElse)
{
    Open();
    const std::string original = ExeBytes();
    EditModel model(exe, gxt);
    model.ShowMenu(29);
    ExpectEditorMatches(model, 0);

    for (int step = 1; step <= kSteps; ++step) {
        // The values 8 and 9 both land in default, which makes a save twice as likely as each
        // other action.
        switch (Pick(10)) {
        case 0: { // a click in the menu list, with the save question on pending edits
            const int n = static_cast<int>(Pick(qm::kMenuCount));
            bool saved = false;
            bool moves = true;
            if (model.changed) {
                const bool yes = OneIn(2);
                // The answer is queued only when the model expects the question, and before the
                // click that triggers it.
                view.answers.push_back(yes);
                if (yes) {
                    saved = model.Save();
                    moves = saved; // a save that fails keeps the menu and its edits
                }
            }
            view.UserSelect(Control::MenuList, n);
            state.MenuListClicked();
            // After a successful save the model has shown the old menu again; this moves it on to
            // the clicked one, which may be the same menu.
            if (moves)
                model.ShowMenu(n);
            if (saved)
                ExpectFileHolds(model, original);
            break;
        }
        case 1: { // a click in the item list
            // Skipping an empty list keeps Pick from being called with 0.
            if (model.names.empty())
                break;
            const int p = static_cast<int>(Pick(model.names.size()));
            view.UserSelect(Control::ItemList, p);
            state.ItemListClicked();
            model.ShowItem(p);
            break;
        }
        case 2:
            RandomItemFields(model);
            state.ApplyItem();
            model.Apply();
            break;
        case 3:
            // One time in three the fields stay as they are, so Add also meets the values of the
            // item shown or those a failed Apply left behind.
            if (!OneIn(3))
                RandomItemFields(model);
            state.AddItem();
            model.Add();
            break;
        case 4:
            state.DeleteItem();
            model.Delete();
            break;
        case 5:
            state.MoveItemUp();
            model.Move(-1);
            break;
        case 6:
            state.MoveItemDown();
            model.Move(+1);
            break;
        case 7: { // the header: another title key or a typed number
            if (OneIn(2)) {
                model.menuLine =
                    static_cast<int>(Pick(static_cast<std::size_t>(view.EntryCount(Control::MenuKeyList))));
                view.UserSelect(Control::MenuKeyList, model.menuLine);
                state.MenuKeyChosen();
            } else {
                auto [text, value] = NumberText();
                const bool parentField = OneIn(2);
                view.UserType(parentField ? Control::ParentMenuField : Control::UnknownField, text);
                (parentField ? model.parent : model.unknown) = value;
                state.HeaderKeyPressed();
            }
            // Set even when the typed text is no integer: the key press counts as an edit, and the
            // bad value is refused at Save.
            model.changed = true;
            break;
        }
        default: { // Save Menu
            // The model goes first and tells whether a write is expected; after a refused save the
            // file is not compared at this step.
            const bool written = model.Save();
            state.SaveSelectedMenu();
            if (written)
                ExpectFileHolds(model, original);
            break;
        }
        }
        ExpectEditorMatches(model, step);
        // Stops at the first step that differs, as later steps would just repeat the mismatch.
        if (HasFatalFailure() || HasFailure())
            return;
    }
    // The file is otherwise compared only after saves, so this last check catches a write made by
    // an action that should not touch it.
    ExpectFileHolds(model, original);
}

// The end of the range is excluded: seeds 1 to 24, each with 150 steps, make 3600 steps.
INSTANTIATE_TEST_SUITE_P(Seeds, EditPropertyTest, ::testing::Range(1u, 25u));

} // namespace
