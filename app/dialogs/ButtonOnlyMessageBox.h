#pragma once
// A message box that only its buttons answer: Escape and the title bar's
// close button (Alt+F4 too) leave it open. For a question without a safe
// answer, such as Yes/No, where Qt would take Escape or a close as No.

#include <QMessageBox>

namespace qm {

class ButtonOnlyMessageBox : public QMessageBox {
    Q_OBJECT
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace qm
