// Options > Language: another GXT file becomes the one in use. With files
// open its texts are loaded at once and the menu on screen is shown in them
// with every unsaved edit kept; a file that is no GXT file is named in a
// message and changes nothing; without files open only the path changes.

#include "EditorFixture.h"

#include "FileBytes.h"
#include "GxtBuilder.h"
#include "format/MenuFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Control = qm::Control;
namespace fx = qm::fixtures;

class LanguageSwitchTest : public EditorFixture {
protected:
    // The German file: the keys of the sample in the reverse order (so that
    // every key sits at another line than in the English file), with German
    // texts, less those named in missing.
    void WriteGerman(const std::vector<std::string>& missing = {})
    {
        fx::GxtBuilder english;
        english.AddSampleTexts();
        fx::GxtBuilder german;
        const auto& entries = english.Entries();
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            const std::string name = it->key.Name();
            if (std::find(missing.begin(), missing.end(), name) != missing.end())
                continue;
            std::string text;
            for (const std::uint16_t unit : it->text)
                text.push_back(static_cast<char>(unit));
            german.Add(name, text.replace(0, text.find(' '), text[0] == 'T' ? "Titel" : "Eintrag"));
        }
        german.WriteTo(germanPath);
    }

    // The line of the key list that holds name now.
    [[nodiscard]] int Line(const std::string& name) { return KeyLine(name); }

    void Choose(Control list, const std::string& name)
    {
        const int line = Line(name);
        ASSERT_GE(line, 0) << name;
        view.UserSelect(list, line);
    }

    std::string germanPath = dir.Path("german.gxt");
};

TEST_F(LanguageSwitchTest, ShowsTheNewTextsAndKeepsEveryUnsavedEdit)
{
    Open();
    WriteGerman();
    // Edits not saved: another title key, typed header fields, item 2 shown
    // with another key chosen and a typed X that is not applied.
    Choose(Control::MenuKeyList, "MENU05");
    state.MenuKeyChosen();
    view.UserType(Control::ParentMenuField, "7");
    view.UserType(Control::UnknownField, "$10");
    state.HeaderKeyPressed();
    view.UserSelect(Control::ItemList, 1);
    state.ItemListClicked();
    Choose(Control::ItemKeyList, "M29I02");
    state.ItemKeyChosen();
    view.UserType(Control::XField, "123");
    state.ItemFieldChanged();
    ASSERT_TRUE(view.Enabled(Control::ApplyButton));
    const auto itemsBefore = view.Entries(Control::ItemList);
    const int englishTitleLine = view.Selection(Control::MenuKeyList);

    state.SwitchLanguage(germanPath);

    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(state.CurrentSettings().gxtPath, germanPath);
    EXPECT_EQ(state.ShownTextFilePath(), germanPath);
    // The keys chosen, chosen again in the new lists by their bytes.
    EXPECT_EQ(view.Shown(Control::MenuText), "Titel 05");
    EXPECT_EQ(view.Selection(Control::MenuKeyList), Line("MENU05"));
    EXPECT_NE(view.Selection(Control::MenuKeyList), englishTitleLine);
    EXPECT_EQ(view.Shown(Control::ItemText), "Eintrag 29.02");
    EXPECT_EQ(view.Selection(Control::ItemKeyList), Line("M29I02"));
    // Everything else as it was.
    EXPECT_EQ(view.Text(Control::ParentMenuField), "7");
    EXPECT_EQ(view.Text(Control::UnknownField), "$10");
    EXPECT_EQ(view.Text(Control::XField), "123");
    EXPECT_EQ(view.Entries(Control::ItemList), itemsBefore);
    EXPECT_EQ(view.Selection(Control::ItemList), 1);
    EXPECT_EQ(view.Shown(Control::ItemGroup), " Menu Item 2 ");
    EXPECT_EQ(view.Selection(Control::MenuList), 29);
    EXPECT_TRUE(view.Enabled(Control::ApplyButton));
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(state.TitleKeyOnScreen(), qm::TextKey::FromName("MENU05"));

    // The kept edits are what Apply and Save Menu store.
    state.ApplyItem();
    ASSERT_EQ(state.SaveMenu(29), qm::SaveResult::Written);
    const qm::MenuScreenRecord saved =
        qm::MenuScreenRecord::Decode(reinterpret_cast<const std::uint8_t*>(RecordInFile(29).data()));
    EXPECT_EQ(saved.header.textKey, qm::TextKey::FromName("MENU05"));
    EXPECT_EQ(saved.header.parentMenu, 7);
    EXPECT_EQ(saved.header.unknownByte, 16);
    EXPECT_EQ(saved.items[1].textKey, qm::TextKey::FromName("M29I02"));
    EXPECT_EQ(saved.items[1].x, 123);
    EXPECT_EQ(view.Shown(Control::MenuText), "Titel 05"); // shown again in the new language
}

TEST_F(LanguageSwitchTest, AKeyTheNewFileLacksShowsInBracketsWithNothingChosen)
{
    Open();
    WriteGerman({"M29I00", "MENU29"});
    state.SwitchLanguage(germanPath);
    EXPECT_EQ(view.Shown(Control::MenuText), "[MENU29]");
    EXPECT_EQ(view.Selection(Control::MenuKeyList), -1);
    EXPECT_EQ(view.Shown(Control::ItemText), "[M29I00]");
    EXPECT_EQ(view.Selection(Control::ItemKeyList), -1);
    EXPECT_EQ(state.TitleKeyOnScreen(), qm::TextKey::FromName("MENU29"));

    // Back to the first language: chosen again.
    state.SwitchLanguage(gxtPath);
    EXPECT_EQ(view.Shown(Control::MenuText), "Title 29");
    EXPECT_EQ(view.Selection(Control::MenuKeyList), Line("MENU29"));
    EXPECT_EQ(view.Shown(Control::ItemText), "Item 29.00");
    EXPECT_FALSE(state.Changed());
}

// The new key index holds the title key on another line, or not at all:
// that is no header edit. There is nothing to undo, and the next step is
// taken back by one Undo.
TEST_F(LanguageSwitchTest, TheSwitchIsNoEditToUndo)
{
    const std::vector<std::vector<std::string>> missingKeys = {{}, {"MENU29"}};
    for (const std::vector<std::string>& missing : missingKeys) {
        SCOPED_TRACE(missing.empty() ? "every key on another line" : "the title key missing");
        Open();
        WriteGerman(missing);
        state.SwitchLanguage(germanPath);
        EXPECT_FALSE(state.CanUndo()) << state.UndoLabel();

        view.UserType(Control::XField, "123");
        state.ApplyItem();
        EXPECT_EQ(state.UndoLabel(), "Apply item 1");
        state.Undo();
        EXPECT_FALSE(state.CanUndo()) << state.UndoLabel();
        EXPECT_FALSE(state.Changed());
        state.CloseFiles(); // Windows writes no file the editor holds open
    }
}

TEST_F(LanguageSwitchTest, AfterAnOpenWithoutTextsTheNewTextsMakeTheEditorWhole)
{
    WriteFiles();
    WriteGerman();
    state.CurrentSettings().gxtPath = dir.Path("missing.gxt");
    state.SetExePath(exePath);
    state.OpenFiles();
    ASSERT_FALSE(view.Enabled(Control::SaveMenuButton));
    ASSERT_EQ(view.Shown(Control::MenuText), "[MENU29]");

    state.SwitchLanguage(germanPath);
    EXPECT_EQ(view.Shown(Control::MenuText), "Titel 29");
    EXPECT_EQ(view.Selection(Control::MenuKeyList), Line("MENU29"));
    for (Control c : {Control::SaveMenuButton, Control::DeleteButton, Control::AddButton})
        EXPECT_TRUE(view.Enabled(c)) << qm::ToString(c);
    EXPECT_FALSE(view.Enabled(Control::ApplyButton));
}

struct RefusedCase {
    const char* name;
    void (*make)(const std::string& path);
    const char* message; // the start of the message, after the quoted path
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class LanguageSwitchRefusedTest : public LanguageSwitchTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(LanguageSwitchRefusedTest, NamesTheFileAndKeepsTheTextsInUse)
{
    Open();
    Choose(Control::MenuKeyList, "MENU05");
    state.MenuKeyChosen();
    const std::string path = dir.Path("other.gxt");
    GetParam().make(path);
    const auto keysBefore = view.Entries(Control::MenuKeyList);

    state.SwitchLanguage(path);

    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find(GetParam().message), std::string::npos) << view.messages[0];
    EXPECT_NE(view.messages[0].find("The texts stay those of american.gxt."), std::string::npos);
    EXPECT_EQ(state.CurrentSettings().gxtPath, gxtPath);
    EXPECT_EQ(view.Entries(Control::MenuKeyList), keysBefore);
    EXPECT_EQ(view.Selection(Control::MenuKeyList), Line("MENU05"));
    EXPECT_EQ(view.Shown(Control::MenuText), "Title 05");
    EXPECT_EQ(state.LookupTextByKey(qm::TextKey::FromName("M29I01")).text, "Item 29.01");
    EXPECT_TRUE(view.Enabled(Control::SaveMenuButton));
}

INSTANTIATE_TEST_SUITE_P(
    Files, LanguageSwitchRefusedTest,
    ::testing::Values(RefusedCase{"NotAGxtFile", [](const std::string& p) { fx::WriteBytes(p, "a text file\n"); },
                                  "\" is not a GXT file: it does not begin with a TABL block."},
                      RefusedCase{"NoMainBlock", [](const std::string& p) { fx::GxtBuilder().OmitMain().WriteTo(p); },
                                  "\" is not a GXT file: its table of blocks has no MAIN entry."},
                      RefusedCase{"Gone", [](const std::string&) {}, "The texts of \""},
                      RefusedCase{"AFolder", [](const std::string& p) { std::filesystem::create_directory(p); },
                                  "The texts of \""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(LanguageSwitchTest, ACancelledLoadChangesNothing)
{
    Open();
    WriteGerman();
    view.cancelAtReport = static_cast<int>(view.reports.size()); // the first report of the new load
    state.SwitchLanguage(germanPath);
    EXPECT_EQ(state.CurrentSettings().gxtPath, gxtPath);
    EXPECT_EQ(view.Shown(Control::MenuText), "Title 29");
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.progressRunning, 0);
}

TEST_F(LanguageSwitchTest, WithoutFilesOpenOnlyThePathChanges)
{
    state.SwitchLanguage(dir.Path("german.gxt")); // not even there: as Select Text File takes it
    EXPECT_EQ(state.CurrentSettings().gxtPath, dir.Path("german.gxt"));
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.progressStarted, 0);
    EXPECT_TRUE(view.lists[Control::MenuKeyList].entries.empty());
}

TEST_F(LanguageSwitchTest, TheExportRefusesTheNewFileInUse)
{
    Open();
    WriteGerman();
    state.SwitchLanguage(germanPath);
    view.exportFiles = {germanPath};
    const std::string before = fx::ReadBytes(germanPath);
    EXPECT_THROW(state.ExportText(), qm::FileError);
    EXPECT_TRUE(fx::ReadBytes(germanPath) == before);
}

} // namespace
