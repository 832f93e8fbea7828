/*
 * Builds the contract as data: Cases() collects named closures from four Add functions, and Run()
 * applies one of them to a ViewUnderTest and returns the sentences its Failures gathered. The
 * cases pick their controls through predicates such as IsList and ShowsText, so a control added to
 * the enumeration is covered by what these answer for it. Several cases expect event records that
 * are empty at the start, so each case needs a fresh view. The closures hold their data by value
 * and may run long after Cases() has returned.
 */
#pragma once
// What every EditorView must do, as one table of cases run against the
// recording views of the core tests and against the real window's view, so
// that the views the core is tested with cannot drift from the window. A
// case drives the view through EditorView alone and reads back through a
// ViewUnderTest what the user sees (the entries of a list, the text of a
// caption) and which events the window's handlers would have received.
// Failures come back as sentences, so GoogleTest and Qt Test run the same
// cases.

#include "base/TextKey.h"
#include "editor/EditorView.h"
#include "format/KeyNames.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qm::contract {

// A view and what the contract reads of it besides EditorView.
class ViewUnderTest {
public:
    // Has to be declared because the deleted copy constructor below suppresses the implicit
    // default constructor, which derived classes need.
    ViewUnderTest() = default;
    virtual ~ViewUnderTest() = default;
    ViewUnderTest(const ViewUnderTest&) = delete;
    ViewUnderTest& operator=(const ViewUnderTest&) = delete;

    // Returns a reference, so the implementation keeps the view and must keep it alive while a
    // case runs.
    [[nodiscard]] virtual EditorView& View() = 0;
    // The entries the list shows, as Windows-1252 bytes.
    [[nodiscard]] virtual std::vector<std::string> ShownEntries(Control list) = 0;
    // The text a caption, label or edit field shows, as Windows-1252 bytes.
    [[nodiscard]] virtual std::string ShownText(Control control) = 0;
    // Whether the control itself is enabled (a disabled group box around it aside).
    [[nodiscard]] virtual bool IsEnabled(Control control) = 0;
    // The click and change events of the lists raised so far: what the
    // window's handlers take for a user's choice.
    [[nodiscard]] virtual int ListEvents() = 0;
    // The change events of the item's number fields raised so far, the field of each, in order.
    [[nodiscard]] virtual std::vector<Control> EditChanges() = 0;
};

// The failures of one case, as sentences.
class Failures {
public:
    // Records a failure and goes on, so one run of a case can report several.
    void Check(bool ok, const std::string& what)
    {
        if (!ok)
            list_.push_back(what);
    }
    // T is deduced from both arguments, so they must have exactly the same type. This is why
    // callers cast a size to int and wrap a literal in std::string. T also needs a matching Show
    // below.
    template <typename T>
    void Equal(const T& actual, const T& expected, const std::string& what)
    {
        if (!(actual == expected))
            list_.push_back(what + " is " + Show(actual) + ", expected " + Show(expected));
    }
    // action must throw std::logic_error whose message names control.
    void ThrowsNaming(const std::function<void()>& action, Control control, const std::string& what)
    {
        // std::logic_error has to be caught before its base std::exception, or the second handler
        // would take it. Classes derived from it, such as std::out_of_range, are accepted as well.
        // Both handlers return, so the line after them is reached only when action threw nothing.
        try {
            action();
        } catch (const std::logic_error& error) {
            Check(std::string(error.what()).find(ToString(control)) != std::string::npos,
                  what + " threw std::logic_error without naming " + ToString(control) + ": " + error.what());
            return;
        } catch (const std::exception& error) {
            list_.push_back(what + " threw another exception than std::logic_error: " + error.what());
            return;
        }
        list_.push_back(what + " did not throw std::logic_error");
    }
    [[nodiscard]] const std::vector<std::string>& List() const { return list_; }

    [[nodiscard]] static std::string Show(int value) { return std::to_string(value); }
    // A const char* would choose this overload, because its conversion to bool ranks above the one
    // to std::string. Texts must therefore be passed as std::string, or the report would say
    // "true" instead of the text.
    [[nodiscard]] static std::string Show(bool value) { return value ? "true" : "false"; }
    [[nodiscard]] static std::string Show(Control value) { return ToString(value); }
    // Quoted, with the bytes outside printable ASCII as \xNN.
    [[nodiscard]] static std::string Show(const std::string& value)
    {
        static const char kHex[] = "0123456789ABCDEF";
        std::string shown = "\"";
        for (const char c : value) {
            // The unsigned value keeps the range test and the index into kHex right where char is
            // signed and a byte such as FA would be negative.
            const auto byte = static_cast<unsigned char>(c);
            // The quote and the backslash are escaped too, as \x22 and \x5C, so a reader can tell
            // them from the surrounding quotes and from an escape.
            if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
                shown += c;
            } else {
                shown += "\\x";
                // The high half comes first: FA gives F and then A, and a byte below 10 keeps its
                // leading zero.
                shown += kHex[byte >> 4];
                shown += kHex[byte & 0x0F];
            }
        }
        return shown + "\"";
    }
    template <typename T>
    [[nodiscard]] static std::string Show(const std::vector<T>& values)
    {
        // Each element goes through its own Show, so a list of A and the byte E9 appears as {"A",
        // "\xE9"}, and an empty list as {}.
        std::string shown = "{";
        for (std::size_t i = 0; i < values.size(); ++i)
            shown += (i == 0 ? "" : ", ") + Show(values[i]);
        return shown + "}";
    }

private:
    std::vector<std::string> list_;
};

// One entry of the contract. The closure must own whatever it needs besides its two arguments,
// because the function that made it has returned by the time it runs.
struct Case {
    std::string name; // letters, digits and underscores: a test name in both frameworks
    std::function<void(ViewUnderTest&, Failures&)> run;
};

// Runs one case on a view: the failures, one a line; empty when it passed.
[[nodiscard]] inline std::string Run(const Case& c, ViewUnderTest& view)
{
    // Declared outside the try block so that failures found before an exception stay in the
    // report.
    Failures failures;
    try {
        c.run(view, failures);
    } catch (const std::exception& error) {
        // An exception the case did not expect ends that case and becomes its last sentence.
        failures.Check(false, std::string("unexpected exception: ") + error.what());
    }
    std::string report;
    for (const std::string& failure : failures.List())
        report += failure + "\n";
    return report;
}

namespace detail {

// Takes a plain function pointer, which a lambda converts to only if it captures nothing, as those
// in the misuse cases do.
[[nodiscard]] inline std::vector<Control> ControlsWhere(bool (*pick)(Control))
{
    std::vector<Control> picked;
    // Relies on the controls being numbered from 0 to kControlCount - 1 without gaps, since each
    // number is cast to a Control. The result is in that order.
    for (int i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        if (pick(control))
            picked.push_back(control);
    }
    return picked;
}

[[nodiscard]] inline bool IsEditField(Control c)
{
    return KindOf(c) == ControlKind::EditField;
}

// These are the fields whose changes EditChanges must report. The two change-event cases use the
// list from both sides: a field named here must raise events, and any other control that shows
// text must not.
[[nodiscard]] inline bool IsItemNumberField(Control c)
{
    return c == Control::ParameterField || c == Control::TargetMenuField || c == Control::XField ||
           c == Control::YField;
}

using ListOperation = std::function<void(EditorView&, Control)>;

// This and the helpers below turn one call with its arguments into a value that a table row can
// hold, leaving the view and the list open until the case runs.
[[nodiscard]] inline ListOperation SetEntries(std::vector<std::string> entries)
{
    // The entries move into the closure, which passes them on without changing them, so the same
    // row can be run again on another list or view.
    return [entries = std::move(entries)](EditorView& v, Control l) { v.SetEntries(l, entries); };
}
[[nodiscard]] inline ListOperation ClearEntries()
{
    return [](EditorView& v, Control l) { v.ClearEntries(l); };
}
[[nodiscard]] inline ListOperation Append(std::string entry)
{
    return [entry = std::move(entry)](EditorView& v, Control l) { v.AppendEntry(l, entry); };
}
[[nodiscard]] inline ListOperation Replace(int index, std::string entry)
{
    return [index, entry = std::move(entry)](EditorView& v, Control l) { v.ReplaceEntry(l, index, entry); };
}
[[nodiscard]] inline ListOperation Remove(int index)
{
    return [index](EditorView& v, Control l) { v.RemoveEntry(l, index); };
}
[[nodiscard]] inline ListOperation Swap(int a, int b)
{
    return [a, b](EditorView& v, Control l) { v.SwapEntries(l, a, b); };
}
// The index is passed on unchecked, since some rows use it to ask for a selection that does not
// exist.
[[nodiscard]] inline ListOperation Select(int index)
{
    return [index](EditorView& v, Control l) { v.Select(l, index); };
}

// A key index of the given names (at most 8 bytes each), for SetKeyEntries.
class Keys final : public KeyNames {
public:
    // Lets a row's names be offered as keys, so that the same row can fill a list in either way.
    explicit Keys(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            keys_.push_back(TextKey::FromName(name));
    }
    // For keys that are given directly, such as the default TextKey in the case about shown names.
    explicit Keys(std::vector<TextKey> keys) : keys_(std::move(keys)) {}
    [[nodiscard]] std::size_t KeyCount() const override { return keys_.size(); }
    // at() throws std::out_of_range for a row past the end, so a view that asks for too many rows
    // is found out instead of reading beyond the vector.
    [[nodiscard]] TextKey KeyAt(std::size_t row) const override { return keys_.at(row); }

private:
    std::vector<TextKey> keys_;
};

// One operation on a list, from a list as the view fills it.
struct ListRow {
    // Points to a literal, so copying a row into a closure leaves nothing dangling.
    const char* name;
    std::vector<std::string> before;
    // An index into before, or -1 for no selection.
    int selectedBefore;
    ListOperation operation;
    std::vector<std::string> after;
    int selectedAfter;
};

// The rows fix one rule for the selection: it belongs to the entry, not to the position. With C
// selected at 2, removing entry 0 moves the selection to 1, where C now stands. With B selected at
// 1, swapping 0 and 1 moves it to 0. Removing the selected entry leaves -1, and no neighbour takes
// over. Selecting outside the list, such as 4 among four entries, clears the selection instead of
// throwing.
[[nodiscard]] inline std::vector<ListRow> ListRows()
{
    const std::vector<std::string> abcd{"A", "B", "C", "D"};
    // Windows-1252: u acute, A umlaut, the euro sign.
    const std::vector<std::string> accented{"Men\xFA", "\xC4nderung \x80"};
    // clang-format off
    return {
        {"SetEntriesLeavesNoSelection",             abcd, 2,   SetEntries({"X", "Y"}), {"X", "Y"},                    -1},
        {"SetEntriesKeepsWindows1252Bytes",         {},   -1,  SetEntries(accented),   accented,                      -1},
        {"ClearEntriesLeavesNothing",               abcd, 1,   ClearEntries(),         {},                            -1},
        {"AppendToAnEmptyListSelectsNothing",       {},   -1,  Append("E"),            {"E"},                         -1},
        {"AppendWithoutSelection",                  abcd, -1,  Append("E"),            {"A", "B", "C", "D", "E"},     -1},
        {"AppendKeepsTheSelection",                 abcd, 2,   Append("\xE9"),         {"A", "B", "C", "D", "\xE9"},  2},
        {"ReplaceTheSelectedEntryKeepsItSelected",  abcd, 1,   Replace(1, "X"),        {"A", "X", "C", "D"},          1},
        {"ReplaceAnotherEntry",                     abcd, 1,   Replace(3, "\xC4"),     {"A", "B", "C", "\xC4"},       1},
        {"RemoveAboveTheSelection",                 abcd, 2,   Remove(0),              {"B", "C", "D"},               1},
        {"RemoveTheSelectedEntryLeavesNoSelection", abcd, 1,   Remove(1),              {"A", "C", "D"},               -1},
        {"RemoveBelowTheSelection",                 abcd, 1,   Remove(3),              {"A", "B", "C"},               1},
        {"RemoveTheLastEntry",                      {"A"}, 0,  Remove(0),              {},                            -1},
        {"SwapTheSelectedEntryUp",                  abcd, 1,   Swap(0, 1),             {"B", "A", "C", "D"},          0},
        {"SwapTheSelectedEntryDown",                abcd, 2,   Swap(2, 3),             {"A", "B", "D", "C"},          3},
        {"SwapTwoOtherEntries",                     abcd, 0,   Swap(2, 3),             {"A", "B", "D", "C"},          0},
        {"SelectAnEntry",                           abcd, -1,  Select(3),              abcd,                          3},
        {"SelectMinusOneLeavesNoSelection",         abcd, 2,   Select(-1),             abcd,                          -1},
        {"SelectPastTheEndLeavesNoSelection",       abcd, 2,   Select(4),              abcd,                          -1},
        {"SelectInAnEmptyListLeavesNoSelection",    {},   -1,  Select(0),              {},                            -1},
    };
    // clang-format on
}

inline void AddListCases(std::vector<Case>& cases)
{
    // Every row becomes two cases for each list. A row that edits entries thereby also shows that
    // a list filled from keys can be changed like any other.
    for (const ListRow& row : ListRows()) {
        for (const Control list : ControlsWhere(IsList)) {
            // Each row twice: the list filled with SetEntries, and with
            // SetKeyEntries from a key index of the same names.
            for (const bool fromKeys : {false, true}) {
                // The name joins the row, the control and the way of filling, which keeps the
                // names apart. The row is captured by value because the vector from ListRows() is
                // gone when the case runs.
                cases.push_back({std::string(row.name) + "_" + ToString(list) + (fromKeys ? "_FromKeys" : ""),
                                 [row, list, fromKeys](ViewUnderTest& t, Failures& f) {
                                     EditorView& view = t.View();
                                     // Counted before the list is filled, so the check at the end
                                     // covers filling and selecting as well as the operation
                                     // itself.
                                     const int eventsBefore = t.ListEvents();
                                     if (fromKeys)
                                         view.SetKeyEntries(list, std::make_shared<const Keys>(row.before));
                                     else
                                         view.SetEntries(list, row.before);
                                     view.Select(list, row.selectedBefore);
                                     // Confirms the starting point. Without it, a Select that
                                     // fails would look like a fault of the operation that
                                     // follows.
                                     f.Equal(view.Selection(list), row.selectedBefore, "the selection before");
                                     row.operation(view, list);
                                     f.Equal(t.ShownEntries(list), row.after, "the entries shown");
                                     f.Equal(view.EntryCount(list), static_cast<int>(row.after.size()), "EntryCount");
                                     f.Equal(view.Selection(list), row.selectedAfter, "Selection");
                                     f.Equal(t.ListEvents(), eventsBefore, "the count of list events");
                                     // Compares with an empty record, not with an earlier count,
                                     // so the view must arrive without any change events.
                                     f.Check(t.EditChanges().empty(), "a list operation raised a field's change event");
                                 }});
            }
        }
    }
    for (const Control list : ControlsWhere(IsList)) {
        cases.push_back({std::string("SetKeyEntriesShowsTheNamesOfTheKeys_") + ToString(list),
                         [list](ViewUnderTest& t, Failures& f) {
                             // In the keys below, the length 6 is needed to carry the bytes after
                             // the NUL into the string. The literal for the third key is split
                             // because C is a hex digit and \xC9C would be read as one escape.
                             // ABCDEFGH fills all eight bytes of a key and leaves no room for an
                             // end mark, and TextKey{} must show as an empty entry.
                             EditorView& view = t.View();
                             // A name that ends at a NUL with more bytes after it, and Windows-1252 letters.
                             // The caller lets go of the keys at once: the view holds them.
                             auto keys = std::make_shared<const Keys>(std::vector<TextKey>{
                                 TextKey::FromName("FEM_MM"), TextKey::FromName(std::string("AB\0XYZ", 6)),
                                 TextKey::FromName("\xC9"
                                                   "CRAN\x80"),
                                 TextKey::FromName("ABCDEFGH"), TextKey{}});
                             // Watches the keys without owning them, so the case can tell when the
                             // last owner lets go.
                             const std::weak_ptr<const Keys> held = keys;
                             // The old entry and its selection are there to be replaced:
                             // SetKeyEntries must drop both.
                             view.SetEntries(list, {"OLD"});
                             view.Select(list, 0);
                             // The move gives away the case's only reference, so from here on the
                             // keys live only as long as the view holds them.
                             view.SetKeyEntries(list, std::move(keys));
                             f.Equal(t.ShownEntries(list),
                                     std::vector<std::string>{"FEM_MM", "AB",
                                                              "\xC9"
                                                              "CRAN\x80",
                                                              "ABCDEFGH", ""},
                                     "the entries shown");
                             f.Equal(view.EntryCount(list), 5, "EntryCount");
                             f.Equal(view.Selection(list), -1, "Selection");
                             // Selecting has to work on a list filled from keys too, and must
                             // raise no event, as the next check but one shows.
                             view.Select(list, 2);
                             f.Equal(view.Selection(list), 2, "Selection after Select 2");
                             f.Equal(t.ListEvents(), 0, "the count of list events");
                             view.ClearEntries(list);
                             f.Equal(view.EntryCount(list), 0, "EntryCount after ClearEntries");
                             // A view that kept a reference after clearing, perhaps in a cache,
                             // would leave the weak pointer alive and fail here.
                             f.Check(held.expired(), "the view holds the keys after ClearEntries");
                         }});
    }
}

inline void AddTextCases(std::vector<Case>& cases)
{
    for (const Control field : ControlsWhere(IsEditField)) {
        cases.push_back(
            {std::string("EditFieldHoldsItsText_") + ToString(field), [field](ViewUnderTest& t, Failures& f) {
                 // The loop variable is a std::string, so each literal is converted before Equal
                 // and Show see it. The empty text comes last, when the field still holds another
                 // one, so it must really be cleared.
                 for (const std::string text : {"12", "$1D", "x\xE9\x80", ""}) {
                     t.View().SetText(field, text);
                     // Checked twice on purpose: Text is what the editor reads back, ShownText is
                     // what the user sees, and a view could get one right without the other.
                     f.Equal(t.View().Text(field), text, "Text after SetText " + Failures::Show(text));
                     f.Equal(t.ShownText(field), text, "the text shown after SetText " + Failures::Show(text));
                 }
             }});
    }
    for (const Control control : ControlsWhere(ShowsText)) {
        // ShowsText is true for edit fields as well, but Text must work on those, and the loop
        // above covers them.
        if (IsEditField(control))
            continue;
        cases.push_back(
            {std::string("ShowsTheTextButTextThrows_") + ToString(control), [control](ViewUnderTest& t, Failures& f) {
                 // The spaces at both ends must survive, so a view may not trim what it is given.
                 for (const std::string text : {" Menu 3 of 32 ", "Men\xFA principal", ""}) {
                     t.View().SetText(control, text);
                     f.Equal(t.ShownText(control), text, "the text shown after SetText " + Failures::Show(text));
                 }
                 // Text reads what the user can type, and nobody types into a caption or label.
                 f.ThrowsNaming([&t, control] { (void)t.View().Text(control); }, control, "Text");
             }});
    }
    for (const Control field : ControlsWhere(IsItemNumberField)) {
        cases.push_back({std::string("ChangeEventOnlyForADifferentText_") + ToString(field),
                         [field](ViewUnderTest& t, Failures& f) {
                             EditorView& view = t.View();
                             // Brings the field to a known text. Whether this raises an event
                             // depends on what stood there before, so the record is read only
                             // afterwards.
                             view.SetText(field, "1");
                             const std::vector<Control> before = t.EditChanges();
                             std::vector<Control> expected = before;
                             // Each step pairs a text with whether it differs from the one before.
                             // From "1", the steps raise nothing, an event for "2", nothing, an
                             // event for the empty text, nothing, and an event for "02", so
                             // expected grows by three.
                             const std::pair<const char*, bool> steps[] = {{"1", false}, {"2", true}, {"2", false},
                                                                           {"", true},   {"", false}, {"02", true}};
                             for (const auto& [text, raises] : steps) {
                                 view.SetText(field, text);
                                 if (raises)
                                     expected.push_back(field);
                                 // Comparing the whole record catches a missing event, a doubled
                                 // one and one reported for the wrong field.
                                 f.Equal(t.EditChanges(), expected,
                                         "the change events after SetText " + Failures::Show(std::string(text)));
                             }
                             f.Equal(t.ListEvents(), 0, "the count of list events");
                         }});
    }
    cases.push_back({"NoOtherTextRaisesAChangeEvent", [](ViewUnderTest& t, Failures& f) {
                         for (const Control control : ControlsWhere(ShowsText)) {
                             if (IsItemNumberField(control))
                                 continue;
                             // Two different texts in a row make sure that at least the second is
                             // a real change, whatever the control showed at first.
                             t.View().SetText(control, "1");
                             t.View().SetText(control, "2");
                             f.Equal(t.EditChanges(), std::vector<Control>{},
                                     std::string("the change events after setting texts into ") + ToString(control));
                         }
                     }});
}

inline void AddMisuseCases(std::vector<Case>& cases)
{
    cases.push_back({"SetTextIntoAListOrButtonThrowsNamingIt", [](ViewUnderTest& t, Failures& f) {
                         // This leaves the controls that show no text, where SetText has nothing
                         // to set and must throw instead of doing nothing.
                         for (const Control control : ControlsWhere([](Control c) { return !ShowsText(c); })) {
                             f.ThrowsNaming([&t, control] { t.View().SetText(control, "x"); }, control,
                                            std::string("SetText into ") + ToString(control));
                         }
                     }});
    cases.push_back({"TextOfAnythingButAnEditFieldThrowsNamingIt", [](ViewUnderTest& t, Failures& f) {
                         // Wider than the check in the text cases: lists and buttons are included,
                         // and captions are asked before any text was set.
                         for (const Control control : ControlsWhere([](Control c) { return !IsEditField(c); })) {
                             f.ThrowsNaming([&t, control] { (void)t.View().Text(control); }, control,
                                            std::string("Text of ") + ToString(control));
                         }
                     }});
    cases.push_back({"ListOperationsOnAnythingButAListThrowNamingIt", [](ViewUnderTest& t, Failures& f) {
                         using Operation = std::pair<const char*, std::function<void(EditorView&, Control)>>;
                         // Readers such as EntryCount and Selection are in the table as well as
                         // the operations that change a list, so a view may not answer them with 0
                         // or -1 for a control that is no list.
                         const Operation operations[] = {
                             {"ClearEntries", [](EditorView& v, Control c) { v.ClearEntries(c); }},
                             {"SetEntries", [](EditorView& v, Control c) { v.SetEntries(c, {"A"}); }},
                             {"SetKeyEntries",
                              [](EditorView& v, Control c) {
                                  // The vector type is spelled out because make_shared cannot
                                  // deduce an argument from a bare braced list.
                                  v.SetKeyEntries(c, std::make_shared<const Keys>(std::vector<std::string>{"A"}));
                              }},
                             {"AppendEntry", [](EditorView& v, Control c) { v.AppendEntry(c, "A"); }},
                             {"ReplaceEntry", [](EditorView& v, Control c) { v.ReplaceEntry(c, 0, "A"); }},
                             {"RemoveEntry", [](EditorView& v, Control c) { v.RemoveEntry(c, 0); }},
                             {"SwapEntries", [](EditorView& v, Control c) { v.SwapEntries(c, 0, 1); }},
                             {"EntryCount", [](EditorView& v, Control c) { (void)v.EntryCount(c); }},
                             {"Selection", [](EditorView& v, Control c) { (void)v.Selection(c); }},
                             {"Select", [](EditorView& v, Control c) { v.Select(c, 0); }},
                         };
                         for (const Control control : ControlsWhere([](Control c) { return !IsList(c); })) {
                             for (const auto& [name, operation] : operations) {
                                 // The init capture op = operation copies the function, since
                                 // C++17 does not let a lambda capture a structured binding by its
                                 // own name.
                                 f.ThrowsNaming([&t, control, op = operation] { op(t.View(), control); }, control,
                                                std::string(name) + " on " + ToString(control));
                             }
                         }
                     }});
}

inline void AddEnablingCases(std::vector<Case>& cases)
{
    cases.push_back({"SetEnabledReachesEachControlAlone", [](ViewUnderTest& t, Failures& f) {
                         for (int i = 0; i < kControlCount; ++i) {
                             const auto control = static_cast<Control>(i);
                             // Starting with off makes the following on a real change, whatever
                             // state the control had at first. Ending with off prepares the second
                             // half of the case.
                             for (const bool on : {false, true, false}) {
                                 t.View().SetEnabled(control, on);
                                 f.Equal(t.IsEnabled(control), on,
                                         std::string("the enabled state of ") + ToString(control) +
                                             " after SetEnabled " + Failures::Show(on));
                             }
                         }
                         // Each switch reached its own control only: all are off now, and one on leaves the rest off.
                         t.View().SetEnabled(Control::ApplyButton, true);
                         for (int i = 0; i < kControlCount; ++i) {
                             const auto control = static_cast<Control>(i);
                             // Only ApplyButton may be on. A view that switched a whole group with
                             // one call would show another control enabled here.
                             f.Equal(t.IsEnabled(control), control == Control::ApplyButton,
                                     std::string("the enabled state of ") + ToString(control) +
                                         " with only ApplyButton enabled");
                         }
                     }});
}

} // namespace detail

// Every case of the contract, each named for what it shows (and the control it is about).
[[nodiscard]] inline std::vector<Case> Cases()
{
    // Each call builds the list anew. Both test frameworks use the names as test names, so a new
    // case needs a name of its own made of letters, digits and underscores.
    std::vector<Case> cases;
    detail::AddListCases(cases);
    detail::AddTextCases(cases);
    detail::AddMisuseCases(cases);
    detail::AddEnablingCases(cases);
    return cases;
}

} // namespace qm::contract
