#pragma once
// The input box: a caption, a prompt of one or more lines, one edit field
// holding the default answer (preselected, at most 255 characters) and the
// buttons OK (the default button) and Cancel.

#include <QDialog>

class QLabel;
class QLineEdit;

namespace qm {

class InputBoxDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxAnswerLength = 255;

    InputBoxDialog(QWidget* parent, const QString& caption, const QString& prompt, const QString& defaultAnswer);

    [[nodiscard]] QString answer() const;

private:
    QLabel* prompt_ = nullptr;
    QLineEdit* edit_ = nullptr;
};

} // namespace qm
