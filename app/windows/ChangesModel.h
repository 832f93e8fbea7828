#pragma once
// The lines of the Changes window as a two-level item model: a row for
// each changed menu, and under it a row for each of its field lines. The
// texts are made when the view asks for them, so a new report costs only
// a reset, however many lines it has.

#include "editor/ChangeList.h"

#include <QAbstractItemModel>

namespace qm {

class ChangesModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The menu of a row, and the field's index in RecordFields() (-1 for a menu's row).
    static constexpr int kMenuRole = Qt::UserRole;
    static constexpr int kFieldRole = Qt::UserRole + 1;

    using QAbstractItemModel::QAbstractItemModel;

    // The menus and lines of report, in a reset.
    void setMenus(std::vector<ChangedMenu> menus);
    [[nodiscard]] const std::vector<ChangedMenu>& menus() const { return menus_; }

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex& child) const override;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<ChangedMenu> menus_;
};

} // namespace qm
