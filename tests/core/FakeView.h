#pragma once
// A window stand-in for the editor operations: it records what the
// operations put into each control and answers dialogs from a script.

#include "EditorView.h"
#include "MenuFormat.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class FakeView : public qm::EditorView {
public:
    using Control = qm::Control;

    struct List {
        std::vector<std::string> entries;
        int selection = -1;
    };
    struct Question {
        std::string caption;
        std::string text;
    };

    FakeView()
    {
        for (const char* name : qm::FunctionNames())
            lists[Control::cbFName].entries.emplace_back(name);
        for (const char* name : qm::AlignmentNames())
            lists[Control::cbxAlign].entries.emplace_back(name);
    }

    // --- what the operations left ------------------------------------------
    std::map<Control, List> lists;
    std::map<Control, std::string> texts;
    std::map<Control, bool> enabled;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    std::vector<Question> questions;
    std::vector<std::string> textFilePresets;
    std::vector<std::string> inputPrompts;
    int editChangeEvents = 0;

    // --- the script ------------------------------------------------------------
    std::deque<bool> answers;                                // AskYesNo
    std::deque<std::optional<std::string>> executables;      // ChooseExecutable
    std::deque<std::optional<std::string>> exportFiles;      // ChooseExportFile
    std::deque<std::optional<std::string>> textFiles;        // ChooseTextFile
    std::deque<std::optional<std::string>> inputs;           // InputBox; nullopt = Cancel

    // Called like the window's EditChange when the program sets a different
    // text into Edit1..Edit4.
    std::function<void()> onEditChange;

    // --- user actions ------------------------------------------------------------
    void UserSelect(Control list, int index) { lists[list].selection = index; }
    void UserType(Control field, const std::string& text) { texts[field] = text; }

    [[nodiscard]] const std::vector<std::string>& Entries(Control list) { return lists[list].entries; }
    [[nodiscard]] bool Enabled(Control c) const
    {
        auto it = enabled.find(c);
        return it != enabled.end() && it->second;
    }

    // --- EditorView ----------------------------------------------------------------
    void ClearEntries(Control list) override { lists[list] = List{}; }
    void SetEntries(Control list, const std::vector<std::string>& entries) override
    {
        lists[list] = List{entries, -1};
    }
    void AppendEntry(Control list, const std::string& entry) override { lists[list].entries.push_back(entry); }
    void ReplaceEntry(Control list, int index, const std::string& entry) override
    {
        auto& l = lists[list];
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<int>(l.entries.size()));
        l.entries[static_cast<std::size_t>(index)] = entry;
    }
    void RemoveEntry(Control list, int index) override
    {
        auto& l = lists[list];
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<int>(l.entries.size()));
        l.entries.erase(l.entries.begin() + index);
        if (l.selection == index)
            l.selection = -1;
        else if (l.selection > index)
            --l.selection;
    }
    void SwapEntries(Control list, int a, int b) override
    {
        auto& l = lists[list];
        std::swap(l.entries.at(static_cast<std::size_t>(a)), l.entries.at(static_cast<std::size_t>(b)));
        if (l.selection == a)
            l.selection = b;
        else if (l.selection == b)
            l.selection = a;
    }
    int EntryCount(Control list) const override
    {
        auto it = lists.find(list);
        return it == lists.end() ? 0 : static_cast<int>(it->second.entries.size());
    }
    int Selection(Control list) const override
    {
        auto it = lists.find(list);
        return it == lists.end() ? -1 : it->second.selection;
    }
    void Select(Control list, int index) override
    {
        auto& l = lists[list];
        l.selection = (index >= 0 && index < static_cast<int>(l.entries.size())) ? index : -1;
    }
    void SetText(Control control, const std::string& text) override
    {
        const bool isItemEdit = control == Control::Edit1 || control == Control::Edit2 ||
                                control == Control::Edit3 || control == Control::Edit4;
        const bool differs = texts[control] != text;
        texts[control] = text;
        if (isItemEdit && differs) {
            ++editChangeEvents;
            if (onEditChange)
                onEditChange();
        }
    }
    std::string Text(Control control) const override
    {
        auto it = texts.find(control);
        return it == texts.end() ? std::string() : it->second;
    }
    void SetEnabled(Control control, bool on) override { enabled[control] = on; }
    bool IsEnabled(Control control) const override { return Enabled(control); }

    bool AskYesNo(const std::string& caption, const std::string& text) override
    {
        questions.push_back({caption, text});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowError(const std::string& text) override { errors.push_back(text); }

    std::optional<std::string> ChooseExecutable() override { return Next(executables, "open dialog"); }
    std::optional<std::string> ChooseExportFile() override { return Next(exportFiles, "save dialog"); }
    std::optional<std::string> ChooseTextFile(const std::string& preset) override
    {
        textFilePresets.push_back(preset);
        return Next(textFiles, "text file dialog");
    }
    std::string InputBox(const std::string&, const std::string& prompt, const std::string& defaultAnswer) override
    {
        inputPrompts.push_back(prompt);
        std::optional<std::string> answer = Next(inputs, "input box");
        return answer ? *answer : defaultAnswer;
    }

private:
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
