#pragma once
// One list control of the window as the editor operations fill and read it:
// entries are Windows-1252 byte strings, rows count from 0 and -1 means no
// selection. Nothing done through it raises a click or change signal of the
// list. ListBoxEntries and DropDownEntries implement it for the two kinds of
// list the window has.

#include <string>
#include <vector>

class EntryList {
public:
    EntryList() = default;
    virtual ~EntryList() = default;
    EntryList(const EntryList&) = delete;
    EntryList& operator=(const EntryList&) = delete;

    virtual void clear() = 0;
    // Replaces all entries in one batch; no selection afterwards.
    virtual void setEntries(const std::vector<std::string>& entries) = 0;
    virtual void append(const std::string& entry) = 0;
    // Keeps the selection at the same row. A row outside the list does nothing.
    virtual void replace(int row, const std::string& entry) = 0;
    // The rows after it move up, the selection with them; removing the selected row leaves none.
    virtual void remove(int row) = 0;
    // The selection moves with the selected entry. Rows outside the list do nothing.
    virtual void swap(int a, int b) = 0;
    [[nodiscard]] virtual int count() const = 0;
    [[nodiscard]] virtual int selection() const = 0;
    // -1, or a row outside the list, leaves no selection.
    virtual void select(int row) = 0;
};
