#pragma once
// The rows of Find Text: one entry of the key index per row, in the order
// found, shown as "KEY" padded to 8 characters, 3 spaces and the entry's
// text, for a fixed-pitch font that lines the texts up. A row's text is made
// only when the list draws the row, so a million rows cost their positions.

#include <QAbstractListModel>

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class EditorState;

class FoundTextModel : public QAbstractListModel {
    Q_OBJECT

public:
    // state gives the keys and texts of the entries; it is only read.
    explicit FoundTextModel(EditorState& state, QObject* parent = nullptr);

    // Shows these entries (positions in the key index) from now on.
    void setEntries(std::vector<std::uint32_t> entries);
    // The entry of row, or -1 for a row the list does not have.
    [[nodiscard]] std::int64_t entry(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The text of the row of a key named name (Windows-1252) whose text is text.
    [[nodiscard]] static QString rowText(const std::string& name, const std::string& text);

private:
    EditorState& state_;
    std::vector<std::uint32_t> entries_;
};

} // namespace qm
