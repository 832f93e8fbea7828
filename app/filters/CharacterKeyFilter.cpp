/*
 * Emits characterKey for a qualifying key press, then lets the event go on to the field.
 */
#include "filters/CharacterKeyFilter.h"

#include <QKeyEvent>

namespace qm {

bool CharacterKeyFilter::DeliversCharacter(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    // Tab carries a text of its own, so the test below would count it.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false;
    default:
        break;
    }
    const QString text = event.text();
    // Arrow and modifier keys have no text; 0x7f is the delete character.
    return !text.isEmpty() && text != QStringLiteral("\x7f");
}

bool CharacterKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && DeliversCharacter(*static_cast<QKeyEvent*>(event)))
        Q_EMIT characterKey(watched);
    return QObject::eventFilter(watched, event);
}

} // namespace qm
