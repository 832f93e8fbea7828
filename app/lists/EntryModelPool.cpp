#include "lists/EntryModelPool.h"

#include "Windows1252QString.h"
#include "lists/EntryListModel.h"
#include "lists/KeyListModel.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace qm {

EntryModelPool::EntryModelPool() = default;
EntryModelPool::~EntryModelPool() = default;

void EntryModelPool::addList(QComboBox* combo)
{
    lists_.push_back(combo);
}

int EntryModelPool::listsShowing(const QAbstractItemModel* model) const
{
    return static_cast<int>(
        std::count_if(lists_.begin(), lists_.end(), [model](const QComboBox* c) { return c->model() == model; }));
}

void EntryModelPool::attach(QComboBox* combo, QAbstractItemModel* model, int selection)
{
    {
        const QSignalBlocker blocker(combo);
        combo->setModel(model); // selects the first entry on its own
        combo->setCurrentIndex(selection >= 0 && selection < combo->count() ? selection : -1);
    }
    models_.erase(
        std::remove_if(models_.begin(), models_.end(),
                       [this](const std::unique_ptr<QAbstractItemModel>& m) { return listsShowing(m.get()) == 0; }),
        models_.end());
}

void EntryModelPool::show(QComboBox* combo, const std::vector<std::string>& entries)
{
    auto shared =
        std::find_if(models_.begin(), models_.end(), [&entries](const std::unique_ptr<QAbstractItemModel>& m) {
            const auto* list = qobject_cast<const EntryListModel*>(m.get());
            return list != nullptr && list->entries() == entries;
        });
    QAbstractItemModel* model = nullptr;
    if (shared != models_.end()) {
        model = shared->get();
    } else {
        model = models_.emplace_back(std::make_unique<EntryListModel>(entries)).get();
    }
    attach(combo, model, -1);
}

void EntryModelPool::showKeys(QComboBox* combo, std::shared_ptr<const KeyNames> keys)
{
    auto shared = std::find_if(models_.begin(), models_.end(), [&keys](const std::unique_ptr<QAbstractItemModel>& m) {
        const auto* list = qobject_cast<const KeyListModel*>(m.get());
        return list != nullptr && &list->keys() == keys.get();
    });
    QAbstractItemModel* model = nullptr;
    if (shared != models_.end()) {
        model = shared->get();
    } else {
        model = models_.emplace_back(std::make_unique<KeyListModel>(std::move(keys))).get();
    }
    attach(combo, model, -1);
}

EntryListModel& EntryModelPool::ownModel(QComboBox* combo)
{
    auto* model = qobject_cast<EntryListModel*>(combo->model());
    if (model != nullptr && listsShowing(model) == 1)
        return *model;
    // Shared, the key index's names, or still the list's first model (the
    // entries the window put in at its start): a copy of the entries it shows.
    std::vector<std::string> entries;
    if (model != nullptr) {
        entries = model->entries();
    } else {
        entries.reserve(static_cast<std::size_t>(combo->count()));
        for (int i = 0; i < combo->count(); ++i)
            entries.push_back(qm::ToWindows1252(combo->itemText(i)));
    }
    auto* own =
        static_cast<EntryListModel*>(models_.emplace_back(std::make_unique<EntryListModel>(std::move(entries))).get());
    attach(combo, own, combo->currentIndex());
    return *own;
}

} // namespace qm
