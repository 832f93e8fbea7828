#pragma once
// The Changes window: a window of its own beside the main window that lists
// every field that differs from the original, grouped by menu, the unsaved
// edits of the menu on screen marked as such. It shows the report the main
// window hands it after each command and changes nothing itself: a
// double-click and the Revert button are passed on as signals.

#include "editor/ChangeList.h"

#include <QWidget>

#include <vector>

class QLabel;
class QModelIndex;
class QPushButton;
class QTreeView;

namespace qm {

class ChangesWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChangesWindow(QWidget* parent);

    // Shows report; nothing is rebuilt when it is what is shown already.
    // The selection and the menus folded by the user stay.
    void showReport(const ChangeReport& report);

    // Selects the first line of the item of slot in menu (slot -1: of the
    // menu's header) and shows it; the selection stays when there is none.
    void selectChange(int menu, int slot);

    // The fields of the selected lines; a menu's line stands for all of its lines.
    [[nodiscard]] std::vector<FieldChange> selectedChanges() const;
    [[nodiscard]] QTreeView* list() const { return list_; }
    [[nodiscard]] QString status() const;

    // Puts the window beside window, on the side with more room.
    void placeBeside(const QWidget* window);

signals:
    // A line was double-clicked: its menu and item slot (-1 for a menu's line or a header field).
    void lineActivated(int menu, int slot);
    void revertClicked();

private:
    void activate(const QModelIndex& index);
    void updateRevert();

    QLabel* status_ = nullptr;
    QTreeView* list_ = nullptr;
    class ChangesModel* model_ = nullptr; // a child
    QPushButton* revert_ = nullptr;
    ChangeReport shown_;
    bool anyShown_ = false;
};

} // namespace qm
