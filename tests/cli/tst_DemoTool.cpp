// The demo files and quillmark-demo, which writes them.

#include "DemoData.h"
#include "FileBytes.h"
#include "FileSystem.h"
#include "GxtTextTable.h"
#include "MenuFormat.h"
#include "TempDir.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

namespace {

namespace fx = qm::fixtures;

const std::string kTool = QUILLMARK_DEMO_TOOL;

std::set<std::string> GxtKeyNames()
{
    std::set<std::string> names;
    for (const auto& [key, text] : fx::DemoTexts())
        names.insert(key);
    return names;
}

TEST(DemoData, MenusFormOneTreeAndItemsMakeSense)
{
    const fx::ExeBuilder exe = fx::DemoExe();
    EXPECT_EQ(exe.FileSize(), 4103635u);
    EXPECT_EQ(exe.MenuOffset(), 2975600u);

    int roots = 0;
    std::size_t mostItems = 0;
    for (int n = 0; n < qm::kMenuCount; ++n) {
        SCOPED_TRACE("menu " + std::to_string(n));
        const qm::MenuScreenRecord& menu = exe.Menu(n);
        // Following the parents reaches the root without a loop.
        int at = n;
        int steps = 0;
        while (exe.Menu(at).header.parentMenu != -1 && steps <= qm::kMenuCount) {
            at = exe.Menu(at).header.parentMenu;
            ASSERT_GE(at, 0);
            ASSERT_LT(at, qm::kMenuCount);
            ++steps;
        }
        EXPECT_LE(steps, qm::kMenuCount) << "parent links loop";
        roots += menu.header.parentMenu == -1 ? 1 : 0;

        std::size_t listed = 0;
        bool gap = false;
        for (const qm::MenuItemRecord& item : menu.items) {
            if (!item.IsListed()) {
                gap = true;
                continue;
            }
            EXPECT_FALSE(gap) << "items are not packed from slot 0";
            EXPECT_TRUE(item.IsExported()) << item.textKey.Name();
            EXPECT_LT(item.function, qm::kFunctionCount);
            EXPECT_LT(item.alignment, qm::kAlignmentCount);
            EXPECT_LT(item.targetMenu, qm::kMenuCount);
            EXPECT_LT(item.x, 640);
            EXPECT_LT(item.y, 448);
            ++listed;
        }
        EXPECT_GE(listed, 2u);
        mostItems = std::max(mostItems, listed);
    }
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(mostItems, static_cast<std::size_t>(qm::kItemSlots));
}

TEST(DemoData, EveryKeyHasATextExceptTheMissingOnes)
{
    const std::set<std::string> inGxt = GxtKeyNames();
    std::set<std::string> missing;
    for (const qm::TextKey& key : fx::DemoMissingKeys())
        missing.insert(key.Name());
    EXPECT_EQ(missing.size(), 2u);

    std::set<std::string> used;
    const fx::ExeBuilder exe = fx::DemoExe();
    for (int n = 0; n < qm::kMenuCount; ++n) {
        used.insert(exe.Menu(n).header.textKey.Name());
        for (const qm::MenuItemRecord& item : exe.Menu(n).items) {
            if (item.IsListed())
                used.insert(item.textKey.Name());
        }
    }
    for (const std::string& key : used)
        EXPECT_NE(inGxt.count(key) + missing.count(key), 0u) << key;
    for (const std::string& key : missing) {
        EXPECT_EQ(inGxt.count(key), 0u) << key;
        EXPECT_EQ(used.count(key), 1u) << key;
    }
    EXPECT_EQ(inGxt.size(), fx::DemoTexts().size()) << "a key appears twice";
}

TEST(DemoData, GxtTextsReadBackWithTheirAccentedLetters)
{
    const fx::TempDir dir;
    const std::string path = dir.Path("demo.gxt");
    fx::DemoGxt().WriteTo(path);
    qm::GxtTextTable table(qm::FileSystem::Native());
    ASSERT_EQ(table.Load(path).outcome, qm::LoadOutcome::Loaded);
    ASSERT_EQ(table.EntryCount(), fx::DemoTexts().size());

    std::set<unsigned char> letters;
    for (const auto& [key, text] : fx::DemoTexts()) {
        const std::string expected = fx::Windows1252FromUtf8(text);
        EXPECT_EQ(table.LookupByKey(qm::TextKey::FromName(key), true).text, expected) << key;
        for (const char c : expected) {
            if (static_cast<unsigned char>(c) >= 0x80)
                letters.insert(static_cast<unsigned char>(c));
        }
    }
    // French, German and Spanish letters all show.
    for (const unsigned char c : {0xE9, 0xC9, 0xE7, 0xE4, 0xF6, 0xFC, 0xF1, 0xED, 0xE1, 0xBF})
        EXPECT_EQ(letters.count(c), 1u) << std::hex << int{c};
}

TEST(DemoData, TextsThatTheGameCannotShowAreRefused)
{
    for (const char* text : {"S\xC3\xA3o Paulo" /* a with tilde */, "5 \xE2\x82\xAC" /* euro sign */, "\xE9t\xE9"}) {
        EXPECT_THROW((void)fx::GameUnitsFromUtf8(text), std::invalid_argument) << text;
    }
    EXPECT_EQ(fx::GameUnitsFromUtf8("\xC3\xA9\xC3\x9F!"), (fx::TextUnits{0x9E, 0x96, '!'}));
}

// --- the tool -------------------------------------------------------------------

TEST(DemoTool, WritesTheDemoFilesIntoANewFolder)
{
    const fx::TempDir dir;
    const std::string folder = dir.Path("new/demo");
    const ToolRun run = RunTool(kTool, {folder});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(folder + "/gta-vc.exe"), std::string::npos) << run.out;
    EXPECT_TRUE(fx::ReadBytes(folder + "/gta-vc.exe") == fx::DemoExe().Build());
    EXPECT_TRUE(fx::ReadBytes(folder + "/demo.gxt") == fx::DemoGxt().Build());
}

TEST(DemoTool, RestoresAnEditedDemoExecutable)
{
    const fx::TempDir dir;
    ASSERT_EQ(RunTool(kTool, {dir.Root()}).exitCode, 0);
    std::string edited = fx::ReadBytes(dir.Path("gta-vc.exe"));
    edited[2975600 + 8] = 5; // menu 0's parent, as the editor would save it
    fx::WriteBytes(dir.Path("gta-vc.exe"), edited);

    const ToolRun run = RunTool(kTool, {dir.Root()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fx::ReadBytes(dir.Path("gta-vc.exe")) == fx::DemoExe().Build());
}

TEST(DemoTool, NeverReplacesAnExecutableThatIsNotADemo)
{
    const fx::TempDir dir;
    std::string game = fx::DemoExe().Build();
    game[100] = static_cast<char>(game[100] ^ 1); // one byte outside the table differs
    fx::WriteBytes(dir.Path("gta-vc.exe"), game);

    const ToolRun run = RunTool(kTool, {dir.Root()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("is not a demo file"), std::string::npos) << run.err;
    EXPECT_TRUE(fx::ReadBytes(dir.Path("gta-vc.exe")) == game);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("demo.gxt")));
}

TEST(DemoTool, WrongArgumentsAreRefused)
{
    const fx::TempDir dir;
    for (const auto& args : {std::vector<std::string>{"--folder"}, std::vector<std::string>{dir.Path("a"), dir.Path("b")}}) {
        const ToolRun run = RunTool(kTool, args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("Usage: quillmark-demo [FOLDER]"), std::string::npos);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Root()));
}

} // namespace
