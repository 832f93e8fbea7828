#pragma once
// The window of a menu patch checked against the executable: a sentence
// that sums it up above the patch's lines (one per field, in a list that
// scrolls, since a patch may change every field of the table), and either
// the question whether to write it (Yes and No, No the default and what
// Escape and the close button give) or OK alone.

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;

namespace qm {

class PatchCheckDialog : public QDialog {
    Q_OBJECT
public:
    enum class Buttons { YesNo, Ok };

    PatchCheckDialog(QWidget* parent, const QString& summary, const QStringList& lines, Buttons buttons);

private:
    QLabel* summary_ = nullptr;
    QPlainTextEdit* lines_ = nullptr;
};

} // namespace qm
