#pragma once
// The list models of the window's drop-down lists, owned here alone (they
// have no Qt parent). The two key lists show the names of the loaded key
// index from one model that reads them from the index itself; lists given
// the same entries one after the other also share a model. A change to the
// entries of a list whose model another list shows, or that reads the key
// index, first gives that list a copy of its own, and a model that no list
// shows any more is deleted at once.
//
// A list that still shows one of these models when the pool goes falls back
// to Qt's empty model; the window's lists go with the window right after.

#include <memory>
#include <string>
#include <vector>
class QAbstractItemModel;
class QComboBox;

namespace qm {

class EntryListModel;
class KeyNames;

class EntryModelPool {
public:
    EntryModelPool();
    ~EntryModelPool();
    EntryModelPool(const EntryModelPool&) = delete;
    EntryModelPool& operator=(const EntryModelPool&) = delete;

    // A list whose model the pool manages; the sharing counts the lists added here.
    void addList(QComboBox* combo);
    // Shows entries in combo with no selection.
    void show(QComboBox* combo, const std::vector<std::string>& entries);
    // Shows the names of keys in combo with no selection, from a model that
    // holds keys for as long as a list shows it.
    void showKeys(QComboBox* combo, std::shared_ptr<const KeyNames> keys);
    // The model combo shows, which from now on no other list shows; the
    // combo's entries and selection stay as they are.
    [[nodiscard]] EntryListModel& ownModel(QComboBox* combo);

private:
    [[nodiscard]] int listsShowing(const QAbstractItemModel* model) const;
    // Shows model in combo with the given selection (-1: none) and deletes
    // the models no list shows any more.
    void attach(QComboBox* combo, QAbstractItemModel* model, int selection);

    std::vector<QComboBox*> lists_; // controls of the window
    std::vector<std::unique_ptr<QAbstractItemModel>> models_;
};

} // namespace qm
