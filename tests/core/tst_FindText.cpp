// Find Text on the editor's side: the index it searches follows the open
// files, and a key picked from it is chosen as in the key list itself.

#include "EditorFixture.h"

#include <filesystem>

using qm::Control;

namespace {

// A second editor on the same files, to compare against.
struct OtherEditor : EditorFixture {
    void TestBody() override {}
};

class FindTextTest : public EditorFixture {
protected:
    // Every control of both windows holds the same.
    static void ExpectSameWindow(FakeView& a, FakeView& b)
    {
        for (int i = 0; i < qm::kControlCount; ++i) {
            const auto c = static_cast<Control>(i);
            if (qm::IsList(c)) {
                EXPECT_EQ(a.Entries(c), b.Entries(c)) << qm::ToString(c);
                EXPECT_EQ(a.Selection(c), b.Selection(c)) << qm::ToString(c);
            }
            EXPECT_EQ(a.Shown(c), b.Shown(c)) << qm::ToString(c);
            EXPECT_EQ(a.Enabled(c), b.Enabled(c)) << qm::ToString(c);
        }
    }

    // The key names of what the query finds.
    std::vector<std::string> Found(const std::string& query)
    {
        std::vector<std::string> names;
        const qm::TextSearchIndex* index = state.TextSearch();
        if (index == nullptr)
            return {"(no index)"};
        for (const std::uint32_t entry : index->Find(query))
            names.push_back(state.Keys()->KeyAt(entry).Name());
        return names;
    }
};

struct PickCase {
    const char* name;
    Control list;
    const char* key;
    Control label;
    const char* text;
    bool changed;      // the menu is marked changed
    bool applyEnabled; // Apply is enabled
};

void PrintTo(const PickCase& c, std::ostream* os)
{
    *os << c.name;
}

class FindTextPickTest : public FindTextTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(FindTextPickTest, IsTheSameAsChoosingTheKeyInTheList)
{
    const PickCase& pick = GetParam();
    OtherEditor other;
    other.Open();
    Open();
    for (EditorFixture* editor : {static_cast<EditorFixture*>(this), static_cast<EditorFixture*>(&other)})
        editor->state.ShowMenu(5, false);
    const int line = KeyLine(pick.key);
    ASSERT_GE(line, 0);

    other.view.UserSelect(pick.list, line);
    if (pick.list == Control::MenuKeyList)
        other.state.MenuKeyChosen();
    else
        other.state.ItemKeyChosen();
    state.ChooseKey(pick.list, line);

    ExpectSameWindow(view, other.view);
    EXPECT_EQ(view.Selection(pick.list), line);
    EXPECT_EQ(view.Shown(pick.label), pick.text);
    EXPECT_EQ(state.Changed(), pick.changed);
    EXPECT_EQ(view.Enabled(Control::ApplyButton), pick.applyEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    FindText, FindTextPickTest,
    ::testing::Values(PickCase{"ItemKey", Control::ItemKeyList, "M07I03", Control::ItemText, "Item 07.03", false, true},
                      PickCase{"MenuKey", Control::MenuKeyList, "MENU12", Control::MenuText, "Title 12", true, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FindTextTest, PickForAnotherListOrAnEntryNotThereDoesNothing)
{
    OtherEditor other;
    other.Open();
    Open();
    const int entries = view.EntryCount(Control::ItemKeyList);
    for (const auto& [list, index] : {std::pair{Control::ItemKeyList, -1}, std::pair{Control::ItemKeyList, entries},
                                      std::pair{Control::MenuKeyList, entries + 5}, std::pair{Control::ItemList, 0},
                                      std::pair{Control::FunctionList, 3}}) {
        state.ChooseKey(list, index);
        ExpectSameWindow(view, other.view);
    }
    EXPECT_FALSE(state.Changed());
}

TEST_F(FindTextTest, TheIndexIsThereOnlyWithOpenFilesAndTexts)
{
    EXPECT_EQ(state.TextSearch(), nullptr) << "closed";
    Open();
    EXPECT_EQ(Found("title 05"), (std::vector<std::string>{"MENU05"}));
    EXPECT_EQ(Found("m05i0"), (std::vector<std::string>{"M05I00", "M05I01", "M05I02", "M05I03", "M05I04"}));
    state.CloseFiles();
    EXPECT_EQ(state.TextSearch(), nullptr) << "closed again";

    // An open without a usable GXT file has no texts to search.
    state.CurrentSettings().gxtPath = dir.Path("missing.gxt");
    state.SetExePath(exePath);
    state.OpenFiles();
    ASSERT_TRUE(state.FilesOpen());
    EXPECT_EQ(state.TextSearch(), nullptr) << "no texts";
}

#ifndef _WIN32 // on Windows no program can delete the GXT file the editor holds open
TEST_F(FindTextTest, NoIndexOnceTheTextFileIsGone)
{
    Open();
    std::filesystem::remove(gxtPath);
    EXPECT_EQ(state.TextSearch(), nullptr);
}
#endif

TEST_F(FindTextTest, TheIndexIsMadeOnceWithProgressAndAnewAfterEachOpen)
{
    Open();
    const std::uint64_t opened = state.KeyIndexGeneration();
    view.progressStarted = 0;
    view.reports.clear();
    const qm::TextSearchIndex* first = state.TextSearch();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(view.progressStarted, 1);
    EXPECT_EQ(view.progressRunning, 0);
    ASSERT_FALSE(view.reports.empty());
    EXPECT_EQ(view.reports.back().done, view.reports.back().total);
    EXPECT_EQ(state.TextSearch(), first);
    EXPECT_EQ(view.progressStarted, 1) << "made once";
    EXPECT_EQ(state.KeyIndexGeneration(), opened);

    // Another GXT file at the next open: the index is made from it.
    gxt.Add("NEWKEY", "Brand new");
    state.OpenFiles();
    const std::uint64_t reopened = state.KeyIndexGeneration();
    EXPECT_NE(reopened, opened);
    EXPECT_EQ(Found("brand"), std::vector<std::string>{}) << "the file on disk is still the old one";
    // Closing makes the index go; Windows writes no file that is held open.
    state.CloseFiles();
    EXPECT_NE(state.KeyIndexGeneration(), reopened);
    const std::uint64_t closed = state.KeyIndexGeneration();
    Open();
    EXPECT_NE(state.KeyIndexGeneration(), closed);
    EXPECT_EQ(Found("brand"), std::vector<std::string>{"NEWKEY"});
}

TEST_F(FindTextTest, CancelGivesNoIndexAndTheNextCallStartsAgain)
{
    Open();
    view.reports.clear();
    view.cancelAtReport = 0;
    EXPECT_EQ(state.TextSearch(), nullptr);
    EXPECT_EQ(view.progressRunning, 0);
    view.cancelAtReport = -1;
    EXPECT_EQ(Found("title 29"), std::vector<std::string>{"MENU29"});
}

} // namespace
