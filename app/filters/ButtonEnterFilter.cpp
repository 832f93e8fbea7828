/*
 * Turns an Enter key press on a watched, enabled button into click() and passes other events on.
 */
#include "filters/ButtonEnterFilter.h"

#include <QKeyEvent>
#include <QPushButton>

namespace qm {

void ButtonEnterFilter::installOn(QPushButton* button)
{
    button->installEventFilter(this);
}

bool ButtonEnterFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so it must not count as a modifier; Ctrl+Enter
    // still passes through.
    const Qt::KeyboardModifiers others = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!enter || others != Qt::NoModifier || button == nullptr || !button->isEnabled())
        return QObject::eventFilter(watched, event);
    // Repeats are swallowed without a click.
    if (!key->isAutoRepeat())
        button->click();
    return true;
}

} // namespace qm
