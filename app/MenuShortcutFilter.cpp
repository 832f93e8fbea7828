/*
 * Decides, for each key the focused control could claim, whether a menu command gets it instead.
 * Qt first offers such a key as a ShortcutOverride event, and the filter answers it in the
 * control's place.
 */
#include "MenuShortcutFilter.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

MenuShortcutFilter::MenuShortcutFilter(QMenuBar* menuBar, QObject* parent) : QObject(parent), menuBar_(menuBar) {}

void MenuShortcutFilter::installOn(QWidget* window)
{
    // The search covers nested children but only those that exist now, so this has to run after
    // the window's controls are built.
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->focusPolicy() != Qt::NoFocus && child != menuBar_)
            child->installEventFilter(this);
    }
}

bool MenuShortcutFilter::isMenuShortcut(const QKeySequence& keys) const
{
    const QList<QMenu*> menus = menuBar_->findChildren<QMenu*>();
    for (const QMenu* menu : menus) {
        const QList<QAction*> actions = menu->actions();
        for (const QAction* action : actions) {
            // Looked up afresh for each key, so a command that is disabled leaves its key to the
            // control from then on.
            if (!action->shortcut().isEmpty() && action->isEnabled() && action->shortcut().matches(keys) == QKeySequence::ExactMatch)
                return true;
        }
    }
    return false;
}

bool MenuShortcutFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isMenuShortcut(QKeySequence(key->keyCombination()))) {
            // Both steps are needed: an ignored event lets Qt go on to the shortcut, and returning
            // true keeps the control from seeing the event and accepting it.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
