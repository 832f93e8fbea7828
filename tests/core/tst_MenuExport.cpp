// The text export, compared byte for byte with a hand-written expected file.

#include "EditorFixture.h"

#include "base/IntegerConversion.h"
#include "export/MenuExport.h"

#include <filesystem>

using qm::Control;
using qm::MenuItemRecord;
using qm::fixtures::MakeItem;
using qm::fixtures::MakeMenu;

namespace {

// A key from raw bytes (NULs included).
qm::TextKey RawKey(std::string_view bytes)
{
    // Bytes past TextKey::kSize are dropped; a shorter input leaves the remaining bytes as a new
    // key has them.
    qm::TextKey key;
    for (std::size_t i = 0; i < bytes.size() && i < qm::TextKey::kSize; ++i)
        key.bytes[i] = static_cast<std::uint8_t>(bytes[i]);
    return key;
}

// The block for a menu left empty: a title line of five spaces, parent 0 and unknown 0, and no
// item lines. The leading line break puts a blank line before the block.
std::string EmptyMenu(int n, std::uint64_t position)
{
    return "\r\n[Menu " + qm::ToDecimal(n) + "] - Offset: " + qm::ToDecimal(position) + "\r\n     \r\n     0; 0\r\n";
}

} // namespace

// Sets up an executable and a language file whose menus cover the odd cases of the export, along
// with the exact text they must give. The constructor fills the builders and leaves opening to the
// test, so a test can still replace them or the settings before Open. The constructor and Expected
// must be changed together.
class MenuExportTest : public EditorFixture {
protected:
    MenuExportTest()
    {
        exe = qm::fixtures::ExeBuilder(kExeSize, kOffset);
        gxt = qm::fixtures::GxtBuilder();
        // XY_TEST and LASTMENU, used below, are left out, so they have no text and are exported as
        // the key in brackets.
        gxt.Add("START", "Start Screen").Add("NEWGAME", "New Game").Add("OPTS", "Options").Add("BRIGHT", "Brightness");

        exe.SetMenu(0,
                    MakeMenu("START", -1, 0,
                             {MakeItem("NEWGAME", 23, 0, 0, 320, 140, 3), MakeItem("XY_TEST", 4, 0, 15, 64, 200, 1)}));
        // One-character key (listed by the editor, not exported), a key of a
        // NUL and a letter (exported with an empty text), wide numbers.
        qm::MenuScreenRecord options =
            MakeMenu("OPTS", 0, -128, {MakeItem("A", 1), MakeItem("BRIGHT", 300, 255, 255, 1000, 5, 65535)});
        // The key is put in afterwards. In the export this slot becomes an item line that ends in
        // a tab with no text behind it.
        MenuItemRecord hidden = MakeItem("", 12, 7, 8, 9, 10, 2);
        hidden.textKey = RawKey(std::string_view("\0B", 2));
        options.items[2] = hidden;
        exe.SetMenu(5, options);
        // Every slot of menu 7 has a zero second key byte.
        exe.SetMenu(7, MakeMenu("BRIGHT", 5, 1, std::vector<MenuItemRecord>(12, MakeItem("Z", 34))));
        // An 8-character title missing from the index.
        exe.SetMenu(32, MakeMenu("LASTMENU", 31, 127));
    }

    [[nodiscard]] std::string Expected() const
    {
        // The executable appears with its full path, the language file with its name alone.
        std::string s = "Menu of " + exePath + "\r\nLanguage file: american.gxt\r\n";
        for (int n = 0; n < qm::kMenuCount; ++n) {
            // A record takes 226 bytes: with the table at 1000, menu 5 starts at 1000 + 5 * 226 =
            // 2130. The cases below spell their positions out, so they hold for that value of
            // kOffset only.
            const std::uint64_t position = kOffset + static_cast<std::uint64_t>(n) * 226;
            switch (n) {
            case 0:
                // Functions get at least two digits, as in [04]. Parameter and target are padded
                // with spaces to two columns, x and y to three.
                s += "\r\n[Menu 0] - Offset: 1000\r\n"
                     "     Start Screen\r\n"
                     "     -1; 0\r\n"
                     "          [23];  0;  0; 320; 140; 3 \tNew Game\r\n"
                     "          [04];  0; 15;  64; 200; 1 \t[XY_TEST]\r\n";
                break;
            case 1:
                s += "\r\n[Menu 1] - Offset: 1226\r\n     \r\n     0; 0\r\n";
                break;
            case 5:
                // Values wider than their column are printed in full, such as function 300 and x
                // 1000. The item with key A is missing, because its second key byte is zero.
                s += "\r\n[Menu 5] - Offset: 2130\r\n"
                     "     Options\r\n"
                     "     0; -128\r\n"
                     "          [300]; 255; 255; 1000;   5; 65535 \tBrightness\r\n"
                     "          [12];  7;  8;   9;  10; 2 \t\r\n";
                break;
            // All twelve slots are filled but none qualifies for export, so the block ends after
            // the parent line.
            case 7:
                s += "\r\n[Menu 7] - Offset: 2582\r\n     Brightness\r\n     5; 1\r\n";
                break;
            case 32:
                s += "\r\n[Menu 32] - Offset: 8232\r\n     [LASTMENU]\r\n     31; 127\r\n";
                break;
            default:
                s += EmptyMenu(n, position);
            }
        }
        return s;
    }

    // The target is queued in the view first, because ExportText takes the file name from there.
    void Export(const std::string& target)
    {
        view.exportFiles = {target};
        state.ExportText();
    }
};

TEST_F(MenuExportTest, WritesTheWholeTableExactly)
{
    Open();
    const std::string target = dir.Path("menu.txt");
    Export(target);
    EXPECT_EQ(qm::fixtures::ReadBytes(target), Expected());
}

TEST_F(MenuExportTest, BuildMenuExportAloneGivesTheSameBytes)
{
    // The files are written but the editor is not opened, so the result cannot depend on its
    // state.
    WriteFiles();
    auto file = qm::FileSystem::Native().Open(exePath, qm::OpenMode::ReadShared);
    qm::ExportInput input;
    input.exePath = exePath;
    // This folder need not exist: the file name goes into the heading, and the texts come from
    // textOf.
    input.gxtPath = "/somewhere/else/american.gxt";
    input.menuOffset = kOffset;
    qm::GxtTextTable table(qm::FileSystem::Native());
    ASSERT_EQ(table.Load(gxtPath).outcome, qm::LoadOutcome::Loaded);
    // Captures table by reference, so table must outlive the call to BuildMenuExport.
    input.textOf = [&](const qm::TextKey& key) { return table.LookupByKey(key, true).text; };
    EXPECT_EQ(qm::BuildMenuExport(*file, input), Expected());
}

TEST_F(MenuExportTest, DefaultOffsetPrintsFullPositions)
{
    // The file ends right after the last record. The new builder and the offset below must both be
    // in place before Open.
    exe = qm::fixtures::ExeBuilder(qm::kDefaultMenuOffset + qm::kTableSize, qm::kDefaultMenuOffset);
    state.CurrentSettings().menuOffset = qm::kDefaultMenuOffset;
    Open();
    Export(dir.Path("menu.txt"));
    const std::string text = qm::fixtures::ReadBytes(dir.Path("menu.txt"));
    // 2975600 + 226 = 2975826 and 2975600 + 32 * 226 = 2982832, printed without digit separators.
    EXPECT_NE(text.find("\r\n[Menu 0] - Offset: 2975600\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n[Menu 1] - Offset: 2975826\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n[Menu 32] - Offset: 2982832\r\n"), std::string::npos);
}

TEST_F(MenuExportTest, UnsavedEditsDoNotAppearAndTheEditorIsUntouched)
{
    Open();
    state.ShowMenu(0, false);
    view.UserSelect(Control::ItemList, 0);
    view.UserType(Control::XField, "999");
    // This edit is applied to the item, while the next one is merely typed into its field. Neither
    // has been saved, so neither may show in the export.
    state.ApplyItem();
    view.UserType(Control::ParentMenuField, "3");
    ASSERT_TRUE(state.Changed());
    const auto slots = state.ItemSlots();

    Export(dir.Path("menu.txt"));
    EXPECT_EQ(qm::fixtures::ReadBytes(dir.Path("menu.txt")), Expected());
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(state.ItemSlots(), slots);
    EXPECT_EQ(view.Text(Control::ParentMenuField), "3");
    EXPECT_EQ(state.CurrentMenu(), 0);
}

TEST_F(MenuExportTest, LanguageLineFollowsTheChosenFileWhileTextsComeFromTheLoadedOne)
{
    Open();
    const std::string other = dir.Path("spanish.gxt");
    // Gives START another text, so taking texts from this file would turn Start Screen into
    // Pantalla.
    qm::fixtures::GxtBuilder().Add("START", "Pantalla").WriteTo(other);
    view.textFiles = {other};
    state.SelectTextFile();
    Export(dir.Path("menu.txt"));
    std::string expected = Expected();
    // 12 is the length of american.gxt; everything else must stay the same.
    expected.replace(expected.find("american.gxt"), 12, "spanish.gxt");
    EXPECT_EQ(qm::fixtures::ReadBytes(dir.Path("menu.txt")), expected);
}

TEST_F(MenuExportTest, NothingHappensWithoutTextsOrOpenFiles)
{
    // No dialog is scripted: any dialog would fail the test.
    state.ExportText(); // closed
#ifndef _WIN32          // on Windows no program can delete the files the editor holds open
    Open();
    // Removed after opening, so the editor is open but the language file is gone from its path.
    std::filesystem::remove(gxtPath);
    state.ExportText(); // texts gone

    // Back in place, so that the missing executable is the one remaining reason to do nothing.
    gxt.WriteTo(gxtPath);
    std::filesystem::remove(exePath);
    state.ExportText(); // executable gone from its path
#endif
}

TEST_F(MenuExportTest, CancelWritesNothing)
{
    Open();
    // An empty optional is the answer of a cancelled dialog.
    view.exportFiles = {std::nullopt};
    state.ExportText();
    EXPECT_FALSE(std::filesystem::exists(dir.Path("menu.txt")));
}

TEST_F(MenuExportTest, ExistingFileIsReplaced)
{
    Open();
    // Far longer than the export, so writing over it without truncating would leave a tail of x.
    qm::fixtures::WriteBytes(dir.Path("menu.txt"), std::string(100000, 'x'));
    Export(dir.Path("menu.txt"));
    EXPECT_EQ(qm::fixtures::ReadBytes(dir.Path("menu.txt")), Expected());
}

TEST_F(MenuExportTest, UnwritableTargetReportsAndLeavesNothingBehind)
{
    Open();
    // A folder where the file should be: it can be neither created nor replaced.
    const std::string target = dir.Path("taken");
    std::filesystem::create_directory(target);
    // A plain remove succeeds on an empty folder; with a file inside, it fails.
    qm::fixtures::WriteBytes(dir.Path("taken/keep.txt"), "keep");
    try {
        Export(target);
        // By default FAIL records the failure and returns without throwing, so the catch below
        // does not swallow it.
        FAIL() << "the export should fail";
    } catch (const qm::FileError& e) {
        EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
    }
    EXPECT_TRUE(std::filesystem::is_directory(target));
    // Counts the top level only: keep.txt lies inside the folder and is left out, while a
    // temporary file left beside the target would make four.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Root()))
        ++files;
    EXPECT_EQ(files, 3u); // the executable, the GXT file, the folder and nothing else

    // A target in a missing folder fails the same way.
    EXPECT_THROW(Export(dir.Path("missing/menu.txt")), qm::FileError);
}
