#pragma once
// The modal windows of the editor: message, question and error boxes, the
// three file dialogs and the input box. The window reaches them only through
// this interface, so the tests can answer them from a script.
//
// Texts may hold CR LF line breaks; they are shown as line breaks.

#include "editor/SaveChangesAnswer.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace qm {

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The Yes/No question box with the question icon; true for Yes. Only
    // Yes or No answers it: Escape and the close button do nothing.
    [[nodiscard]] virtual bool askYesNo(QWidget* parent, const QString& caption, const QString& text) = 0;
    // The message window: caption "Quillmark", no icon, one OK button that
    // Enter and Escape both press.
    virtual void showMessage(QWidget* parent, const QString& text) = 0;
    // The standard error report: caption "Quillmark", error icon, OK.
    virtual void showError(QWidget* parent, const QString& text) = 0;

    // The file dialogs: the chosen file's full path, or nullopt on Cancel.
    // Each remembers its last choice (path and filter) after OK only.
    [[nodiscard]] virtual std::optional<QString> chooseExecutable(QWidget* parent) = 0;
    [[nodiscard]] virtual std::optional<QString> chooseExportFile(QWidget* parent) = 0;
    // preset, when not empty, becomes the dialog's preset file name.
    [[nodiscard]] virtual std::optional<QString> chooseTextFile(QWidget* parent, const QString& preset) = 0;

    // The dialogs of files that go with the open executable open in folder,
    // its folder, unless the last choice was made for the same folder: then
    // where that choice was made.
    // The open dialog for a menu patch (*.qmpatch).
    [[nodiscard]] virtual std::optional<QString> choosePatchFile(QWidget* parent, const QString& folder) = 0;
    // The window of a menu patch checked against the executable: summary
    // above its lines in a list that scrolls. askApplyPatch asks with Yes and
    // No, No being the default and what Escape and the close button give;
    // true for Yes. showPatchConflicts has OK alone.
    [[nodiscard]] virtual bool askApplyPatch(QWidget* parent, const QString& summary, const QStringList& lines) = 0;
    virtual void showPatchConflicts(QWidget* parent, const QString& summary, const QStringList& lines) = 0;
    // The original to compare the open executable with: an open dialog.
    [[nodiscard]] virtual std::optional<QString> chooseOriginal(QWidget* parent, const QString& folder) = 0;
    // The menu patch file to write: a save dialog for *.qmpatch.
    [[nodiscard]] virtual std::optional<QString> chooseExportPatch(QWidget* parent, const QString& folder) = 0;

    // The input box: OK gives the field's text, Cancel gives defaultAnswer.
    [[nodiscard]] virtual QString inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                                           const QString& defaultAnswer) = 0;

    // A Yes/No question whose Yes is risky: warning icon, No is the default
    // button and what Escape and closing the box give; true for Yes.
    [[nodiscard]] virtual bool askYesNoDefaultNo(QWidget* parent, const QString& caption, const QString& text) = 0;

    // Whether to save changes before they would be dropped: caption
    // "Quillmark", question icon, Save (Alt+S), Discard (Alt+D) and Cancel;
    // Cancel is the default button and what Escape and closing the box give.
    [[nodiscard]] virtual SaveChangesAnswer askSaveChanges(QWidget* parent, const QString& text) = 0;
};

} // namespace qm
