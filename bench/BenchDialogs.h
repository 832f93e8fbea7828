/*
 * Answers the window's dialogs at once, from fixed values or from the two paths a benchmark sets
 * before it triggers a command, so no run waits for a user.
 */
#pragma once
// Dialog answers for the window benchmarks: the open dialog always chooses
// the given executable; every other dialog is cancelled or answered No.

#include "dialogs/Dialogs.h"

#include <QString>

class BenchDialogs : public qm::Dialogs {
public:
    // Handed back even while empty, so the open dialog never counts as cancelled.
    QString executable;
    // While unset, choosing an original counts as cancelled.
    std::optional<QString> original;

    bool askYesNo(QWidget*, const QString&, const QString&) override { return false; }
    bool askYesNoDefaultNo(QWidget*, const QString&, const QString&) override { return false; }
    qm::SaveChangesAnswer askSaveChanges(QWidget*, const QString&) override { return qm::SaveChangesAnswer::Discard; }
    void showMessage(QWidget*, const QString&) override {}
    void showError(QWidget*, const QString& text) override { lastError = text; }
    std::optional<QString> chooseExecutable(QWidget*) override { return executable; }
    std::optional<QString> chooseExportFile(QWidget*) override { return std::nullopt; }
    std::optional<QString> chooseTextFile(QWidget*, const QString&) override { return std::nullopt; }
    std::optional<QString> choosePatchFile(QWidget*, const QString&) override { return std::nullopt; }
    bool askApplyPatch(QWidget*, const QString&, const QStringList&) override { return false; }
    void showPatchConflicts(QWidget*, const QString&, const QStringList&) override {}
    std::optional<QString> chooseOriginal(QWidget*, const QString&) override { return original; }
    std::optional<QString> chooseExportPatch(QWidget*, const QString&) override { return std::nullopt; }
    // Acts as a user who accepts the proposed text unedited.
    QString inputBox(QWidget*, const QString&, const QString&, const QString& defaultAnswer) override
    {
        return defaultAnswer;
    }

    // Holds the latest error only, since each one overwrites the last; ComparedWindow prints it
    // when its comparison fails.
    QString lastError;
};
