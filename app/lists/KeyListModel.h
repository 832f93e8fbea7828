#pragma once
// The entries of a key list: the names of the keys of the loaded key index,
// read from the index itself (KeyNames) when the list asks for a row. The
// two key lists show one model of this kind between them, and neither holds
// a copy of a single name.

#include <QAbstractListModel>

#include <array>
#include <memory>

namespace qm {

class KeyNames;

class KeyListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // Holds keys, which never change, for as long as the model lives; keys is not null.
    explicit KeyListModel(std::shared_ptr<const KeyNames> keys, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    [[nodiscard]] const KeyNames& keys() const { return *keys_; }

    struct Widest {
        int row = -1; // -1 without rows
        qreal width = 0;
    };
    // The row whose name is widest as the sum of the advances of its
    // characters, advance giving that of each Windows-1252 byte, and that
    // sum. One pass over the key index, no text made.
    [[nodiscard]] Widest widestRow(const std::array<qreal, 256>& advance) const;

private:
    std::shared_ptr<const KeyNames> keys_;
};

} // namespace qm
