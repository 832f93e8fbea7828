#pragma once
// Makes the main menu's shortcuts win over the focused control, wherever the
// focus is in the window:
// - An edit field claims keys such as Ctrl+X (Cut) before the shortcut is
//   looked at, so Ctrl+X would cut instead of ending the program. The filter
//   refuses the control's claim for every key that a menu command uses, and
//   the command runs.
// - While a drop-down list is open, its list has the keyboard and the
//   window's shortcuts do not apply. The filter closes the list and runs the
//   command itself.
// - Except Undo and Redo while the focused edit field can undo or redo its
//   own typing: there the keys act on the field, as in any editor.
// In another window of the editor that the filter is installed on, only the
// commands that window shares (its own actions) win; the fields there keep
// every other key (Ctrl+X cuts in Find Text).

#include <QObject>

class QAction;
class QKeySequence;
class QMenuBar;

namespace qm {

class MenuShortcutFilter : public QObject {
    Q_OBJECT
public:
    MenuShortcutFilter(QMenuBar* menuBar, QObject* parent);

    // Installs the filter on every child of window that can take the focus,
    // and on the lists that the drop-down lists open.
    void installOn(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The enabled menu command with exactly these keys as one of its
    // shortcuts that works in the window of watched, or null.
    [[nodiscard]] QAction* commandFor(const QKeySequence& keys, const QObject* watched) const;

    QMenuBar* menuBar_;
};

} // namespace qm
