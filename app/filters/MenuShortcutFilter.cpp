/*
 * Steers the keys of focused controls to the menu's commands at two points. Before a key press, Qt
 * sends ShortcutOverride to ask whether the control wants the key; refusing it there lets Qt's
 * normal shortcut handling run the command. An open drop-down list gets no such handling, so its
 * KeyPress is answered by running the command here. Both paths find the command through
 * commandFor().
 */
#include "filters/MenuShortcutFilter.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace qm {

MenuShortcutFilter::MenuShortcutFilter(QMenuBar* menuBar, QObject* parent) : QObject(parent), menuBar_(menuBar) {}

// Reaches only the children that exist at the call, so it belongs after the window's controls are
// built.
void MenuShortcutFilter::installOn(QWidget* window)
{
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->focusPolicy() != Qt::NoFocus && child != menuBar_)
            child->installEventFilter(this);
    }
    // A list that the first loop already reached is no problem: installing the same filter again
    // only moves it to the front.
    for (QComboBox* combo : window->findChildren<QComboBox*>())
        combo->view()->installEventFilter(this);
}

QAction* MenuShortcutFilter::commandFor(const QKeySequence& keys, const QObject* watched) const
{
    const auto* widget = qobject_cast<const QWidget*>(watched);
    const QWidget* window = widget != nullptr ? widget->window() : nullptr;
    // The list of an open drop-down list is a popup of the window it drops from.
    while (window != nullptr && window->windowType() == Qt::Popup && window->parentWidget() != nullptr)
        window = window->parentWidget()->window();
    if (window == nullptr)
        return nullptr;
    // The main window accepts every enabled command; another window accepts just those in its own
    // actions(). Ctrl+X in a window that does not share that command finds null here, and the
    // field cuts.
    const bool mainWindow = window == menuBar_->window();
    // The search is recursive, so submenus are included; the first match wins.
    const QList<QMenu*> menus = menuBar_->findChildren<QMenu*>();
    for (const QMenu* menu : menus) {
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions) {
            if (!action->isEnabled() || (!mainWindow && !window->actions().contains(action)))
                continue;
            const QList<QKeySequence> shortcuts = action->shortcuts();
            for (const QKeySequence& shortcut : shortcuts) {
                // An exact match is required: a shortcut of two key strokes does not run on the
                // first.
                if (!shortcut.isEmpty() && shortcut.matches(keys) == QKeySequence::ExactMatch)
                    return action;
            }
        }
    }
    return nullptr;
}

namespace {

// The drop-down list whose open list is widget, or null.
[[nodiscard]] QComboBox* DropDownOpenWith(QObject* widget)
{
    auto* list = qobject_cast<QAbstractItemView*>(widget);
    if (list == nullptr || !list->isVisible())
        return nullptr;
    for (QObject* parent = list->parent(); parent != nullptr; parent = parent->parent()) {
        // The nearest combo box decides; a view inside it that is not its drop-down list gives
        // null.
        if (auto* combo = qobject_cast<QComboBox*>(parent))
            return combo->view() == list ? combo : nullptr;
    }
    return nullptr;
}

// The focused edit field widget undoes or redoes its own typing with these keys.
[[nodiscard]] bool FieldTakesUndoKeys(QObject* widget, const QKeyEvent& key)
{
    const auto* field = qobject_cast<QLineEdit*>(widget);
    if (field == nullptr || field->isReadOnly())
        return false;
    // With nothing left to undo, the field gives up the key and Ctrl+Z goes to the menu.
    return (key.matches(QKeySequence::Undo) && field->isUndoAvailable()) ||
           (key.matches(QKeySequence::Redo) && field->isRedoAvailable());
}

} // namespace

bool MenuShortcutFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (FieldTakesUndoKeys(watched, *key))
            return QObject::eventFilter(watched, event);
        if (commandFor(QKeySequence(key->keyCombination()), watched) != nullptr) {
            // An accepted override would mean that the control claims the key. Ignoring it and
            // returning true keeps the control from seeing the question at all.
            event->ignore();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Restricted to open lists, since elsewhere the shortcut itself triggers the command.
        QComboBox* dropDown = DropDownOpenWith(watched);
        QAction* command = dropDown != nullptr ? commandFor(QKeySequence(key->keyCombination()), watched) : nullptr;
        if (command != nullptr) {
            // Closed first, so that a window opened by the command does not compete with the popup
            // for input.
            dropDown->hidePopup();
            command->trigger();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qm
