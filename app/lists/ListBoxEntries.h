#pragma once
// The entries of a list box (the menu list and the item list): one item per
// entry in the list box itself.

#include "lists/EntryList.h"

namespace qm {

class ListBox;

class ListBoxEntries final : public EntryList {
public:
    explicit ListBoxEntries(ListBox* box) : box_(box) {}

    void clear() override;
    void setEntries(const std::vector<std::string>& entries) override;
    void append(const std::string& entry) override;
    void replace(int row, const std::string& entry) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] int selection() const override;
    void select(int row) override;

private:
    void removeRow(int row) override;
    void swapRows(int a, int b) override;

    ListBox* box_; // a control of the window
};

} // namespace qm
