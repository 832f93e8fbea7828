#pragma once
// The message, question and error boxes of the editor.
//
// Texts may hold CR LF line breaks; they are shown as line breaks.

#include "editor/SaveChangesAnswer.h"

#include <QString>

class QWidget;

namespace qm {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // The Yes/No question box with the question icon; true for Yes. Only
    // Yes or No answers it: Escape and the close button do nothing.
    [[nodiscard]] virtual bool askYesNo(QWidget* parent, const QString& caption, const QString& text) = 0;
    // The message window: caption "Quillmark", no icon, one OK button that
    // Enter and Escape both press.
    virtual void showMessage(QWidget* parent, const QString& text) = 0;
    // The standard error report: caption "Quillmark", error icon, OK.
    virtual void showError(QWidget* parent, const QString& text) = 0;
    // A Yes/No question whose Yes is risky: warning icon, No is the default
    // button and what Escape and closing the box give; true for Yes.
    [[nodiscard]] virtual bool askYesNoDefaultNo(QWidget* parent, const QString& caption, const QString& text) = 0;
    // Whether to save changes before they would be dropped: caption
    // "Quillmark", question icon, Save (Alt+S), Discard (Alt+D) and Cancel;
    // Cancel is the default button and what Escape and closing the box give.
    [[nodiscard]] virtual SaveChangesAnswer askSaveChanges(QWidget* parent, const QString& text) = 0;
};

} // namespace qm
