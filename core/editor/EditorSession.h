#pragma once
// The files the editor has open: the executable, whose menu table it reads
// and writes, and the GXT file whose texts it shows, with the settings that
// name them (the table's offset and the GXT file's path). The features of
// the editor read and write through the session; it shows nothing itself.

#include "editor/Settings.h"
#include "files/FileSystem.h"
#include "format/GxtTextTable.h"
#include "patches/MenuChanges.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qm {

class EditorSession {
public:
    explicit EditorSession(FileSystem& fs) : fs_(fs), table_(fs) {}
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    [[nodiscard]] FileSystem& Files() { return fs_; }
    [[nodiscard]] Settings& CurrentSettings() { return settings_; }
    [[nodiscard]] const Settings& CurrentSettings() const { return settings_; }
    [[nodiscard]] std::uint32_t MenuOffset() const { return settings_.menuOffset; }

    // --- the executable ------------------------------------------------------
    [[nodiscard]] const std::string& ExePath() const { return exePath_; }
    void SetExePath(std::string path) { exePath_ = std::move(path); }
    // The executable is open and its table was read: a menu is on screen.
    [[nodiscard]] bool FilesOpen() const { return filesOpen_; }
    // The open executable; only while one is open.
    [[nodiscard]] BinaryFile& Executable() { return *exe_; }
    [[nodiscard]] bool HasExecutable() const { return exe_ != nullptr; }
    // Size of the open executable; 0 when closed.
    [[nodiscard]] std::uint64_t ExecutableSize();
    // Opens the file at ExePath for reading and writing, others kept from
    // writing, and requires the whole table in it. Gives the file's size;
    // throws FileError. The session counts as open once MarkOpen is called.
    // A file that this user may not write, or one without any write
    // permission bit (also for root), is opened for reading only: its menus
    // can be looked at, compared and exported, and the writers say why they
    // write nothing.
    std::uint64_t OpenExecutable();
    // The open executable may not be written, and is open for reading only.
    [[nodiscard]] bool ReadOnly() const { return readOnly_; }
    // Why nothing is written into an executable opened for reading only, as the end of a message.
    [[nodiscard]] std::string OpenedReadOnly() const;
    void MarkOpen() { filesOpen_ = true; }
    // The table of the open executable as the file holds it now. Throws FileError.
    [[nodiscard]] MenuTableBytes ReadTable();

    // --- the texts ----------------------------------------------------------------
    [[nodiscard]] const GxtTextTable& Table() const { return table_; }
    // Loads the key index of the GXT file that the settings name, in place of
    // the one loaded; Cancelled when progress says stop.
    [[nodiscard]] LoadResult LoadTexts(Progress& progress);
    // Puts table, loaded from path, in place of the one in use, and path in the settings.
    void UseTexts(GxtTextTable table, const std::string& path);
    // Forgets the key index loaded (the texts show as their keys).
    void ClearTexts();
    // A key index is loaded, gxtPath is not empty and a file exists there now.
    [[nodiscard]] bool TextTableReady() const;
    [[nodiscard]] TextLookup LookupTextByKey(const TextKey& key) const;
    [[nodiscard]] std::string LookupTextByIndex(std::int32_t index) const;
    // The key at a line of the key lists; nullopt for -1 or a line the index lacks.
    [[nodiscard]] std::optional<TextKey> KeyAtLine(int line) const;
    // The texts for lines of changes: a key's decoded text, or the empty
    // text without texts or for a key the GXT file lacks. Whether there are
    // texts is asked once, when it is made, not for every key.
    [[nodiscard]] KeyText TextsForChangeLines() const;
    [[nodiscard]] std::shared_ptr<const KeyNames> Keys() const { return table_.Keys(); }
    // Changes whenever a key index is loaded or dropped: what was found
    // before, by entry position, no longer holds then.
    [[nodiscard]] std::uint64_t KeyIndexGeneration() const { return keyIndexGeneration_; }
    // The GXT file that the settings name.
    [[nodiscard]] const std::string& TextFilePath() const { return settings_.gxtPath; }
    // The GXT file whose texts are shown, as loaded; empty when no file gives the texts.
    [[nodiscard]] const std::string& ShownTextFilePath() const { return loadedGxtPath_; }
    // The identity of that file as it was loaded.
    [[nodiscard]] const std::optional<FileId>& ShownTextFileId() const { return loadedGxtId_; }

    // Releases both files and forgets the loaded GXT file; the settings and ExePath stay.
    void Drop();

private:
    // Notes the file the texts came from, by path and identity.
    void NoteLoadedTexts();

    FileSystem& fs_;
    Settings settings_;
    std::string exePath_;
    bool filesOpen_ = false;
    std::unique_ptr<BinaryFile> exe_;
    bool readOnly_ = false;
    GxtTextTable table_;
    // The GXT file loaded, by path and identity; the export never replaces it.
    std::string loadedGxtPath_;
    std::optional<FileId> loadedGxtId_;
    std::uint64_t keyIndexGeneration_ = 0;
};

} // namespace qm
