// Opening, showing, saving and closing menus through the fake window.

#include "EditorFixture.h"

#include "FileChecks.h"
#include "base/IntegerConversion.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <ostream>

using qm::Control;
using qm::fixtures::MakeItem;
using qm::fixtures::MakeMenu;

namespace {

// The controls that SetControlsEnabled switches; the editor leaves the
// others (the menu list, the item group box, the labels) as the window has them.
const Control kEditingControls[] = {
    Control::ResetMenuButton, Control::SaveMenuButton, Control::MenuGroup,       Control::MenuKeyList,
    Control::ParentMenuField, Control::UnknownField,   Control::ItemList,        Control::ItemKeyList,
    Control::FunctionList,    Control::ParameterField, Control::TargetMenuField, Control::XField,
    Control::YField,          Control::AlignmentList,  Control::DeleteButton,    Control::ApplyButton,
    Control::AddButton,       Control::TargetGoButton, Control::UpButton,        Control::DownButton,
    Control::ParentGoButton,
};

// These three buttons need texts on top of an open menu. Apply is not among them, because
// EnabledBy rules on it separately: with texts ready it still waits for a changed item field.
bool NeedsTexts(Control c)
{
    return c == Control::SaveMenuButton || c == Control::DeleteButton || c == Control::AddButton;
}

// Which of the editing controls are enabled. With the rule below, the only
// statement of what SetControlsEnabled, ShowMenu and the Apply enabling
// leave enabled; the window's tests check only that its controls follow.
enum class Enabling {
    None,                // no files open
    Editing,             // a menu on screen, texts ready: all but Apply
    EditingWithoutTexts, // a menu on screen, texts not ready: all but Save Menu, Delete, Add and Apply
    EditingAndApply,     // an item field changed while texts are ready: all
};

// Holds only for the controls in kEditingControls. For any other control the answer means nothing,
// so ExpectEnabling checks those in a loop of its own.
bool EnabledBy(Enabling enabling, Control c)
{
    switch (enabling) {
    case Enabling::None:
        return false;
    case Enabling::Editing:
        return c != Control::ApplyButton;
    case Enabling::EditingWithoutTexts:
        return !NeedsTexts(c) && c != Control::ApplyButton;
    case Enabling::EditingAndApply:
        return true;
    }
    // Reached only by a value outside the four enumerators, since each of those returns from the
    // switch.
    return false;
}

const char* ToString(Enabling enabling)
{
    switch (enabling) {
    case Enabling::None:
        return "None";
    case Enabling::Editing:
        return "Editing";
    case Enabling::EditingWithoutTexts:
        return "EditingWithoutTexts";
    case Enabling::EditingAndApply:
        return "EditingAndApply";
    }
    return "?";
}

} // namespace

// GoogleTest builds a new fixture object for each test, so a test may change builders, settings
// and fault switches without putting them back for the next one.
class EditorStateTest : public EditorFixture {
public:
    // Checks in two passes. The first compares the editing controls with EnabledBy; the second
    // makes sure that no other control was touched. A control newly switched by SetControlsEnabled
    // therefore has to be added to kEditingControls, or the second pass reports it.
    void ExpectEnabling(Enabling enabling)
    {
        for (Control c : kEditingControls)
            EXPECT_EQ(view.Enabled(c), EnabledBy(enabling, c)) << qm::ToString(c) << " in " << ToString(enabling);
        // Walks the Control values by number from 0 to kControlCount - 1, so a new enumerator
        // inside that range is covered without a change here.
        for (int i = 0; i < qm::kControlCount; ++i) {
            const auto c = static_cast<Control>(i);
            if (std::find(std::begin(kEditingControls), std::end(kEditingControls), c) == std::end(kEditingControls)) {
                // Asks for no entry at all rather than for a particular state: a control that was
                // switched on would fail here just like one that was switched off.
                EXPECT_EQ(view.enabled.count(c), 0u) << qm::ToString(c) << " was switched";
            }
        }
    }

protected:
    // The face after a close, a failed open or a cancelled open, which must look alike. The GXT
    // path and the messages are not checked here because they differ between those cases, so the
    // tests check them on their own.
    void ExpectClosedFace()
    {
        EXPECT_FALSE(state.FilesOpen());
        // The executable's path is forgotten too, so a test that opens again after this has to
        // call SetExePath first.
        EXPECT_EQ(state.ExePath(), "");
        for (Control list : {Control::MenuList, Control::MenuKeyList, Control::ItemList, Control::ItemKeyList})
            EXPECT_EQ(view.EntryCount(list), 0) << qm::ToString(list);
        EXPECT_EQ(view.Selection(Control::FunctionList), -1);
        EXPECT_EQ(view.Selection(Control::AlignmentList), -1);
        // The function list is fixed and not read from the files: closing takes away its selection
        // but keeps its 54 entries.
        EXPECT_EQ(view.EntryCount(Control::FunctionList), 54);
        for (Control c : {Control::MenuGroup, Control::ItemGroup, Control::MenuText, Control::ItemText,
                          Control::ParentMenuField, Control::UnknownField, Control::ParameterField,
                          Control::TargetMenuField, Control::XField, Control::YField})
            EXPECT_EQ(view.Shown(c), "") << qm::ToString(c);
        ExpectEnabling(Enabling::None);
    }

    // Only moves the selection; the test must then call the handler, such as MenuKeyChosen,
    // itself. A failed ASSERT here returns from this helper alone, so the calling test runs on
    // with the old selection.
    void SelectKey(Control list, const std::string& name)
    {
        const int line = KeyLine(name);
        ASSERT_GE(line, 0) << name;
        view.UserSelect(list, line);
    }

    // Moves the selection before the handler runs, as a click does. When the handler then refuses
    // to leave the menu, the list already points at the new line and the editor has to move it
    // back.
    void ClickMenu(int n)
    {
        view.UserSelect(Control::MenuList, n);
        state.MenuListClicked();
    }
};

TEST_F(EditorStateTest, OpenShowsMenu29WithItsTextsAndFields)
{
    Open();

    ASSERT_TRUE(state.FilesOpen());
    EXPECT_FALSE(state.Changed());
    // Opening goes straight to menu 29, which is why most checks below it name that menu.
    EXPECT_EQ(state.CurrentMenu(), 29);
    const auto& menus = view.Entries(Control::MenuList);
    ASSERT_EQ(menus.size(), 33u);
    EXPECT_EQ(menus[0], "00. MENU00");
    EXPECT_EQ(menus[9], "09. MENU09");
    EXPECT_EQ(menus[32], "32. MENU32");
    EXPECT_EQ(view.Selection(Control::MenuList), 29);
    // The caption ends with the number of the last menu, 32, and not with the count of 33 list
    // entries.
    EXPECT_EQ(view.Shown(Control::MenuGroup), " Menu 29 of 32 ");
    EXPECT_EQ(view.Shown(Control::MenuText), "Title 29");
    EXPECT_EQ(view.Selection(Control::MenuKeyList), KeyLine("MENU29"));
    EXPECT_EQ(view.Text(Control::ParentMenuField), "28");
    EXPECT_EQ(view.Text(Control::UnknownField), "2");

    // The sample table gives menu n a count of n % 13 items, so menu 29 has 29 % 13 = 3.
    EXPECT_EQ(view.Entries(Control::ItemList), (std::vector<std::string>{"M29I00", "M29I01", "M29I02"}));
    EXPECT_EQ(view.Selection(Control::ItemList), 0);
    EXPECT_EQ(view.Shown(Control::ItemGroup), " Menu Item 1 ");
    EXPECT_EQ(view.Shown(Control::ItemText), "Item 29.00");
    EXPECT_EQ(view.Selection(Control::ItemKeyList), KeyLine("M29I00"));
    EXPECT_EQ(view.Selection(Control::FunctionList), 29);
    EXPECT_EQ(view.Text(Control::ParameterField), "0");
    EXPECT_EQ(view.Text(Control::TargetMenuField), "30");
    EXPECT_EQ(view.Text(Control::XField), "320");
    EXPECT_EQ(view.Text(Control::YField), "100");
    EXPECT_EQ(view.Selection(Control::AlignmentList), 0);

    // The key lists hold every key name of the index, in file order.
    EXPECT_EQ(view.EntryCount(Control::MenuKeyList), static_cast<int>(gxt.Entries().size()));
    // Both key lists carry the same names in the same order, so a line number from KeyLine is
    // valid in either.
    EXPECT_EQ(view.Entries(Control::MenuKeyList), view.Entries(Control::ItemKeyList));
    EXPECT_EQ(view.Entries(Control::MenuKeyList).front(), "MENU00");

    ExpectEnabling(Enabling::Editing);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(view.questions.empty());
}

TEST_F(EditorStateTest, OpenWithoutUsableTextFileShowsBracketedKeysAndEmptiesThePath)
{
    WriteFiles();
    // No file exists under this name. That is not an error for OpenFiles: the executable opens
    // without texts.
    state.CurrentSettings().gxtPath = dir.Path("missing.gxt");
    state.SetExePath(exePath);
    state.OpenFiles();

    ASSERT_TRUE(state.FilesOpen());
    // The path that led nowhere is cleared from the settings. A file that exists but is no GXT
    // file is treated differently: there the open fails and the path stays.
    EXPECT_EQ(state.CurrentSettings().gxtPath, "");
    EXPECT_EQ(view.EntryCount(Control::MenuKeyList), 0);
    EXPECT_EQ(view.EntryCount(Control::ItemKeyList), 0);
    // Without a text the key's name stands in for it in brackets, so the user can still tell menus
    // and items apart.
    EXPECT_EQ(view.Shown(Control::MenuText), "[MENU29]");
    EXPECT_EQ(view.Shown(Control::ItemText), "[M29I00]");
    EXPECT_EQ(view.Selection(Control::MenuKeyList), -1);
    ExpectEnabling(Enabling::EditingWithoutTexts);

    // Typing into an item field never offers Apply without texts.
    view.UserType(Control::XField, "7");
    // The test calls the change handler itself after typing. The handler has to ask whether texts
    // are ready before it enables Apply.
    state.ItemFieldChanged();
    EXPECT_FALSE(view.Enabled(Control::ApplyButton));
}

// Files chosen as the GXT file that are no GXT files at all, and what is wrong with each.
struct NotAGxtFileCase {
    // Becomes the last part of the test's name through the generator in INSTANTIATE_TEST_SUITE_P,
    // so it must be unique in the table and made of letters, digits and underscores only.
    const char* name;
    // Takes the running test as an argument because the table is built before any fixture exists;
    // the path and the GXT builder are known only then.
    std::function<void(EditorFixture& test)> write; // writes the file at gxtPath
    // A piece of a sentence that ends in a full stop. Both tests below put it in the middle of a
    // longer message and go on with a blank, so a new row must keep that form.
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter of a
// failing test; without it the parameter is shown as raw bytes.
void PrintTo(const NotAGxtFileCase& c, std::ostream* os)
{
    *os << c.name;
}

// The first two rows write plain bytes. The last two bend the fixture's own GXT builder, so their
// files are wrong in one place only and the check has to get that far to give the right reason.
const NotAGxtFileCase kNotAGxtFiles[] = {
    {"PlainText", [](EditorFixture& t) { qm::fixtures::WriteBytes(t.gxtPath, "Menu texts\r\nMain Menu\r\n"); },
     "it does not begin with a TABL block."},
    {"EmptyFile", [](EditorFixture& t) { qm::fixtures::WriteBytes(t.gxtPath, ""); },
     "it does not begin with a TABL block."},
    {"NoMainEntry", [](EditorFixture& t) { t.gxt.OmitMain().WriteTo(t.gxtPath); },
     "its table of blocks has no MAIN entry."},
    {"MainLeadsElsewhere", [](EditorFixture& t) { t.gxt.SetKeyMagic("TDAT").WriteTo(t.gxtPath); },
     "the MAIN entry of its table of blocks does not lead to a TKEY block."},
};

class NotAGxtFileTest : public EditorStateTest, public ::testing::WithParamInterface<NotAGxtFileCase> {};

TEST_P(NotAGxtFileTest, OpenEndsClosedAndSaysWhatIsWrongWithTheFile)
{
    // Writes the executable alone, since the row supplies the GXT file. Open and WriteFiles are
    // not used here.
    exe.WriteTo(exePath);
    GetParam().write(*this);
    state.CurrentSettings().gxtPath = gxtPath;
    state.SetExePath(exePath);
    // The failure arrives as an error thrown by OpenFiles, not as a message in the window, which
    // is why the messages are expected to be empty below.
    EXPECT_EQ(ErrorOf([&] { state.OpenFiles(); }),
              "\"" + gxtPath + "\" is not a GXT file: " + GetParam().reason +
                  " The executable was not opened. Choose the game's GXT file with Options > Select Text File...");
    ExpectClosedFace();
    // Unlike a missing file, the refused one keeps its place in the settings, so the path named in
    // the error is still the one configured.
    EXPECT_EQ(state.CurrentSettings().gxtPath, gxtPath);
    EXPECT_TRUE(view.messages.empty());
    // The progress display must end on the way out through the exception as well, not just after a
    // successful open.
    EXPECT_EQ(view.progressRunning, 0);
    // Both files are released.
    EXPECT_NO_THROW((void)qm::FileSystem::Native().Open(exePath, qm::OpenMode::ReadWriteDenyWrite));
    EXPECT_NO_THROW((void)qm::FileSystem::Native().Open(gxtPath, qm::OpenMode::ReadWriteDenyWrite));
}

TEST_P(NotAGxtFileTest, ChoosingItSaysWhatIsWrongAndKeepsTheChoice)
{
    // No executable is written, because looking at a chosen text file must work with nothing open.
    GetParam().write(*this);
    // The answers the fake window gives when asked for a text file. A std::nullopt in this list
    // stands for Cancel.
    view.textFiles = {gxtPath};
    state.SelectTextFile();
    EXPECT_EQ(state.CurrentSettings().gxtPath, gxtPath);
    // Here the problem is a message and not an exception: choosing a file opens nothing, so
    // nothing has failed yet and the text only says what File > Open would do.
    EXPECT_EQ(view.messages, std::vector<std::string>{"\"" + gxtPath + "\" is not a GXT file: " + GetParam().reason +
                                                      " File > Open cannot open the executable with it; choose the "
                                                      "game's GXT file with Options > Select Text File..."});
    EXPECT_EQ(view.progressRunning, 0);
    EXPECT_NO_THROW((void)qm::FileSystem::Native().Open(gxtPath, qm::OpenMode::ReadWriteDenyWrite));
}

INSTANTIATE_TEST_SUITE_P(Files, NotAGxtFileTest, ::testing::ValuesIn(kNotAGxtFiles),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(EditorStateTest, ChoosingAGoodTextFileSaysNothingAndReadsOnlyItsStructure)
{
    // Keys far beyond what the check reads: only the blocks before the index are looked at.
    for (int i = 0; i < 5000; ++i)
        gxt.Add("K" + std::to_string(i), "text");
    gxt.WriteTo(gxtPath);
    view.textFiles = {gxtPath};
    state.SelectTextFile();
    EXPECT_EQ(state.CurrentSettings().gxtPath, gxtPath);
    EXPECT_TRUE(view.messages.empty());
    // Even this short look runs under the progress display, which is what makes it possible to
    // cancel it.
    EXPECT_EQ(view.progressStarted, 1);
    EXPECT_EQ(view.progressRunning, 0);
    // With 5000 added keys the limit is 5000 * 12 = 60,000 bytes. The largest single transfer must
    // stay below it, so loading the whole index in one go would fail here.
    EXPECT_LT(fs.largestTransfer, std::size_t{5000} * 12) << "the key index was read";
}

TEST_F(EditorStateTest, ChoosingATextFileThatCannotBeReadSaysSo)
{
    const std::string missing = dir.Path("missing.gxt");
    view.textFiles = {missing};
    state.SelectTextFile();
    // The choice is kept even though the file is missing. It is OpenFiles that clears such a path,
    // once the user opens with it.
    EXPECT_EQ(state.CurrentSettings().gxtPath, missing);
    EXPECT_EQ(view.messages, std::vector<std::string>{"Cannot open \"" + missing +
                                                      "\": no such file or directory. File > Open would open the "
                                                      "executable without texts."});
}

TEST_F(EditorStateTest, CancelWhileTheChosenTextFileIsLookedAtKeepsTheChoiceQuietly)
{
    gxt.WriteTo(gxtPath);
    view.textFiles = {gxtPath};
    // Cancels at the first progress report, number 0. With -1 nothing is cancelled.
    view.cancelAtReport = 0;
    state.SelectTextFile();
    EXPECT_EQ(state.CurrentSettings().gxtPath, gxtPath);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.progressRunning, 0);
}

// A missing executable ends OpenFiles without an exception and before it touches the window,
// unlike one that exists but cannot be opened.
TEST_F(EditorStateTest, OpenOfAMissingExecutableDoesNothing)
{
    gxt.WriteTo(gxtPath);
    state.CurrentSettings().gxtPath = gxtPath;
    state.SetExePath(dir.Path("nothing-here.exe"));
    // A marker in a field that opening fills and closing empties. If it survives, OpenFiles did
    // neither.
    view.SetText(Control::MenuGroup, "untouched");
    state.OpenFiles();
    EXPECT_FALSE(state.FilesOpen());
    EXPECT_EQ(view.Shown(Control::MenuGroup), "untouched");
}

TEST_F(EditorStateTest, ExecutableHeldByAnotherEditorFailsWithAClearErrorAndLeavesClosed)
{
    WriteFiles();
    // The handle must live until the end of the test: once it is destroyed, the executable is no
    // longer held and the open below would succeed.
    auto other = qm::FileSystem::Native().Open(exePath, qm::OpenMode::ReadWriteDenyWrite);
    state.CurrentSettings().gxtPath = gxtPath;
    state.SetExePath(exePath);
    try {
        state.OpenFiles();
        // FAIL records the failure and returns from the test, so the catch below sees only what
        // OpenFiles throws.
        FAIL() << "the open should fail";
    } catch (const qm::FileError& e) {
        // Asks only that the path is named, which leaves the rest of the wording free to change.
        EXPECT_NE(std::string(e.what()).find(exePath), std::string::npos) << e.what();
    }
    ExpectClosedFace();
}

struct TableFitCase {
    const char* name;
    std::uint32_t offset;
};

void PrintTo(const TableFitCase& c, std::ostream* os)
{
    *os << c.name << ": offset " << c.offset;
}

class TableFitTest : public EditorStateTest, public ::testing::WithParamInterface<TableFitCase> {};

// The table must lie wholly inside the file, and this has to be found out before anything is shown
// or written. The error names both numbers so that the user can compare the offset with the size.
TEST_P(TableFitTest, TableBeyondTheEndOfTheFileIsRefusedWithOffsetAndSize)
{
    WriteFiles();
    const std::string before = ExeBytes();
    // Only the setting moves; the executable on disk stays as WriteFiles left it.
    state.CurrentSettings().menuOffset = GetParam().offset;
    state.CurrentSettings().gxtPath = gxtPath;
    state.SetExePath(exePath);
    try {
        state.OpenFiles();
        FAIL() << "the open should fail";
    } catch (const qm::FileError& e) {
        const std::string text = e.what();
        // The offset is expected as an unsigned decimal number, so the last row looks for
        // 4294967295 and not for -1.
        EXPECT_NE(text.find(qm::ToDecimal(std::uint64_t{GetParam().offset})), std::string::npos) << text;
        EXPECT_NE(text.find(qm::ToDecimal(kExeSize)), std::string::npos) << text;
    }
    ExpectClosedFace();
    EXPECT_EQ(ExeBytes(), before);
}

// LastRecordCutShort puts the end of the table at kExeSize + 1, one byte too far. NegativeOffset
// is -1 seen as 32 unsigned bits: added in 32 bits, 4294967295 + kTableSize wraps to kTableSize -
// 1 and would seem to fit, so the sum needs a wider type or another form of check.
INSTANTIATE_TEST_SUITE_P(Offsets, TableFitTest,
                         ::testing::Values(TableFitCase{"LastRecordCutShort",
                                                        EditorFixture::kExeSize - qm::kTableSize + 1},
                                           TableFitCase{"WhollyBeyond", EditorFixture::kExeSize + 10},
                                           TableFitCase{"NegativeOffset", 4294967295u}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(EditorStateTest, TableEndingExactlyAtTheEndOfTheFileOpens)
{
    // The counterpart of LastRecordCutShort: the file is kOffset + kTableSize bytes long, so the
    // last record ends on the last byte. Replacing the builder drops its contents, so the sample
    // table has to be put in again before Open writes the file.
    exe = qm::fixtures::ExeBuilder(kOffset + qm::kTableSize, kOffset);
    exe.UseSampleTable();
    Open();
    EXPECT_TRUE(state.FilesOpen());
    EXPECT_EQ(view.Entries(Control::MenuList)[32], "32. MENU32");
}

TEST_F(EditorStateTest, ShowMenuOutOfRangeChangesAndAsksNothing)
{
    Open();
    // Leaves a change pending, so that a call which got past the range check would show itself by
    // asking or by clearing the mark.
    state.HeaderKeyPressed();
    // Valid menus are 0 to 32, so -1 and 33 are the nearest values outside on either side.
    for (int n : {-1, 33, 1000}) {
        state.ShowMenu(n, true);
        EXPECT_EQ(state.CurrentMenu(), 29);
        EXPECT_TRUE(state.Changed());
    }
    EXPECT_TRUE(view.questions.empty());
    EXPECT_EQ(view.Shown(Control::MenuGroup), " Menu 29 of 32 ");
}

TEST_F(EditorStateTest, CaptionsOfFirstAndLastMenuAndItem)
{
    // The sample's menu 32 has only 32 % 13 = 6 items. Twelve are needed here to reach item 11.
    // The record must be set before Open, which writes the builder to disk.
    exe.SetMenu(32, MakeMenu("MENU32", 0, 0, std::vector<qm::MenuItemRecord>(12, MakeItem("M32I00"))));
    Open();
    state.ShowMenu(0, false);
    EXPECT_EQ(view.Shown(Control::MenuGroup), " Menu 0 of 32 ");
    state.ShowMenu(32, false);
    EXPECT_EQ(view.Shown(Control::MenuGroup), " Menu 32 of 32 ");
    state.ShowItem(11);
    EXPECT_EQ(view.Shown(Control::ItemGroup), " Menu Item 12 ");
    EXPECT_EQ(view.Selection(Control::ItemList), 11);
}

TEST_F(EditorStateTest, MenuWithoutItemsShowsSlotZeroAndNoSelection)
{
    Open();
    state.ShowMenu(13, false); // 13 % 13 == 0 items
    EXPECT_EQ(view.EntryCount(Control::ItemList), 0);
    EXPECT_EQ(view.Selection(Control::ItemList), -1);
    // There is no item to select, yet the item fields still show slot 0. The caption therefore
    // reads item 1 while the list has no selection.
    EXPECT_EQ(view.Shown(Control::ItemGroup), " Menu Item 1 ");
    EXPECT_EQ(view.Shown(Control::ItemText), "");
    EXPECT_EQ(view.Selection(Control::FunctionList), 0);
    EXPECT_EQ(view.Text(Control::XField), "0");
}

TEST_F(EditorStateTest, CodesWithoutListEntryShowNoSelection)
{
    // Codes with no line in their list: function 60 lies past the 54 entries, numbered 0 to 53,
    // and alignment 7 has none either. The two names are not among the GXT keys.
    exe.SetMenu(3, MakeMenu("NOKEY", -1, 127, {MakeItem("GONE", 60, 255, 255, 65535, 5, 7)}));
    Open();
    state.ShowMenu(3, false);
    EXPECT_EQ(view.Shown(Control::MenuText), "[NOKEY]");
    EXPECT_EQ(view.Selection(Control::MenuKeyList), -1);
    // The parent menu is a signed byte, so -1 appears as -1. The target menu below is unsigned and
    // shows 255 for the same bits.
    EXPECT_EQ(view.Text(Control::ParentMenuField), "-1");
    EXPECT_EQ(view.Text(Control::UnknownField), "127");
    EXPECT_EQ(view.Shown(Control::ItemText), "[GONE]");
    EXPECT_EQ(view.Selection(Control::ItemKeyList), -1);
    // No selection is the right answer here; picking a near or first line instead would show a
    // function that the record does not have.
    EXPECT_EQ(view.Selection(Control::FunctionList), -1);
    EXPECT_EQ(view.Selection(Control::AlignmentList), -1);
    EXPECT_EQ(view.Text(Control::ParameterField), "255");
    EXPECT_EQ(view.Text(Control::TargetMenuField), "255");
    EXPECT_EQ(view.Text(Control::XField), "65535");
    EXPECT_EQ(view.Text(Control::YField), "5");
}

TEST_F(EditorStateTest, ShowingAnItemNeverLeavesApplyEnabled)
{
    Open();
    // Filling the item fields raised their change events, which enable Apply
    // while texts are available; the end of ShowItem disables it again.
    EXPECT_FALSE(view.editChanges.empty());
    EXPECT_FALSE(view.Enabled(Control::ApplyButton));
    // Item 2 is the third line. Moving to it fills the fields a second time, so Apply has to be
    // switched off again and not just once after the open.
    view.UserSelect(Control::ItemList, 2);
    state.ItemListClicked();
    EXPECT_FALSE(view.Enabled(Control::ApplyButton));
    EXPECT_EQ(view.Shown(Control::ItemGroup), " Menu Item 3 ");
}

TEST_F(EditorStateTest, ShowingAMenuFillsTheHeaderFieldsWithoutMarkingAChange)
{
    Open();
    state.ShowMenu(5, false);
    EXPECT_FALSE(state.Changed());
    // The mark comes from the key press handler and not from the contents of the fields. That is
    // why ShowMenu can fill them and leave Changed false.
    state.HeaderKeyPressed();
    EXPECT_TRUE(state.Changed());
}

TEST_F(EditorStateTest, ChoosingAMenuKeyShowsItsTextAndMarksAChangeButKeepsTheList)
{
    Open();
    SelectKey(Control::MenuKeyList, "MENU05");
    state.MenuKeyChosen();
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(view.Shown(Control::MenuText), "Title 05");
    // The list shows the stored records, so its entry keeps the old name until the menu is saved.
    EXPECT_EQ(view.Entries(Control::MenuList)[29], "29. MENU29");
    // The chosen key is held only by the window for now; the header in memory takes it over when
    // the menu is saved.
    EXPECT_EQ(state.Header().textKey.Name(), "MENU29");
}

TEST_F(EditorStateTest, ClickingTheShownMenuRereadsItAndAsksOnlyWithPendingEdits)
{
    Open();
    // Typed without HeaderKeyPressed, so the editor knows of no change. The click then rereads the
    // menu without a question and 28 comes back.
    view.UserType(Control::ParentMenuField, "9");
    ClickMenu(29);
    EXPECT_TRUE(view.questions.empty());
    EXPECT_EQ(view.Text(Control::ParentMenuField), "28");

    view.UserType(Control::ParentMenuField, "9");
    state.HeaderKeyPressed();
    // The answer has to be queued before the click, because the question is asked inside
    // MenuListClicked. False means No.
    view.answers = {false};
    ClickMenu(29);
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0].caption, "Save changes?");
    EXPECT_EQ(view.questions[0].text, "Would you like to save the changes made to menu 29?");
    // No drops the typed 9: the menu is read again and shows the 28 of the file.
    EXPECT_EQ(view.Text(Control::ParentMenuField), "28");
    EXPECT_FALSE(state.Changed());
}

TEST_F(EditorStateTest, AnsweringNoDropsTheEditsAndLeavesTheFile)
{
    Open();
    const std::string before = ExeBytes();
    view.UserType(Control::ParentMenuField, "7");
    state.HeaderKeyPressed();
    view.answers = {false};
    ClickMenu(5);
    EXPECT_EQ(state.CurrentMenu(), 5);
    EXPECT_EQ(view.Shown(Control::MenuGroup), " Menu 5 of 32 ");
    EXPECT_EQ(ExeBytes(), before);
}

TEST_F(EditorStateTest, AnsweringYesSavesTheOldMenuThenShowsTheNewOne)
{
    Open();
    const std::string before = ExeBytes();
    view.UserType(Control::ParentMenuField, "7");
    view.UserType(Control::UnknownField, "-2");
    state.HeaderKeyPressed();
    view.answers = {true};
    ClickMenu(5);

    EXPECT_EQ(state.CurrentMenu(), 5);
    EXPECT_FALSE(state.Changed());
    // Starts from the builder's record of menu 29 and changes the two typed fields, so everything
    // else in the record has to come through the save as it was.
    qm::MenuScreenRecord expected = exe.Menu(29);
    expected.header.parentMenu = 7;
    expected.header.unknownByte = -2;
    ExpectOnlyRecordChanged(before, 29, expected);
}

TEST_F(EditorStateTest, AnsweringYesWithANonNumberReportsAndStaysWithTheEdits)
{
    Open();
    const std::string before = ExeBytes();
    view.UserType(Control::ParentMenuField, "abc");
    state.HeaderKeyPressed();
    view.answers = {true};
    ClickMenu(5);
    // A wrong value is reported by message and does not throw, unlike a failing disk. The caller
    // has to notice the failed save all the same, or it would go on to menu 5 and lose the edits.
    EXPECT_EQ(view.messages, (std::vector<std::string>{"Can't save menu 29!\r\nMaybe you entered a wrong value."}));
    EXPECT_EQ(state.CurrentMenu(), 29);
    // ClickMenu had already moved the selection to 5, so finding 29 here shows that the editor put
    // it back.
    EXPECT_EQ(view.Selection(Control::MenuList), 29);
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(view.Text(Control::ParentMenuField), "abc");
    EXPECT_EQ(ExeBytes(), before);
}

TEST_F(EditorStateTest, ResetDropsEditsWithoutAsking)
{
    Open();
    view.UserType(Control::UnknownField, "55");
    state.HeaderKeyPressed();
    // Rereads the menu from the file with a change pending. Asking for the reset is itself the
    // decision to drop the edits, so no question comes first.
    state.ResetMenu();
    EXPECT_TRUE(view.questions.empty());
    EXPECT_FALSE(state.Changed());
    EXPECT_EQ(view.Text(Control::UnknownField), "2");
}

TEST_F(EditorStateTest, SaveWritesExactlyTheRecordAndShowsItAgain)
{
    Open();
    const std::string before = ExeBytes();
    SelectKey(Control::MenuKeyList, "MENU05");
    state.MenuKeyChosen();
    // A dollar sign starts a hexadecimal number. $FF is 255, which does not fit a signed byte; its
    // bits are kept and read as 255 - 256 = -1.
    view.UserType(Control::ParentMenuField, "$FF");
    // Too large for a byte, and not refused: the low eight bits are stored, 300 - 256 = 44.
    view.UserType(Control::UnknownField, "300");
    state.SaveSelectedMenu();

    qm::MenuScreenRecord expected = exe.Menu(29);
    expected.header.textKey = qm::TextKey::FromName("MENU05");
    expected.header.parentMenu = -1;
    expected.header.unknownByte = 44;
    ExpectOnlyRecordChanged(before, 29, expected);

    EXPECT_FALSE(state.Changed());
    EXPECT_EQ(view.Entries(Control::MenuList)[29], "29. MENU05");
    EXPECT_EQ(view.Shown(Control::MenuText), "Title 05");
    // The fields show what the record now holds and not what was typed, so the user sees -1 and 44
    // straight after the save.
    EXPECT_EQ(view.Text(Control::ParentMenuField), "-1");
    EXPECT_EQ(view.Text(Control::UnknownField), "44");
    EXPECT_TRUE(view.messages.empty());
}

struct MenuSaveFailureCase {
    const char* name;
    // False takes away the selected key before the save. Otherwise the key that Open selected for
    // menu 29 stays.
    bool keySelected;
    const char* parent;
    const char* unknown;
};

void PrintTo(const MenuSaveFailureCase& c, std::ostream* os)
{
    *os << c.name << ": parent \"" << c.parent << "\", unknown \"" << c.unknown << '"'
        << (c.keySelected ? "" : ", no key selected");
}

class MenuSaveFailureTest : public EditorStateTest, public ::testing::WithParamInterface<MenuSaveFailureCase> {};

TEST_P(MenuSaveFailureTest, ReportsAndWritesNothing)
{
    Open();
    const std::string before = ExeBytes();
    // Marks a change first, so that the check for Changed below shows the refused save left the
    // mark in place.
    state.HeaderKeyPressed();
    if (!GetParam().keySelected)
        view.UserSelect(Control::MenuKeyList, -1);
    view.UserType(Control::ParentMenuField, GetParam().parent);
    view.UserType(Control::UnknownField, GetParam().unknown);
    state.SaveMenu(29);
    EXPECT_EQ(view.messages, (std::vector<std::string>{"Can't save menu 29!\r\nMaybe you entered a wrong value."}));
    EXPECT_EQ(ExeBytes(), before);
    EXPECT_TRUE(state.Changed());
    // Stronger than equal bytes: the input must be checked in full before the first write, so not
    // even a write of the same contents may happen.
    EXPECT_EQ(fs.writeCalls, 0);
}

// Each row has one thing wrong and the rest valid, so it fails for that reason alone. The row with
// "12 " shows that the whole text must be a number; digits followed by something else are not cut
// off and accepted.
INSTANTIATE_TEST_SUITE_P(Inputs, MenuSaveFailureTest,
                         ::testing::Values(MenuSaveFailureCase{"NoKeySelected", false, "1", "1"},
                                           MenuSaveFailureCase{"ParentNotANumber", true, "abc", "1"},
                                           MenuSaveFailureCase{"ParentWithTrailingBlank", true, "12 ", "1"},
                                           MenuSaveFailureCase{"UnknownEmpty", true, "1", ""}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(EditorStateTest, SaveWithoutTextsFailsBecauseNoKeyCanBeSelected)
{
    WriteFiles();
    state.SetExePath(exePath);
    state.OpenFiles(); // no GXT path at all
    ASSERT_TRUE(state.FilesOpen());
    const std::string before = ExeBytes();
    // The number fields hold valid values from the record, so the missing key selection is what
    // makes the save fail.
    state.SaveMenu(29);
    EXPECT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(ExeBytes(), before);
}

struct WriteFaultCase {
    const char* name;
    bool failWrites;
    bool failSync;
    bool dropWrites;
};

void PrintTo(const WriteFaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class WriteFaultTest : public EditorStateTest, public ::testing::WithParamInterface<WriteFaultCase> {};

TEST_P(WriteFaultTest, FailedSaveIsReportedAndKeepsTheEditsForARetry)
{
    Open();
    view.UserType(Control::ParentMenuField, "4");
    state.HeaderKeyPressed();
    fs.failWrites = GetParam().failWrites;
    fs.failSync = GetParam().failSync;
    fs.dropWrites = GetParam().dropWrites;
    // A fault of the disk comes out as a FileError, not as the message about a wrong value. The
    // lost write has to be noticed as well as the one that fails.
    EXPECT_THROW(state.SaveSelectedMenu(), qm::FileError);
    // The mark may be cleared only after the save has fully succeeded, since it is what makes the
    // editor ask before the edits are dropped.
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(view.Text(Control::ParentMenuField), "4");
    // The header in memory already carries the new value although the save failed. It can thus be
    // ahead of the file, and Changed stays true for as long as that is so.
    EXPECT_EQ(state.Header().parentMenu, 4);

    // Once the disk behaves, the same save goes through.
    fs.failWrites = fs.failSync = fs.dropWrites = false;
    state.SaveSelectedMenu();
    EXPECT_FALSE(state.Changed());
    // Reads byte 8 of the record, the parent menu, straight from the file, so the check does not
    // depend on what the editor believes it wrote.
    EXPECT_EQ(static_cast<std::int8_t>(RecordInFile(29)[8]), 4);
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteFaultTest,
                         ::testing::Values(WriteFaultCase{"WriteFails", true, false, false},
                                           WriteFaultCase{"SyncFails", false, true, false},
                                           WriteFaultCase{"WriteLost", false, false, true}),
                         [](const auto& row) { return std::string(row.param.name); });

struct FailedMoveCase {
    const char* name;
    bool saveFails; // the save from the question fails; otherwise the chosen menu cannot be read
};

void PrintTo(const FailedMoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailedMoveTest : public EditorStateTest, public ::testing::WithParamInterface<FailedMoveCase> {};

// Moving to another menu can fail at two points: while saving the old one or while reading the new
// one. In both cases the editor must stay wholly on the old menu, with its number, fields, mark
// and list selection still in agreement.
TEST_P(FailedMoveTest, StaysOnTheEditedMenuAndSaveMenuStillWritesIt)
{
    Open();
    const std::string before = ExeBytes();
    view.UserType(Control::ParentMenuField, "4");
    state.HeaderKeyPressed();
    if (GetParam().saveFails) {
        fs.failWrites = true;
        view.answers = {true};
    } else {
        // Lets no further read succeed. The answer No skips the save, so the reading of menu 5 is
        // what fails.
        fs.readsBeforeEof = 0;
        view.answers = {false};
    }
    // Written out instead of calling ClickMenu so that the expected exception can come only from
    // the handler.
    view.UserSelect(Control::MenuList, 5);
    EXPECT_THROW(state.MenuListClicked(), qm::FileError);
    // Both faults are lifted before the checks, because the save further down needs a working
    // file.
    fs.failWrites = false;
    fs.readsBeforeEof = -1;

    EXPECT_EQ(state.CurrentMenu(), 29);
    // Answering No does not clear the mark by itself. The edits count as dropped only once the new
    // menu has been read.
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(view.Shown(Control::MenuGroup), " Menu 29 of 32 ");
    EXPECT_EQ(view.Text(Control::ParentMenuField), "4");
    // The menu list points at the menu on screen again, so Save Menu
    // writes the edits into their own record and not into the one clicked.
    EXPECT_EQ(view.Selection(Control::MenuList), 29);
    // Saves into the record that the menu list points at. With the selection left on 5, the edits
    // of menu 29 would overwrite menu 5.
    state.SaveSelectedMenu();
    qm::MenuScreenRecord expected = exe.Menu(29);
    expected.header.parentMenu = 4;
    ExpectOnlyRecordChanged(before, 29, expected);
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedMoveTest,
                         ::testing::Values(FailedMoveCase{"SaveFromTheQuestionFails", true},
                                           FailedMoveCase{"ChosenMenuCannotBeRead", false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(EditorStateTest, OpenWhoseFirstMenuCannotBeReadEndsClosed)
{
    WriteFiles();
    state.SetExePath(exePath); // no GXT path: the one read of the table is the only read before menu 29
    // One read is allowed, the one of the table. The next read, for the record of menu 29, fails
    // after the files are open, so the open has to be undone.
    fs.readsBeforeEof = 1;
    EXPECT_THROW(state.OpenFiles(), qm::FileError);
    fs.readsBeforeEof = -1;
    ExpectClosedFace();
    EXPECT_NO_THROW((void)qm::FileSystem::Native().Open(exePath, qm::OpenMode::ReadWriteDenyWrite));
}

#ifndef _WIN32 // on Windows no program can cut short the executable the editor holds open
TEST_F(EditorStateTest, ExecutableCutShortWhileOpenGivesAnErrorNotStaleData)
{
    Open();
    // Leaves three whole records, numbers 0 to 2. Record 5 now lies beyond the end, and record 2
    // ends exactly there.
    std::filesystem::resize_file(exePath, kOffset + 3 * qm::kRecordSize);
    try {
        state.ShowMenu(5, false);
        FAIL() << "reading a record beyond the end must fail";
    } catch (const qm::FileError& e) {
        EXPECT_NE(std::string(e.what()).find(exePath), std::string::npos) << e.what();
    }
    EXPECT_EQ(state.CurrentMenu(), 29);
    EXPECT_EQ(view.Shown(Control::MenuGroup), " Menu 29 of 32 ");
    // The failed read must not spoil the open file: a record that still exists can be shown
    // afterwards.
    state.ShowMenu(2, false);
    EXPECT_EQ(state.CurrentMenu(), 2);
}
#endif

TEST_F(EditorStateTest, CloseReturnsToTheClosedFaceAndASecondCloseDoesNothing)
{
    Open();
    state.HeaderKeyPressed();
    // Closing asks its own question, with its own kind of answer, and not the yes or no question
    // of a change of menu. That is why the questions stay empty and saveQuestions holds the menu's
    // number.
    view.saveAnswers = {qm::SaveChangesAnswer::Discard};
    state.CloseFiles();
    ExpectClosedFace();
    EXPECT_TRUE(view.questions.empty());
    EXPECT_EQ(view.saveQuestions, std::vector<int>{29});
    // A second close that emptied the window again would wipe this marker.
    view.SetText(Control::MenuGroup, "marker");
    state.CloseFiles();
    EXPECT_EQ(view.Shown(Control::MenuGroup), "marker");

    // The executable is released: another editor can open it for writing now.
    EXPECT_NO_THROW((void)qm::FileSystem::Native().Open(exePath, qm::OpenMode::ReadWriteDenyWrite));
}

TEST_F(EditorStateTest, ReopeningReleasesThePreviousFilesFirst)
{
    Open();
    state.HeaderKeyPressed();
    // OpenFiles must let go of the executable before it opens it again; a handle still held would
    // refuse the new one, as in the test with the other editor. It also drops the pending change
    // without the yes or no question.
    state.OpenFiles();
    EXPECT_TRUE(state.FilesOpen());
    EXPECT_FALSE(state.Changed());
    EXPECT_TRUE(view.questions.empty());
    // Still 33 and not 66: the lists are filled anew and not added to.
    EXPECT_EQ(view.EntryCount(Control::MenuList), 33);
}

#ifndef _WIN32 // on Windows no program can delete the GXT file the editor holds open
TEST_F(EditorStateTest, ReadinessFollowsTheFileAtTheTextPathNow)
{
    Open();
    ASSERT_TRUE(state.TextTableReady());
    std::filesystem::remove(gxtPath);
    // The answer is not remembered from the open. It changes as soon as the file is gone, even
    // though nothing told the editor.
    EXPECT_FALSE(state.TextTableReady());
    // A lookup by index has no key name to fall back on, so it gives dashes, while the lookup by
    // key gives the name in brackets.
    EXPECT_EQ(state.LookupTextByIndex(0), "---");
    EXPECT_EQ(state.LookupTextByKey(qm::TextKey::FromName("MENU01")).text, "[MENU01]");
    state.SetControlsEnabled(true);
    ExpectEnabling(Enabling::EditingWithoutTexts);
}
#endif

// --- which controls are enabled ------------------------------------------------------

namespace {

struct EnablingCase {
    const char* name;
    // A plain function pointer, so a lambda in the table can capture nothing and must reach
    // everything through the test it is given.
    void (*arrange)(EditorStateTest& t);
    Enabling expected;
};

void PrintTo(const EnablingCase& c, std::ostream* os)
{
    *os << c.name;
}

void OpenWithoutTexts(EditorStateTest& t)
{
    t.WriteFiles();
    t.state.CurrentSettings().gxtPath = t.dir.Path("missing.gxt");
    t.state.SetExePath(t.exePath);
    t.state.OpenFiles();
}

// Needs an open menu, with or without texts. It calls the change handler as well as typing, since
// the handler decides about Apply.
void TypeIntoX(EditorStateTest& t)
{
    t.view.UserType(Control::XField, "7");
    t.state.ItemFieldChanged();
}

// Each row brings a fresh test into a situation and names the rule that must then hold. Order
// matters inside a row: builder changes and a cancel point come before the open, and typing comes
// after it.
const EnablingCase kEnablingCases[] = {
    {"OpenWithTexts", [](EditorStateTest& t) { t.Open(); }, Enabling::Editing},
    {"OpenWithoutTexts", OpenWithoutTexts, Enabling::EditingWithoutTexts},
    {"ItemFieldTypedWithTexts",
     [](EditorStateTest& t) {
         t.Open();
         TypeIntoX(t);
     },
     Enabling::EditingAndApply},
    {"ItemFieldTypedWithoutTexts",
     [](EditorStateTest& t) {
         OpenWithoutTexts(t);
         TypeIntoX(t);
     },
     Enabling::EditingWithoutTexts},
    {"ItemKeyChosen",
     [](EditorStateTest& t) {
         t.Open();
         t.view.UserSelect(Control::ItemKeyList, 0);
         t.state.ItemKeyChosen();
     },
     Enabling::EditingAndApply},
    {"ItemShownAfterATypedField",
     [](EditorStateTest& t) {
         t.Open();
         TypeIntoX(t);
         t.view.UserSelect(Control::ItemList, 1);
         t.state.ItemListClicked();
     },
     Enabling::Editing},
    {"MenuShownAgainAfterATypedField",
     [](EditorStateTest& t) {
         t.Open();
         TypeIntoX(t);
         t.state.ResetMenu();
     },
     Enabling::Editing},
    {"ItemApplied",
     [](EditorStateTest& t) {
         t.Open();
         TypeIntoX(t);
         t.state.ApplyItem();
     },
     Enabling::Editing},
#ifndef _WIN32 // on Windows no program can delete the GXT file the editor holds open
    {"TextFileGoneThenMenuShownAgain",
     [](EditorStateTest& t) {
         t.Open();
         std::filesystem::remove(t.gxtPath);
         // Showing the menu again decides about every editing control afresh, so the missing file
         // also disables Save Menu, Delete and Add.
         t.state.ResetMenu();
     },
     Enabling::EditingWithoutTexts},
    {"TextFileGoneThenItemFieldTyped",
     [](EditorStateTest& t) {
         t.Open();
         std::filesystem::remove(t.gxtPath);
         // Typing decides about Apply only. With the file gone Apply stays off, but Save Menu,
         // Delete and Add keep the state they got at the open, hence Editing and not
         // EditingWithoutTexts.
         TypeIntoX(t);
     },
     Enabling::Editing},
#endif
    {"SwitchedOffWithFilesOpen",
     [](EditorStateTest& t) {
         t.Open();
         t.state.SetControlsEnabled(false);
     },
     Enabling::None},
    {"FilesClosed",
     [](EditorStateTest& t) {
         t.Open();
         TypeIntoX(t);
         t.view.saveAnswers = {qm::SaveChangesAnswer::Discard};
         t.state.CloseFiles();
     },
     Enabling::None},
    {"MalformedTextFile",
     [](EditorStateTest& t) {
         t.gxt.OmitMain();
         EXPECT_THROW(t.Open(), qm::FileError); // the window shows the message
     },
     Enabling::None},
    {"OpenCancelled",
     [](EditorStateTest& t) {
         t.view.cancelAtReport = 0;
         t.Open();
     },
     Enabling::None},
    {"LanguageSwitchedAfterAnOpenWithoutTexts",
     [](EditorStateTest& t) {
         OpenWithoutTexts(t);
         t.gxt.WriteTo(t.dir.Path("german.gxt"));
         // Texts that arrive after the open must enable Save Menu, Delete and Add without the
         // executable being opened again.
         t.state.SwitchLanguage(t.dir.Path("german.gxt"));
     },
     Enabling::Editing},
    {"LanguageSwitchedWithATypedField",
     [](EditorStateTest& t) {
         t.Open();
         TypeIntoX(t);
         t.gxt.WriteTo(t.dir.Path("german.gxt"));
         // The switch must not undo a pending item edit: Apply was enabled by the typed field and
         // has to stay so.
         t.state.SwitchLanguage(t.dir.Path("german.gxt"));
     },
     Enabling::EditingAndApply},
    {"LanguageSwitchToAFileThatIsNoGxtFile",
     [](EditorStateTest& t) {
         t.Open();
         // The executable serves as a file that is surely no GXT file. The refused switch leaves
         // the texts loaded before in use, so the controls do not change.
         t.state.SwitchLanguage(t.exePath);
     },
     Enabling::Editing},
};

} // namespace

class EnablingTest : public EditorStateTest, public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(EnablingTest, ControlsEnabledAsTheRulesSay)
{
    GetParam().arrange(*this);
    ExpectEnabling(GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Situations, EnablingTest, ::testing::ValuesIn(kEnablingCases),
                         [](const ::testing::TestParamInfo<EnablingCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(EditorStateTest, ChoosingAnotherTextFileKeepsTheLoadedTexts)
{
    Open();
    const std::string other = dir.Path("other.gxt");
    qm::fixtures::GxtBuilder().Add("MENU29", "Other title").WriteTo(other);
    view.textFiles = {other};
    // Changes the setting only. The texts in use stay until the files are opened again or the
    // language is switched, so menu 29 keeps its old title below.
    state.SelectTextFile();
    EXPECT_EQ(view.textFilePresets, (std::vector<std::string>{gxtPath}));
    EXPECT_EQ(state.CurrentSettings().gxtPath, other);
    state.ShowMenu(29, false);
    EXPECT_EQ(view.Shown(Control::MenuText), "Title 29");

    // Cancel keeps the path; a path without a file gives no preset.
    view.textFiles = {std::nullopt};
    state.CurrentSettings().gxtPath = dir.Path("gone.gxt");
    state.SelectTextFile();
    EXPECT_EQ(state.CurrentSettings().gxtPath, dir.Path("gone.gxt"));
    EXPECT_EQ(view.textFilePresets.back(), "");
}

TEST_F(EditorStateTest, OpenCommandCancelKeepsTheOpenFiles)
{
    Open();
    // The user cancels the choice of an executable. The open files must not be closed before a new
    // one has actually been chosen.
    view.executables = {std::nullopt};
    state.OpenCommand();
    EXPECT_TRUE(state.FilesOpen());
    EXPECT_EQ(state.ExePath(), exePath);
}

// --- a long open shows progress and can be cancelled ------------------------------

TEST_F(EditorStateTest, OpenReportsProgressThroughBothFilesAndEndsItBeforeTheFirstMenu)
{
    Open();
    ASSERT_TRUE(state.FilesOpen());
    EXPECT_EQ(view.progressStarted, 1);
    EXPECT_EQ(view.progressRunning, 0);
    // The GXT file in bytes of the file, then the menu table in bytes, read at once.
    const std::uint64_t gxtSize = std::filesystem::file_size(gxtPath);
    // An ASSERT and not an EXPECT, because front and back on an empty vector are undefined.
    ASSERT_GE(view.reports.size(), 2u);
    EXPECT_EQ(view.reports.front().done, 0u);
    EXPECT_EQ(view.reports.front().total, gxtSize);
    for (std::size_t i = 0; i + 1 < view.reports.size(); ++i)
        EXPECT_EQ(view.reports[i].total, gxtSize) << "report " << i;
    // The table is read in one piece, so it has a single report, made before the read with nothing
    // done yet.
    EXPECT_EQ(view.reports.back().done, 0u);
    EXPECT_EQ(view.reports.back().total, qm::kTableSize);
}

TEST_F(EditorStateTest, CancelAtAnyPointEndsTheOpenClosedQuietlyWithNothingHeld)
{
    Open();
    ASSERT_TRUE(state.FilesOpen());
    // The uncancelled open tells how many reports there are. The loop then cancels at each of them
    // in turn, which relies on the same files giving the same number again.
    const int reports = static_cast<int>(view.reports.size());
    // The first cancelled open replaces an open one, the others start closed.
    for (int at = 0; at < reports; ++at) {
        SCOPED_TRACE("cancel at report " + std::to_string(at));
        // Cleared each time so that the size counts this open alone: a cancel at report 2 must
        // leave exactly 3 reports, numbers 0 to 2, and none after it.
        view.reports.clear();
        view.cancelAtReport = at;
        // Needed in each round, since the cancelled open before it has emptied the executable's
        // path.
        state.SetExePath(exePath);
        state.OpenFiles();
        EXPECT_EQ(static_cast<int>(view.reports.size()), at + 1);
        ExpectClosedFace();
        EXPECT_EQ(state.CurrentSettings().gxtPath, gxtPath);
        EXPECT_TRUE(view.messages.empty());
        EXPECT_EQ(view.progressRunning, 0);
        // Both files are released: another editor can open them for writing.
        EXPECT_NO_THROW((void)qm::FileSystem::Native().Open(exePath, qm::OpenMode::ReadWriteDenyWrite));
        EXPECT_NO_THROW((void)qm::FileSystem::Native().Open(gxtPath, qm::OpenMode::ReadWriteDenyWrite));
    }
    // Turns cancelling off again, to show that the cancelled opens left nothing behind that
    // hinders a normal one.
    view.cancelAtReport = -1;
    state.SetExePath(exePath);
    state.OpenFiles();
    EXPECT_TRUE(state.FilesOpen());
    EXPECT_EQ(view.Shown(Control::MenuText), "Title 29");
}
