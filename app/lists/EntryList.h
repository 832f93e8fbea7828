#pragma once
// One list control of the window as the editor operations fill and read it:
// entries are Windows-1252 byte strings, rows count from 0 and -1 means no
// selection. Nothing done through it raises a click or change signal of the
// list. ListBoxEntries and DropDownEntries implement it for the two kinds of
// list the window has; how the selection follows a removal or a swap is
// settled here for both.

#include <memory>
#include <string>
#include <vector>

namespace qm {

class KeyNames;

class EntryList {
public:
    EntryList() = default;
    virtual ~EntryList() = default;
    EntryList(const EntryList&) = delete;
    EntryList& operator=(const EntryList&) = delete;

    virtual void clear() = 0;
    // Replaces all entries in one batch; no selection afterwards.
    virtual void setEntries(const std::vector<std::string>& entries) = 0;
    // The names of keys as the entries, as setEntries with them would show
    // them. Here a copy of the names; a list may instead hold keys (which
    // never change) and read them from there until its entries are next set.
    virtual void setKeys(const std::shared_ptr<const KeyNames>& keys);
    virtual void append(const std::string& entry) = 0;
    // Keeps the selection at the same row. A row outside the list does nothing.
    virtual void replace(int row, const std::string& entry) = 0;
    // The rows after it move up, the selection with them; removing the selected row leaves none.
    void remove(int row);
    // The selection moves with the selected entry. Rows outside the list do nothing.
    void swap(int a, int b);
    [[nodiscard]] virtual int count() const = 0;
    [[nodiscard]] virtual int selection() const = 0;
    // -1, or a row outside the list, leaves no selection.
    virtual void select(int row) = 0;

protected:
    [[nodiscard]] bool hasRow(int row) const { return row >= 0 && row < count(); }
    // The entries alone, of rows inside the list; remove() and swap() then set the selection.
    virtual void removeRow(int row) = 0;
    virtual void swapRows(int a, int b) = 0;
};

} // namespace qm
