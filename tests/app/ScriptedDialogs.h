#pragma once
// Dialogs for the window tests: every modal window is recorded (what was
// asked, and whether the main window was already on screen) and answered
// from a script. Without a scripted answer a question gets No, a file dialog
// and the input box get Cancel.

#include "dialogs/Dialogs.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class ScriptedDialogs : public qm::Dialogs {
public:
    enum class Kind {
        YesNo,
        Message,
        Error,
        Executable,
        ExportFile,
        TextFile,
        Input,
        YesNoDefaultNo,
        PatchFile,
        ApplyPatch,
        PatchConflicts,
        SaveChanges,
        Original,
        ExportPatch
    };

    struct Call {
        Kind kind;
        QString caption;
        QString text;      // question, message, error or prompt; the preset for the GXT dialog; a patch's summary
        QStringList lines; // the lines of a patch window
        bool overShownWindow = false;
    };

    [[nodiscard]] bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override
    {
        record(Kind::YesNo, parent, caption, text);
        return !yesNo.empty() && takeFront(yesNo);
    }
    void showMessage(QWidget* parent, const QString& text) override
    {
        record(Kind::Message, parent, QStringLiteral("Quillmark"), text);
    }
    void showError(QWidget* parent, const QString& text) override
    {
        record(Kind::Error, parent, QStringLiteral("Quillmark"), text);
    }
    [[nodiscard]] std::optional<QString> chooseExecutable(QWidget* parent) override
    {
        record(Kind::Executable, parent, {}, {});
        return files.empty() ? std::nullopt : takeFront(files);
    }
    [[nodiscard]] std::optional<QString> chooseExportFile(QWidget* parent) override
    {
        record(Kind::ExportFile, parent, QStringLiteral("Save menu as text file..."), {});
        return files.empty() ? std::nullopt : takeFront(files);
    }
    [[nodiscard]] std::optional<QString> chooseTextFile(QWidget* parent, const QString& preset) override
    {
        record(Kind::TextFile, parent, QStringLiteral("Select .gxt file"), preset);
        return files.empty() ? std::nullopt : takeFront(files);
    }
    // The folder a dialog of a file that goes with the executable opens in is
    // recorded as the call's text.
    [[nodiscard]] std::optional<QString> chooseOriginal(QWidget* parent, const QString& folder) override
    {
        record(Kind::Original, parent, QStringLiteral("Compare with the original executable"), folder);
        return files.empty() ? std::nullopt : takeFront(files);
    }
    [[nodiscard]] std::optional<QString> chooseExportPatch(QWidget* parent, const QString& folder) override
    {
        record(Kind::ExportPatch, parent, QStringLiteral("Export changes as a menu patch"), folder);
        return files.empty() ? std::nullopt : takeFront(files);
    }
    [[nodiscard]] QString inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                                   const QString& defaultAnswer) override
    {
        record(Kind::Input, parent, caption, prompt);
        inputDefaults.push_back(defaultAnswer);
        if (inputs.empty())
            return defaultAnswer;
        return takeFront(inputs).value_or(defaultAnswer);
    }
    // Answered from yesNo as well.
    [[nodiscard]] bool askYesNoDefaultNo(QWidget* parent, const QString& caption, const QString& text) override
    {
        record(Kind::YesNoDefaultNo, parent, caption, text);
        return !yesNo.empty() && takeFront(yesNo);
    }

    // Answered from saveChanges; Discard without a scripted answer, so that
    // a test that leaves changes behind goes on as before the question.
    [[nodiscard]] qm::SaveChangesAnswer askSaveChanges(QWidget* parent, const QString& text) override
    {
        record(Kind::SaveChanges, parent, QStringLiteral("Quillmark"), text);
        return saveChanges.empty() ? qm::SaveChangesAnswer::Discard : takeFront(saveChanges);
    }
    [[nodiscard]] std::optional<QString> choosePatchFile(QWidget* parent, const QString& folder) override
    {
        record(Kind::PatchFile, parent, {}, folder);
        return files.empty() ? std::nullopt : takeFront(files);
    }
    // Answered from yesNo as well.
    [[nodiscard]] bool askApplyPatch(QWidget* parent, const QString& summary, const QStringList& lines) override
    {
        record(Kind::ApplyPatch, parent, {}, summary, lines);
        return !yesNo.empty() && takeFront(yesNo);
    }
    void showPatchConflicts(QWidget* parent, const QString& summary, const QStringList& lines) override
    {
        record(Kind::PatchConflicts, parent, {}, summary, lines);
    }

    [[nodiscard]] int count(Kind kind) const
    {
        int n = 0;
        for (const Call& call : calls)
            n += call.kind == kind ? 1 : 0;
        return n;
    }
    [[nodiscard]] const Call* last(Kind kind) const
    {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->kind == kind)
                return &*it;
        }
        return nullptr;
    }

    std::vector<Call> calls;
    std::vector<QString> inputDefaults;
    // Answers, taken in order.
    std::deque<bool> yesNo;
    std::deque<qm::SaveChangesAnswer> saveChanges;
    std::deque<std::optional<QString>> files;  // nullopt: Cancel
    std::deque<std::optional<QString>> inputs; // nullopt: Cancel
    // Runs at every call, after it has been recorded (a look at the window while the dialog is "open").
    std::function<void(const Call&)> onCall;

private:
    void record(Kind kind, QWidget* parent, const QString& caption, const QString& text, const QStringList& lines = {})
    {
        calls.push_back(Call{kind, caption, text, lines, parent != nullptr && parent->isVisible()});
        if (onCall)
            onCall(calls.back());
    }
    template <typename T>
    static T takeFront(std::deque<T>& queue)
    {
        T value = std::move(queue.front());
        queue.pop_front();
        return value;
    }
};
