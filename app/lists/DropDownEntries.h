#pragma once
// The entries of a drop-down list (the two key lists, the function list and
// the alignment list): an EntryListModel from the window's EntryModelPool,
// which lets lists with the same entries share one model.

#include "lists/EntryList.h"
class QComboBox;

namespace qm {

class EntryModelPool;

class DropDownEntries final : public EntryList {
public:
    // Adds combo to the lists whose models pool manages.
    DropDownEntries(QComboBox* combo, EntryModelPool& pool);

    void clear() override;
    void setEntries(const std::vector<std::string>& entries) override;
    // The names read from keys itself, in a model the other key list shares.
    void setKeys(const std::shared_ptr<const KeyNames>& keys) override;
    void append(const std::string& entry) override;
    void replace(int row, const std::string& entry) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] int selection() const override;
    void select(int row) override;

private:
    void removeRow(int row) override;
    void swapRows(int a, int b) override;

    QComboBox* combo_; // a control of the window
    EntryModelPool& pool_;
};

} // namespace qm
