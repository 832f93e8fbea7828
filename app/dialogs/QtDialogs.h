/*
 * Each call blocks until its window is closed and then returns the answer. The message and
 * question windows leave nothing behind, but the file dialogs keep their last path and filter in
 * this object, so one instance has to serve all calls for choices to be remembered.
 */
#pragma once
// The real modal windows: QMessageBox for messages, questions and errors,
// QFileDialog for the three file dialogs, InputBoxDialog for the input box.

#include "dialogs/Dialogs.h"
#include "dialogs/RememberingFileDialog.h"

namespace qm {

class QtDialogs : public Dialogs {
public:
    // Gives each file dialog its title, filters and first file name.
    QtDialogs();

    [[nodiscard]] bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override;
    void showMessage(QWidget* parent, const QString& text) override;
    void showError(QWidget* parent, const QString& text) override;
    [[nodiscard]] std::optional<QString> chooseExecutable(QWidget* parent) override;
    [[nodiscard]] std::optional<QString> chooseExportFile(QWidget* parent) override;
    // A non-empty preset overrides the path remembered from the last choice.
    [[nodiscard]] std::optional<QString> chooseTextFile(QWidget* parent, const QString& preset) override;
    // The folder is that of the file being worked on; a different folder from last time moves the
    // dialog there.
    [[nodiscard]] std::optional<QString> chooseOriginal(QWidget* parent, const QString& folder) override;
    [[nodiscard]] std::optional<QString> chooseExportPatch(QWidget* parent, const QString& folder) override;
    // Returns defaultAnswer on Cancel.
    [[nodiscard]] QString inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                                   const QString& defaultAnswer) override;
    [[nodiscard]] bool askYesNoDefaultNo(QWidget* parent, const QString& caption, const QString& text) override;
    [[nodiscard]] SaveChangesAnswer askSaveChanges(QWidget* parent, const QString& text) override;
    [[nodiscard]] std::optional<QString> choosePatchFile(QWidget* parent, const QString& folder) override;
    [[nodiscard]] bool askApplyPatch(QWidget* parent, const QString& summary, const QStringList& lines) override;
    void showPatchConflicts(QWidget* parent, const QString& summary, const QStringList& lines) override;

    // The dialogs themselves, for a look at their setup.
    [[nodiscard]] RememberingFileDialog& open() { return open_; }
    // These accessors return the members themselves, not copies: a setPresetPath() through one
    // changes what the next showing offers. The references are valid as long as this object lives.
    [[nodiscard]] RememberingFileDialog& save() { return save_; }
    [[nodiscard]] RememberingFileDialog& open2() { return open2_; }
    [[nodiscard]] RememberingFileDialog& patch() { return patch_; }
    [[nodiscard]] RememberingFileDialog& original() { return original_; }
    [[nodiscard]] RememberingFileDialog& exportPatch() { return exportPatch_; }

private:
    // Separate objects, so that choosing a file for one purpose does not change the name, folder
    // or filter kept for another.
    RememberingFileDialog open_;
    RememberingFileDialog save_;
    RememberingFileDialog open2_;
    RememberingFileDialog patch_;
    RememberingFileDialog original_;
    RememberingFileDialog exportPatch_;
};

} // namespace qm
