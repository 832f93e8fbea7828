/*
 * Builds a modal window from a summary, a list of lines and a row of buttons, all in the
 * constructor. Yes and OK are wired to accept() and No to reject(), so the caller gets the answer
 * from the result of exec().
 */
#include "dialogs/PatchCheckDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

PatchCheckDialog::PatchCheckDialog(QWidget* parent, const QString& summary, const QStringList& lines, Buttons buttons)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PatchCheck"));
    setWindowTitle(QStringLiteral("Apply Patch"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowModality(Qt::ApplicationModal);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    // Keeps Qt from guessing at rich text: a summary holding "<b>" shows those characters.
    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);
    summary_->setText(summary);

    lines_ = new QPlainTextEdit(this);
    lines_->setObjectName(QStringLiteral("lines"));
    lines_->setReadOnly(true);
    lines_->setLineWrapMode(QPlainTextEdit::NoWrap);
    lines_->setPlainText(lines.join(QLatin1Char('\n')));
    lines_->setMinimumSize(560, 220);
    // With no lines the list is hidden, and the layout gives a hidden widget no room.
    lines_->setVisible(!lines.isEmpty());

    auto* box = new QDialogButtonBox(this);
    if (buttons == Buttons::YesNo) {
        QPushButton* yes = box->addButton(QDialogButtonBox::Yes);
        QPushButton* no = box->addButton(QDialogButtonBox::No);
        // Otherwise Yes would become the default on taking the focus; this way Enter still presses
        // No after tabbing to Yes.
        yes->setAutoDefault(false);
        no->setDefault(true);
        no->setFocus();
        connect(yes, &QPushButton::clicked, this, &QDialog::accept);
        connect(no, &QPushButton::clicked, this, &QDialog::reject);
    } else {
        QPushButton* ok = box->addButton(QDialogButtonBox::Ok);
        ok->setDefault(true);
        ok->setFocus();
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    // The stretch of 1 gives added window height to the list.
    layout->addWidget(lines_, 1);
    layout->addWidget(box);
}

} // namespace qm
