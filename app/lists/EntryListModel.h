#pragma once
// The entries of a drop-down list as Windows-1252 byte strings, turned into
// display text only when the list asks for a row. The two key lists hold one
// entry per key of the language file (100k and more): with this model both
// can show the same entries from one copy, where Qt's own item model would
// build an item object per entry for each list.

#include <QAbstractListModel>

#include <string>
#include <vector>

namespace qm {

class EntryListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit EntryListModel(std::vector<std::string> entries, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    [[nodiscard]] const std::vector<std::string>& entries() const { return entries_; }

    // Each keeps the other rows where they are and tells the attached lists.
    void append(const std::string& entry);
    void replace(int row, const std::string& entry);
    void remove(int row);
    void swap(int a, int b);

private:
    [[nodiscard]] bool hasRow(int row) const;

    std::vector<std::string> entries_;
};

} // namespace qm
