#pragma once
// Makes the main menu's shortcuts win over the focused control: an edit
// field claims keys such as Ctrl+X (Cut) before the shortcut is looked at,
// so Ctrl+X would cut instead of ending the program. Installed on the
// window's controls, this filter refuses the control's claim for every key
// that a menu command uses, and the command runs.

#include <QObject>

class QMenuBar;

class MenuShortcutFilter : public QObject {
    Q_OBJECT
public:
    MenuShortcutFilter(QMenuBar* menuBar, QObject* parent);

    // Installs the filter on every child of window that can take the focus.
    void installOn(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] bool isMenuShortcut(const QKeySequence& keys) const;

    QMenuBar* menuBar_;
};
