/*
 * Keeps the executable and the text table open together with the settings that name them. An open
 * runs in steps: OpenExecutable opens and checks the file, MarkOpen lets ReadTable through, and
 * Drop takes back both. Each change of the text table raises keyIndexGeneration_, by which holders
 * of entry positions see that these are stale.
 */
#include "editor/EditorSession.h"

#include "executable/MenuTableFile.h"
#include "files/FileMessages.h"

#include <utility>

namespace qm {

std::uint64_t EditorSession::ExecutableSize()
{
    // Asks exe_ and not filesOpen_, so the size is already there between OpenExecutable and
    // MarkOpen.
    return exe_ ? exe_->Size() : 0;
}

std::uint64_t EditorSession::OpenExecutable()
{
    readOnly_ = !fs_.Status(exePath_).writable;
    exe_ = fs_.Open(exePath_, readOnly_ ? OpenMode::ReadShared : OpenMode::ReadWriteDenyWrite);
    return RequireWholeTable(*exe_, settings_.menuOffset);
}

std::string EditorSession::OpenedReadOnly() const
{
    return Quoted(exePath_) +
           " is read-only, so the editor opened it for reading only. Nothing was written. To write into it, make it "
           "writable and open it again with File > Open.";
}

MenuTableBytes EditorSession::ReadTable()
{
    if (!filesOpen_ || !exe_)
        throw FileError("No executable is open.");
    return ReadMenuTable(*exe_, settings_.menuOffset);
}

LoadResult EditorSession::LoadTexts(Progress& progress)
{
    // Clearing first means that a cancelled load does not leave the old key index in use.
    ClearTexts();
    LoadResult loaded = table_.Load(settings_.gxtPath, progress);
    switch (loaded.outcome) {
    case LoadOutcome::Loaded:
        NoteLoadedTexts();
        break;
    case LoadOutcome::NoText:
        // With the path empty, TextTableReady stays false; a malformed file keeps its path, so the
        // caller can still name it.
        settings_.gxtPath.clear();
        break;
    case LoadOutcome::Malformed:
        break;
    }
    return loaded;
}

void EditorSession::UseTexts(GxtTextTable table, const std::string& path)
{
    table_ = std::move(table);
    // The path must be set before NoteLoadedTexts, which reads it from the settings.
    settings_.gxtPath = path;
    NoteLoadedTexts();
}

void EditorSession::ClearTexts()
{
    table_.Clear();
    ++keyIndexGeneration_;
}

void EditorSession::NoteLoadedTexts()
{
    ++keyIndexGeneration_;
    loadedGxtPath_.clear();
    loadedGxtId_.reset();
    const FileStatus gxt = fs_.Status(settings_.gxtPath);
    if (gxt.kind == FileKind::Regular) {
        loadedGxtPath_ = settings_.gxtPath;
        loadedGxtId_ = gxt.id;
    }
}

bool EditorSession::TextTableReady() const
{
    return table_.Ready(settings_.gxtPath);
}

TextLookup EditorSession::LookupTextByKey(const TextKey& key) const
{
    return table_.LookupByKey(key, TextTableReady());
}

std::string EditorSession::LookupTextByIndex(std::int32_t index) const
{
    return table_.LookupByIndex(index, TextTableReady());
}

std::optional<TextKey> EditorSession::KeyAtLine(int line) const
{
    if (line < 0 || static_cast<std::uint64_t>(line) >= table_.Entries().size())
        return std::nullopt;
    return table_.Entries()[static_cast<std::size_t>(line)].key;
}

KeyText EditorSession::TextsForChangeLines() const
{
    const bool texts = TextTableReady();
    // The function holds this session's address and must not outlive it.
    return [this, texts](const TextKey& key) {
        if (!texts)
            return std::string();
        TextLookup found = table_.LookupByKey(key, true);
        // An index below 0 marks a key that was not found; whatever text came with it is dropped.
        return found.index >= 0 ? std::move(found.text) : std::string();
    };
}

void EditorSession::Drop()
{
    // Also works after an open that failed half-way, when exe_ may be set although filesOpen_ is
    // false.
    table_.Release();
    exe_.reset();
    readOnly_ = false;
    filesOpen_ = false;
    loadedGxtPath_.clear();
    loadedGxtId_.reset();
    ++keyIndexGeneration_;
}

} // namespace qm
