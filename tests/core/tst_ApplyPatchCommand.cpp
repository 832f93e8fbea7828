// File > Apply Patch... on the open executable: the patch checked against
// it, shown, asked about, and written all or nothing; the files opened again
// and the same menu shown.

#include "EditorFixture.h"

#include "FileChecks.h"
#include "executable/ExecutableBackup.h"
#include "patches/MenuPatch.h"
#include "patches/MenuPatchWriter.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

using qm::Control;
using qm::MenuTableRecords;

namespace {

// Makes patches and the expected executables from one sample table. A test writes its change as a
// function on that table and uses it twice, once for the patch and once for the expected file, so
// the two cannot drift apart.
class ApplyPatchTest : public EditorFixture {
public:
    // The sample table as the executable holds it.
    [[nodiscard]] MenuTableRecords SampleTable() const
    {
        // Read from the builder and not from the disk, so this still gives the unpatched table
        // after a patch has been written to the file.
        MenuTableRecords table{};
        for (int n = 0; n < qm::kMenuCount; ++n)
            table[static_cast<std::size_t>(n)] = exe.Menu(n);
        return table;
    }

    // A patch file from table before to table after.
    std::string WritePatch(const MenuTableRecords& before, const MenuTableRecords& after,
                           std::uint64_t size = EditorFixture::kExeSize, std::uint32_t offset = EditorFixture::kOffset)
    {
        // The size and offset are stored in the patch as the executable it was made for. The
        // defaults fit the fixture's file; refusal cases pass other values to get a patch that
        // does not belong to it.
        const qm::MenuPatch patch = qm::MakeMenuPatch(size, offset, Bytes(before), Bytes(after));
        qm::fixtures::WriteBytes(patchPath, qm::MenuPatchText(patch));
        return patchPath;
    }

    // A patch from the sample table to the sample table changed by change.
    std::string WritePatch(const std::function<void(MenuTableRecords&)>& change,
                           std::uint64_t size = EditorFixture::kExeSize, std::uint32_t offset = EditorFixture::kOffset)
    {
        // The change works on a copy; the table before it is taken afresh from the builder below.
        MenuTableRecords after = SampleTable();
        change(after);
        return WritePatch(SampleTable(), after, size, offset);
    }

    // Hides the fixture's Bytes for a single record within this class and its tests. The fixture's
    // own methods still use theirs.
    [[nodiscard]] static qm::MenuTableBytes Bytes(const MenuTableRecords& table)
    {
        qm::MenuTableBytes bytes{};
        for (std::size_t n = 0; n < table.size(); ++n)
            bytes[n] = table[n].Encode();
        return bytes;
    }

    // The executable as it is once records are as in table.
    [[nodiscard]] std::string ExpectedExe(const MenuTableRecords& table) const
    {
        // A copy, so exe keeps the sample values that tests read later for the old side of a
        // change. Build gives the whole file, so comparing with it also catches stray writes
        // outside the table.
        qm::fixtures::ExeBuilder expected = exe;
        for (int n = 0; n < qm::kMenuCount; ++n)
            expected.SetMenu(n, table[static_cast<std::size_t>(n)]);
        return expected.Build();
    }

    // dir belongs to the base class and is therefore constructed before this initialiser uses it.
    std::string patchPath = dir.Path("my-menus.qmpatch");
};

// One item field in the menu that the tests show, and one header field in a menu that is not on
// screen. Menu 7 has 7 % 13 = 7 items, so item 0 exists.
void ChangeTwoMenus(MenuTableRecords& table)
{
    table[7].items[0].targetMenu = 15;
    table[3].header.parentMenu = 9;
}

// The full path of a patch that succeeds: the window, the file, the backup, the closing message
// and the editor's state after it has opened the files again.
TEST_F(ApplyPatchTest, WritesThePatchAfterAskingAndShowsTheSameMenuAgain)
{
    Open();
    state.ShowMenu(7, false);
    const std::string before = ExeBytes();
    view.patchFiles = {WritePatch(ChangeTwoMenus)};
    view.applyAnswers = {true};

    state.ApplyPatchCommand();

    MenuTableRecords expected = SampleTable();
    ChangeTwoMenus(expected);
    EXPECT_TRUE(ExeBytes() == ExpectedExe(expected));
    EXPECT_TRUE(qm::fixtures::ReadBytes(qm::BackupPath(exePath)) == before) << "the backup holds the file as it was";
    ASSERT_EQ(view.patchWindows.size(), 1u);
    EXPECT_TRUE(view.patchWindows[0].asked);
    EXPECT_EQ(view.patchWindows[0].summary,
              "The patch applies to \"" + exePath + "\": 2 changes in 2 menus.\n\nWrite these changes into the file?");
    // Lines come in menu order, although ChangeTwoMenus sets menu 7 first. Items are counted from
    // 1 in the text but from 0 in the key, so items[0] of menu 7 reads as item 1 with key M07I00.
    EXPECT_EQ(view.patchWindows[0].lines,
              (std::vector<std::string>{"Menu 03 MENU03: Parent Menu " + std::to_string(exe.Menu(3).header.parentMenu) +
                                            " -> 9",
                                        "Menu 07 MENU07, item 1 (M07I00): Target Menu " +
                                            std::to_string(exe.Menu(7).items[0].targetMenu) + " -> 15"}));
    EXPECT_EQ(view.messages, std::vector<std::string>{"The patch is applied. The backup copy \"" +
                                                      qm::BackupPath(exePath) + "\" was made first."});
    // Opened again: the editor holds the new file, shows menu 7 as it is now, and can save it.
    EXPECT_TRUE(state.FilesOpen());
    EXPECT_EQ(state.CurrentMenu(), 7);
    EXPECT_EQ(state.ItemSlots()[0].targetMenu, 15);
    EXPECT_FALSE(state.Changed());
    // The editor's own handle denies other writers, so the refused second open shows that it holds
    // the new file. The native file system is asked directly, past the fixture's switches.
    EXPECT_THROW((void)qm::FileSystem::Native().Open(exePath, qm::OpenMode::ReadWriteDenyWrite), qm::FileError);
}

// --- nothing written -----------------------------------------------------------------------

struct RefusalCase {
    // Also becomes the end of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    std::function<void(ApplyPatchTest&)> arrange; // after the open
    std::string message;                          // its beginning; empty: no message
    enum class Window { None, Asked, Conflicts } window = Window::None;
};

// GoogleTest prints a parameter with this operator; without it a failure would show the raw bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const RefusalCase& c)
{
    return out << c.name;
}

// Each row stops the command at a different point. Paths exist only once a test has its temporary
// folder, so messages write "PATCH" and "EXE" in their place and the test fills them in. A row
// with no window must be refused before the user is asked.
const RefusalCase kRefusals[] = {
    {"DialogCancelled", [](ApplyPatchTest& t) { t.view.patchFiles = {std::nullopt}; }, ""},
    {"AnsweredNo",
     [](ApplyPatchTest& t) {
         t.view.patchFiles = {t.WritePatch(ChangeTwoMenus)};
         t.view.applyAnswers = {false};
     },
     "", RefusalCase::Window::Asked},
    {"Conflict",
     [](ApplyPatchTest& t) {
         // The patch expects a target that this executable does not have.
         MenuTableRecords before = t.SampleTable();
         // The patch says 20 becomes 21. The row needs the sample's own target to be neither of
         // them: then the old value does not match and the new one is not there yet, which makes
         // one conflict.
         before[7].items[0].targetMenu = 20;
         MenuTableRecords after = before;
         after[7].items[0].targetMenu = 21;
         t.view.patchFiles = {t.WritePatch(before, after)};
     },
     "", RefusalCase::Window::Conflicts},
    {"AlreadyApplied",
     [](ApplyPatchTest& t) {
         MenuTableRecords before = t.SampleTable();
         // The reverse of the conflict: the sample table is the patch's result, so the file
         // already holds the new value and the old value of 20 no longer matters.
         before[7].items[0].targetMenu = 20;
         t.view.patchFiles = {t.WritePatch(before, t.SampleTable())};
     },
     "The patch is already applied to"},
    {"MadeForAnotherSize",
     [](ApplyPatchTest& t) { t.view.patchFiles = {t.WritePatch(ChangeTwoMenus, EditorFixture::kExeSize + 1)}; },
     "The patch \"PATCH\" was made for an executable of " + std::to_string(EditorFixture::kExeSize + 1) +
         " bytes; \"EXE\" has " + std::to_string(EditorFixture::kExeSize) + " bytes. Nothing was written."},
    {"MadeForAnotherOffset",
     [](ApplyPatchTest& t) {
         // The size is right here, so the offset alone causes the refusal: 1000 + 226 = 1226, the
         // number in the message.
         t.view.patchFiles = {t.WritePatch(ChangeTwoMenus, EditorFixture::kExeSize, EditorFixture::kOffset + 226)};
     },
     "The patch \"PATCH\" was made for the menu table at offset 1226; the editor reads it at offset 1000 "
     "(Options > Change Offset...). Nothing was written."},
    {"AnotherWriterAtWork",
     [](ApplyPatchTest& t) {
         t.view.patchFiles = {t.WritePatch(ChangeTwoMenus)};
         t.view.applyAnswers = {true};
         // The lock matters only after the user has agreed, so this row expects the window as well
         // as a message. The command reports this failure itself, while the failed writes further
         // down leave it as exceptions.
         t.fs.lockHeldElsewhere = true;
     },
     "Cannot write \"EXE\": another program is writing it right now, and has not finished within 10 seconds. "
     "Nothing was written.",
     RefusalCase::Window::Asked},
    {"Malformed",
     [](ApplyPatchTest& t) {
         qm::fixtures::WriteBytes(t.patchPath, "Quillmark menu patch 1\nexecutable-size x\n");
         t.view.patchFiles = {t.patchPath};
     },
     "\"PATCH\" is not a menu patch that can be used: line 2: "},
};

class ApplyPatchRefusalTest : public ApplyPatchTest, public ::testing::WithParamInterface<RefusalCase> {};

// Whatever the reason for the refusal, the bytes, the file's identity, the missing backup, the
// open state and the menu on screen must all be as before the command.
TEST_P(ApplyPatchRefusalTest, LeavesTheFileAsItWasAndOpen)
{
    WriteFiles();
    Open();
    state.ShowMenu(7, false);
    const std::string before = ExeBytes();
    // A successful patch puts a new file in place of the old one by renaming. Equal bytes would
    // not reveal such a swap, but a changed id does.
    const qm::FileId identity = qm::FileSystem::Native().Status(exePath).id;
    GetParam().arrange(*this);

    state.ApplyPatchCommand();

    EXPECT_TRUE(ExeBytes() == before);
    EXPECT_EQ(qm::FileSystem::Native().Status(exePath).id, identity);
    // No backup may be left behind either, so a refusal has to come before the copy is made.
    EXPECT_EQ(qm::FileSystem::Native().Status(qm::BackupPath(exePath)).kind, qm::FileKind::Missing);
    EXPECT_TRUE(state.FilesOpen());
    EXPECT_EQ(state.CurrentMenu(), 7);
    if (GetParam().message.empty()) {
        EXPECT_TRUE(view.messages.empty());
    } else {
        std::string message = GetParam().message;
        // Swaps the placeholder for the real path and keeps the quotes: at is the opening quote,
        // so replacing starts at at + 1. A name that a message lacks is skipped. Only the first
        // occurrence is replaced, which is enough because no row uses a name twice.
        for (const auto& [name, path] : {std::pair<std::string, std::string>{"PATCH", patchPath}, {"EXE", exePath}}) {
            const auto at = message.find("\"" + name + "\"");
            if (at != std::string::npos)
                message.replace(at + 1, name.size(), path);
        }
        ASSERT_EQ(view.messages.size(), 1u);
        // rfind with position 0 can match only at the start, so this tests for a prefix without
        // searching the rest of the text.
        EXPECT_EQ(view.messages[0].rfind(message, 0), 0u) << view.messages[0];
    }
    const auto window = GetParam().window;
    // Fatal on a mismatch, since the checks below read the first window.
    ASSERT_EQ(view.patchWindows.size(), window == RefusalCase::Window::None ? 0u : 1u);
    if (window == RefusalCase::Window::Conflicts) {
        // Conflicts are shown without a question, so these rows queue no answer in applyAnswers.
        EXPECT_FALSE(view.patchWindows[0].asked);
        EXPECT_EQ(view.patchWindows[0].summary,
                  "The patch conflicts with \"" + exePath + "\" in 1 field; nothing was written.");
        EXPECT_EQ(view.patchWindows[0].lines,
                  std::vector<std::string>{"Menu 07 MENU07, item 1: Target Menu is " +
                                           std::to_string(exe.Menu(7).items[0].targetMenu) +
                                           " here; the patch expects 20 and would write 21"});
    }
}

INSTANTIATE_TEST_SUITE_P(Refusals, ApplyPatchRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& row) { return std::string(row.param.name); });

// --- the menu on screen -------------------------------------------------------------------

TEST_F(ApplyPatchTest, UnsavedEditsAreSavedFirstWhenTheUserSaysSo)
{
    Open();
    state.ShowMenu(7, false);
    // An edit to the header of menu 7, while the patch changes an item of the same menu. Both lie
    // in one record, so a patch written from the table as it was before the save would lose the 5.
    view.UserType(Control::ParentMenuField, "5");
    state.HeaderKeyPressed();
    view.patchFiles = {WritePatch(ChangeTwoMenus)};
    // The question about saving and the patch window draw on separate queues, so each gets its own
    // yes.
    view.answers = {true};
    view.applyAnswers = {true};

    state.ApplyPatchCommand();

    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0].text, "Would you like to save the changes made to menu 7?");
    MenuTableRecords expected = SampleTable();
    ChangeTwoMenus(expected);
    expected[7].header.parentMenu = 5; // the save, then the patch on top of it
    EXPECT_TRUE(ExeBytes() == ExpectedExe(expected));
    // Read from the editor and not the file: after the files are opened again it must show the
    // value just saved.
    EXPECT_EQ(state.Header().parentMenu, 5);
    EXPECT_FALSE(state.Changed());
}

TEST_F(ApplyPatchTest, UnsavedEditsStayOnScreenWhenThePatchIsDeclined)
{
    Open();
    state.ShowMenu(7, false);
    const std::string before = ExeBytes();
    view.UserType(Control::ParentMenuField, "5");
    state.HeaderKeyPressed();
    view.patchFiles = {WritePatch(ChangeTwoMenus)};
    // No to saving does not throw the edits away at once. As the patch is declined too, nothing is
    // opened again and the typed 5 has to survive.
    view.answers = {false};
    view.applyAnswers = {false};

    state.ApplyPatchCommand();

    EXPECT_TRUE(ExeBytes() == before);
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(view.Text(Control::ParentMenuField), "5");
}

// --- a write that fails -------------------------------------------------------------------

struct FailedWriteCase {
    const char* name;
    std::function<void(ApplyPatchTest&)> arrange; // after the edits
    // Must undo exactly what arrange did, because the test ends with a save that has to succeed.
    std::function<void(ApplyPatchTest&)> mend;    // takes the fault away again
};

std::ostream& operator<<(std::ostream& out, const FailedWriteCase& c)
{
    return out << c.name;
}

// The write fails at three stages: the name for the backup is taken, the bytes of the new copy are
// refused, or the finished copy cannot replace the executable. The first is a real folder on disk,
// the other two are switches of the fixture's file system.
const FailedWriteCase kFailedWrites[] = {
    {"TheBackupNameIsAFolder", [](ApplyPatchTest& t) { std::filesystem::create_directory(qm::BackupPath(t.exePath)); },
     [](ApplyPatchTest& t) { std::filesystem::remove(qm::BackupPath(t.exePath)); }},
    {"TheCopyCannotBeWritten", [](ApplyPatchTest& t) { t.fs.failTemporaryWrites = true; },
     [](ApplyPatchTest& t) { t.fs.failTemporaryWrites = false; }},
    {"TheCopyCannotTakeThePlaceOfTheFile", [](ApplyPatchTest& t) { t.fs.failRenameReplacing = true; },
     [](ApplyPatchTest& t) { t.fs.failRenameReplacing = false; }},
};

class ApplyPatchFailedWriteTest : public ApplyPatchTest, public ::testing::WithParamInterface<FailedWriteCase> {};

// "Save changes?" answered No keeps the edits until the patch is written: a
// patch that is not written leaves them on screen, with their history.
TEST_P(ApplyPatchFailedWriteTest, KeepsTheMenuOnScreenWithItsEditsAndHistory)
{
    WriteFiles();
    Open();
    state.ShowMenu(7, false);
    // The edits are left in three different states, because each is kept in a different place: an
    // applied item change with an undo step, a header edit, and item text that has not been
    // applied.
    view.UserType(Control::XField, "301"); // applied: a step
    state.ItemFieldChanged();
    state.ApplyItem();
    view.UserType(Control::ParentMenuField, "5"); // typed into the header
    state.HeaderKeyPressed();
    view.UserType(Control::YField, "77"); // typed, not applied
    state.ItemFieldChanged();
    const std::string before = ExeBytes();
    view.patchFiles = {WritePatch(ChangeTwoMenus)};
    view.answers = {false};
    view.applyAnswers = {true};
    // Comes last, so the fault meets the patch command and not the edits or the writing of the
    // patch file.
    GetParam().arrange(*this);

    // The user has agreed to the patch by now, so the failure comes out of the command as an
    // exception. The checks below show that the editor is still usable afterwards.
    EXPECT_THROW(state.ApplyPatchCommand(), qm::FileError);

    EXPECT_TRUE(ExeBytes() == before);
    ASSERT_TRUE(state.FilesOpen());
    EXPECT_EQ(state.CurrentMenu(), 7);
    EXPECT_TRUE(state.Changed());
    EXPECT_EQ(view.Shown(Control::ParentMenuField), "5");
    EXPECT_EQ(view.Shown(Control::XField), "301");
    EXPECT_EQ(view.Shown(Control::YField), "77");
    // The button is still enabled because the 77 in the Y field has not been applied.
    EXPECT_TRUE(view.Enabled(Control::ApplyButton));
    EXPECT_EQ(state.ItemSlots()[0].x, 301);
    EXPECT_TRUE(state.CanUndo());

    // Once the fault is gone, the edits reach the file.
    GetParam().mend(*this);
    // Moves the 77 from the field into the item first, so that the save writes it together with
    // the earlier edits.
    state.ApplyItem();
    state.SaveSelectedMenu();
    const std::string record = RecordInFile(7);
    // Decoded from the bytes on disk, so the three checks below prove that the edits reached the
    // file and not just the editor's memory.
    const qm::MenuScreenRecord saved =
        qm::MenuScreenRecord::Decode(reinterpret_cast<const std::uint8_t*>(record.data()));
    EXPECT_EQ(saved.header.parentMenu, 5);
    EXPECT_EQ(saved.items[0].x, 301);
    EXPECT_EQ(saved.items[0].y, 77);
}

INSTANTIATE_TEST_SUITE_P(Faults, ApplyPatchFailedWriteTest, ::testing::ValuesIn(kFailedWrites),
                         [](const ::testing::TestParamInfo<FailedWriteCase>& row) {
                             return std::string(row.param.name);
                         });

// Open is not called, so the editor has no file. The queue of patch files is empty too, which
// means that even showing the file dialog would fail this test.
TEST_F(ApplyPatchTest, WithoutAnOpenExecutableSaysSoAndAsksNothing)
{
    state.ApplyPatchCommand();
    EXPECT_EQ(view.messages, std::vector<std::string>{"Open the executable first: a menu patch is applied to the "
                                                      "file open in the editor."});
    EXPECT_TRUE(view.patchWindows.empty());
}

} // namespace
