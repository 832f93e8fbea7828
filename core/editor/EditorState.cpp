#include "editor/EditorState.h"

#include "base/IntegerConversion.h"
#include "executable/MenuTableFile.h"
#include "executable/OffsetCheck.h"
#include "files/FileMessages.h"

#include <optional>
#include <vector>

namespace qm {
namespace {

// The menu command that chooses the GXT file, as the messages name it.
constexpr const char* kSelectTextFile = "Options > Select Text File...";

} // namespace

EditorState::EditorState(EditorView& view, FileSystem& fs)
    : view_(view),
      session_(fs),
      screen_(session_, view, view),
      items_(session_, screen_, view),
      comparison_(session_, screen_, view, view),
      findText_(session_, screen_, view, view),
      language_(session_, screen_, view, view),
      textExport_(session_, view),
      changesExport_(session_, screen_, comparison_, view, view),
      patch_(session_, screen_, comparison_, view, view, *this)
{}

// --- window operations -------------------------------------------------------------

void EditorState::SelectTextFile()
{
    FileSystem& fs = session_.Files();
    std::string& gxtPath = session_.CurrentSettings().gxtPath;
    const std::string preset = fs.Exists(gxtPath) ? gxtPath : std::string();
    std::optional<std::string> chosen = view_.ChooseTextFile(preset);
    if (!chosen)
        return;
    gxtPath = std::move(*chosen);

    // The choice stands, but what is wrong with the file is said now rather
    // than at the next File > Open. Only its structure is read.
    LoadResult found;
    try {
        const std::unique_ptr<Progress> progress = view_.StartProgress();
        found = GxtTextTable::Inspect(fs, gxtPath, *progress);
    } catch (const Cancelled&) {
        return;
    }
    switch (found.outcome) {
    case LoadOutcome::Loaded:
        return;
    case LoadOutcome::NoText:
        view_.ShowMessage(found.reason + " File > Open would open the executable without texts.");
        return;
    case LoadOutcome::Malformed:
        view_.ShowMessage(NotAGxtFile(gxtPath, found.reason) +
                          " File > Open cannot open the executable with it; choose the game's GXT file with " +
                          kSelectTextFile);
        return;
    }
}

// --- opening and closing -----------------------------------------------------------------

void EditorState::OpenCommand()
{
    std::optional<std::string> chosen = view_.ChooseExecutable();
    if (!chosen)
        return;
    if (!ConfirmLeave())
        return;
    session_.SetExePath(std::move(*chosen));
    OpenFiles();
}

void EditorState::DropFiles()
{
    session_.Drop();
    comparison_.Forget();
}

void EditorState::ReleaseFiles()
{
    if (session_.FilesOpen())
        DropFiles();
}

void EditorState::AbandonOpen()
{
    DropFiles();
    screen_.ClearDisplay();
    screen_.SetControlsEnabled(false);
    session_.SetExePath({});
    screen_.Forget();
}

void EditorState::OpenFiles()
{
    const std::string& exePath = session_.ExePath();
    if (exePath.empty() || !session_.Files().Exists(exePath))
        return;

    // A large or slow file may take a while; Cancel ends the open closed, without a message.
    std::unique_ptr<Progress> progress = view_.StartProgress();
    screen_.ClearDisplay();
    ReleaseFiles();
    screen_.Forget();

    LoadResult loaded;
    try {
        loaded = session_.LoadTexts(*progress);
    } catch (const Cancelled&) {
        AbandonOpen();
        return;
    }
    switch (loaded.outcome) {
    case LoadOutcome::Loaded:
        // The key lists read the names from the key index itself.
        for (Control list : {Control::MenuKeyList, Control::ItemKeyList})
            view_.SetKeyEntries(list, session_.Keys());
        break;
    case LoadOutcome::NoText:
        break;
    case LoadOutcome::Malformed: {
        // Not the texts of any game: the open ends with both files closed, and says why.
        std::string problem = NotAGxtFile(session_.TextFilePath(), loaded.reason);
        AbandonOpen();
        throw FileError(problem + " The executable was not opened. Choose the game's GXT file with " + kSelectTextFile);
    }
    }

    std::vector<std::string> menuEntries;
    try {
        const std::uint64_t size = session_.OpenExecutable();
        session_.MarkOpen();
        ReportProgress(*progress, 0, kTableSize);
        // The whole table in one read: the headers fill the menu list, and
        // all of it tells whether the offset fits the file.
        const std::uint32_t offset = session_.MenuOffset();
        const MenuTableRecords records = DecodeMenuTable(ReadMenuTable(session_.Executable(), offset));
        for (int n = 0; n < kMenuCount; ++n)
            menuEntries.push_back(MenuListEntry(n, records[static_cast<std::size_t>(n)].header));
        progress.reset();
        view_.SetEntries(Control::MenuList, menuEntries);
        screen_.ShowMenu(29, false);
        const std::string warning = OffsetWarning(size, offset, records);
        if (!warning.empty())
            view_.ShowMessage(warning);
    } catch (const Cancelled&) {
        AbandonOpen();
    } catch (...) {
        AbandonOpen();
        throw;
    }
}

void EditorState::CloseFiles()
{
    if (!session_.FilesOpen() || !ConfirmLeave())
        return;
    AbandonOpen();
}

// --- window events -------------------------------------------------------------------

void EditorState::MenuListClicked()
{
    screen_.ShowMenu(view_.Selection(Control::MenuList), true);
}

void EditorState::ResetMenu()
{
    screen_.ShowMenu(view_.Selection(Control::MenuList), false);
}

void EditorState::SaveSelectedMenu()
{
    static_cast<void>(screen_.SaveMenu(view_.Selection(Control::MenuList)));
}

// --- offset ----------------------------------------------------------------------------

void EditorState::ChangeOffset()
{
    // A file whose size cannot be read is a file error, reported as such
    // before the prompt: only an answer that is no number is a wrong value.
    const bool open = session_.FilesOpen();
    std::string sizeNote;
    if (session_.Files().Exists(session_.ExePath()) && open)
        sizeNote = "\r\n   (Size of actual file: " + ToDecimal(session_.ExecutableSize()) + " bytes)";
    std::uint32_t& menuOffset = session_.CurrentSettings().menuOffset;
    const std::string defaultAnswer = ToDecimal(std::uint64_t{menuOffset});
    std::string prompt = "Enter the decimal offset of menu data in gta-vc.exe:" + sizeNote + "\r\n\r\nDefault:";
    for (const ExecutableVersion& version : KnownVersions()) {
        prompt += "\r\n   " + std::string(version.name) + ":  " + ToDecimal(std::uint64_t{version.menuOffset}) +
                  "  (size: " + ToDecimal(version.fileSize) + " bytes)";
    }
    prompt +=
        "\r\nIf none of this offsets works for you, see readme."
        "\r\n\r\nWarning! All unsaved changes will be lost!";
    const std::string answer = view_.InputBox("Change Offset", prompt, defaultAnswer);
    const std::optional<std::int32_t> typed = TryParseInteger(answer);
    if (!typed) {
        view_.ShowMessage(kWrongValue);
        return;
    }
    const auto offset = static_cast<std::uint32_t>(*typed);
    if (offset == menuOffset)
        return;
    if (open && !ConfirmLeave())
        return;
    menuOffset = offset;
    if (open)
        AbandonOpen();
}

} // namespace qm
