#include "dialogs/ButtonOnlyMessageBox.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace qm {

void ButtonOnlyMessageBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void ButtonOnlyMessageBox::closeEvent(QCloseEvent* event)
{
    // A button that was pressed closes the box without a close event; any
    // close that comes here has no answer.
    if (clickedButton() == nullptr) {
        event->ignore();
        return;
    }
    QMessageBox::closeEvent(event);
}

} // namespace qm
