/*
 * Stands between editor operations and a test so that no real window is needed. A test fills the
 * answer queues, calls an operation, and then compares what was recorded; a dialog takes the front
 * entry of its own queue, so answers are used in the order they were queued. A dialog that finds
 * its queue empty fails the test without stopping it and falls back to a refusal, or to the
 * default text for the input box. The contents of controls live in the base class, and long work
 * reports through a small object that writes back into this view.
 */
#pragma once
// A window stand-in for the editor operations: it records what the
// operations put into each control and answers dialogs from a script.

#include "RecordingView.h"
#include "editor/EditorView.h"
#include "format/MenuFormat.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FakeView : public qm::fixtures::RecordingView {
public:
    using Control = qm::Control;

    // One AskYesNo call, kept whether or not the script had an answer for it.
    struct Question {
        std::string caption;
        std::string text;
    };

    // The function and alignment names are put in here, so both lists have entries before the
    // first operation runs.
    FakeView()
    {
        for (const char* name : qm::FunctionNames())
            lists[Control::FunctionList].entries.emplace_back(name);
        for (const char* name : qm::AlignmentNames())
            lists[Control::AlignmentList].entries.emplace_back(name);
    }

    // --- what the operations left ------------------------------------------
    std::vector<std::string> messages;
    std::vector<Question> questions;
    // The preset handed to each ChooseTextFile, in call order.
    std::vector<std::string> textFilePresets;
    std::vector<std::string> inputPrompts;
    std::vector<std::string> fileDialogFolders; // the folder of each patch, original and export patch dialog
    std::vector<int> overwriteQuestions;        // the menu of each AskOverwriteChangedMenu
    std::vector<int> saveQuestions;             // the menu of each AskSaveChanges
    // The window of a checked menu patch: what it showed, and whether it asked.
    struct PatchWindow {
        std::string summary;
        std::vector<std::string> lines;
        bool asked = false;
    };
    // AskApplyPatch and ShowPatchConflicts both append here, so the size counts the windows of
    // both kinds and asked tells them apart.
    std::vector<PatchWindow> patchWindows;

    // --- the script ------------------------------------------------------------
    std::deque<bool> answers;                             // AskYesNo
    std::deque<bool> overwriteAnswers;                    // AskOverwriteChangedMenu
    std::deque<qm::SaveChangesAnswer> saveAnswers;        // AskSaveChanges
    std::deque<std::optional<std::string>> executables;   // ChooseExecutable
    std::deque<std::optional<std::string>> exportFiles;   // ChooseExportFile
    std::deque<std::optional<std::string>> textFiles;     // ChooseTextFile
    std::deque<std::optional<std::string>> patchFiles;    // ChoosePatchFile
    std::deque<bool> applyAnswers;                        // AskApplyPatch
    std::deque<std::optional<std::string>> originals;     // ChooseOriginal
    std::deque<std::optional<std::string>> exportPatches; // ChooseExportPatch
    std::deque<std::optional<std::string>> inputs;        // InputBox; nullopt = Cancel
    // Long work: the number of progress reports that go on before one asks
    // to stop (a Cancel at that point); -1: nothing is cancelled.
    int cancelAtReport = -1;

    // --- long work that was reported ------------------------------------------------
    struct Report {
        std::uint64_t done;
        std::uint64_t total;
    };
    // Nothing here empties this between two pieces of work, so cancelAtReport counts over all
    // reports since the view was made.
    std::vector<Report> reports;
    // Progress objects made so far. progressRunning counts those still alive and is back at 0 once
    // the work has let go of them.
    int progressStarted = 0;
    int progressRunning = 0;

    // --- user actions ------------------------------------------------------------
    void UserSelect(Control list, int index) { lists[list].selection = index; }
    // Stores the text and nothing more: no edit callback runs, so a test calls the matching editor
    // handler itself afterwards.
    void UserType(Control field, const std::string& text) { texts[field] = text; }

    // --- EditorView ----------------------------------------------------------------
    bool AskYesNo(const std::string& caption, const std::string& text) override
    {
        // Recorded before the script is looked at, so even an unexpected question can be examined.
        questions.push_back({caption, text});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return false;
        }
        // Copied out before pop_front, which destroys the element that front refers to.
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool AskOverwriteChangedMenu(int n) override
    {
        overwriteQuestions.push_back(n);
        if (overwriteAnswers.empty()) {
            ADD_FAILURE() << "unexpected question whether to overwrite menu " << n;
            return false;
        }
        const bool answer = overwriteAnswers.front();
        overwriteAnswers.pop_front();
        return answer;
    }
    qm::SaveChangesAnswer AskSaveChanges(int n) override
    {
        saveQuestions.push_back(n);
        if (saveAnswers.empty()) {
            ADD_FAILURE() << "unexpected question whether to save menu " << n;
            // Cancel is the fallback because the other answers would let the operation go on
            // without the test having planned it.
            return qm::SaveChangesAnswer::Cancel;
        }
        const qm::SaveChangesAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }

    std::optional<std::string> ChooseExecutable() override { return Next(executables, "open dialog"); }
    std::optional<std::string> ChooseExportFile() override { return Next(exportFiles, "save dialog"); }
    std::optional<std::string> ChooseOriginal(const std::string& folder) override
    {
        fileDialogFolders.push_back(folder);
        return Next(originals, "original dialog");
    }
    std::optional<std::string> ChooseExportPatch(const std::string& folder) override
    {
        fileDialogFolders.push_back(folder);
        return Next(exportPatches, "patch dialog");
    }
    std::optional<std::string> ChooseTextFile(const std::string& preset) override
    {
        textFilePresets.push_back(preset);
        return Next(textFiles, "text file dialog");
    }
    std::optional<std::string> ChoosePatchFile(const std::string& folder) override
    {
        fileDialogFolders.push_back(folder);
        return Next(patchFiles, "patch file dialog");
    }
    bool AskApplyPatch(const std::string& summary, const std::vector<std::string>& lines) override
    {
        patchWindows.push_back({summary, lines, true});
        if (applyAnswers.empty()) {
            ADD_FAILURE() << "unexpected question whether to apply a patch: " << summary;
            return false;
        }
        const bool answer = applyAnswers.front();
        applyAnswers.pop_front();
        return answer;
    }
    void ShowPatchConflicts(const std::string& summary, const std::vector<std::string>& lines) override
    {
        patchWindows.push_back({summary, lines, false});
    }
    // The caption is not recorded. A scripted nullopt gives back defaultAnswer, so the caller
    // cannot tell Cancel from an accepted default.
    std::string InputBox(const std::string&, const std::string& prompt, const std::string& defaultAnswer) override
    {
        inputPrompts.push_back(prompt);
        std::optional<std::string> answer = Next(inputs, "input box");
        return answer ? *answer : defaultAnswer;
    }

    // The object returned refers to this view and changes its counters when destroyed, so it must
    // not outlive the view.
    std::unique_ptr<qm::Progress> StartProgress() override
    {
        ++progressStarted;
        return std::make_unique<ScriptedProgress>(*this);
    }

protected:
    // Makes an index without an entry a test failure instead of letting it pass unnoticed.
    void BadIndex(Control list, int index) override
    {
        ADD_FAILURE() << "no entry " << index << " in " << qm::ToString(list);
    }

private:
    class ScriptedProgress final : public qm::Progress {
    public:
        explicit ScriptedProgress(FakeView& view) : view_(view) { ++view_.progressRunning; }
        ~ScriptedProgress() override { --view_.progressRunning; }
        bool Advance(std::uint64_t done, std::uint64_t total) override
        {
            // Compared before this report is added: with cancelAtReport = 2, the reports that find
            // 0 and 1 earlier ones go on and the third returns false. A fourth would return true
            // again, as only equality stops. A size is not negative, so -1 matches none.
            const bool goOn = static_cast<int>(view_.reports.size()) != view_.cancelAtReport;
            view_.reports.push_back({done, total});
            return goOn;
        }

    private:
        FakeView& view_;
    };

    // Shared by the file dialogs and the input box. A nullopt from the script is a planned Cancel;
    // an empty script gives the same value but also fails the test, with what naming the dialog.
    static std::optional<std::string> Next(std::deque<std::optional<std::string>>& script, const char* what)
    {
        if (script.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return std::nullopt;
        }
        std::optional<std::string> answer = script.front();
        script.pop_front();
        return answer;
    }
};
