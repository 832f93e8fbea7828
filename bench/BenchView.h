#pragma once
// A window stand-in for the benchmarks: it keeps every list entry, text and
// selection the way a real window would, answers every dialog from fixed
// values and never asks anything.

#include "EditorView.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class BenchView : public qm::EditorView {
public:
    using Control = qm::Control;

    struct List {
        std::vector<std::string> entries;
        int selection = -1;
    };

    std::map<Control, List> lists;
    std::map<Control, std::string> texts;
    std::map<Control, bool> enabled;
    std::string exportTarget;

    void ClearEntries(Control list) override { lists[list] = List{}; }
    void SetEntries(Control list, const std::vector<std::string>& entries) override { lists[list] = List{entries, -1}; }
    void AppendEntry(Control list, const std::string& entry) override { lists[list].entries.push_back(entry); }
    void ReplaceEntry(Control list, int index, const std::string& entry) override
    {
        auto& l = lists[list];
        if (index >= 0 && index < static_cast<int>(l.entries.size()))
            l.entries[static_cast<std::size_t>(index)] = entry;
    }
    void RemoveEntry(Control list, int index) override
    {
        auto& l = lists[list];
        if (index < 0 || index >= static_cast<int>(l.entries.size()))
            return;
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
    void SetText(Control control, const std::string& text) override { texts[control] = text; }
    std::string Text(Control control) const override
    {
        auto it = texts.find(control);
        return it == texts.end() ? std::string() : it->second;
    }
    void SetEnabled(Control control, bool on) override { enabled[control] = on; }
    bool IsEnabled(Control control) const override
    {
        auto it = enabled.find(control);
        return it != enabled.end() && it->second;
    }
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    void ShowMessage(const std::string&) override {}
    void ShowError(const std::string&) override {}
    std::optional<std::string> ChooseExecutable() override { return std::nullopt; }
    std::optional<std::string> ChooseExportFile() override { return exportTarget; }
    std::optional<std::string> ChooseTextFile(const std::string&) override { return std::nullopt; }
    std::string InputBox(const std::string&, const std::string&, const std::string& defaultAnswer) override
    {
        return defaultAnswer;
    }
};
