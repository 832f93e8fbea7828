#pragma once
// The key index of a GXT language file and the texts it leads to. Texts are
// strings of Windows-1252 bytes; converting them for display is the window's job.

#include "base/Progress.h"
#include "base/TextKey.h"
#include "files/FileSystem.h"
#include "format/KeyEntries.h"
#include "format/KeyHashIndex.h"
#include "format/KeyNames.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

enum class LoadOutcome { Loaded, NoText, Malformed };

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::NoText;
    // Why the load failed, as a sentence: for NoText what the file system
    // said (the file cannot be opened or read), for Malformed what is wrong
    // with the file's structure. Empty after Loaded.
    std::string reason;
};

// What a Malformed load says of the file at path, reason being its
// LoadResult::reason: "\"path\" is not a GXT file: " and the reason.
[[nodiscard]] std::string NotAGxtFile(const std::string& path, const std::string& reason);

// Game character code (0x80..0xB1) to Windows-1252 byte; other bytes pass unchanged.
[[nodiscard]] std::uint8_t GameCharMap(std::uint8_t code);
// The other way: the game's code of a Windows-1252 byte that GameCharMap
// gives for one of its codes; other bytes pass unchanged.
[[nodiscard]] std::uint8_t GameCharCode(std::uint8_t windows1252);

constexpr std::size_t kMaxTextLength = 256;

struct TextLookup {
    std::string text;
    std::int32_t index = -1; // position in the key index, -1 when not found
};

class GxtTextTable {
public:
    explicit GxtTextTable(FileSystem& fs);

    // Reads the key index of the file at path. Loaded keeps the file open;
    // NoText (cannot open or read) and Malformed (wrong structure) leave the
    // table empty with no file held. The file is read in large blocks, and
    // progress is reported in bytes of the file after each of them (done is
    // the position reached, total the file's size). Throws only Cancelled,
    // when progress asks to stop; the table is then empty with no file held.
    [[nodiscard]] LoadResult Load(const std::string& path, Progress& progress = Progress::Unwatched());
    // Whether the file at path would load, without reading its key index:
    // Loaded when its structure leads to a key index of a size that is
    // taken, otherwise NoText or Malformed with the reason, as Load gives
    // them. Progress and Cancelled as for Load; no file is held afterwards.
    [[nodiscard]] static LoadResult Inspect(FileSystem& fs, const std::string& path,
                                            Progress& progress = Progress::Unwatched());
    // Releases the file; the index stays as it is until the next Load.
    void Release();
    // Empties the table and releases the file.
    void Clear();

    [[nodiscard]] std::uint32_t KeyBlockOffset() const { return keyBlockOffset_; }
    [[nodiscard]] std::uint32_t TextBase() const { return textBase_; }
    [[nodiscard]] std::uint32_t EntryCount() const { return static_cast<std::uint32_t>(Entries().size()); }
    [[nodiscard]] const std::vector<GxtKeyEntry>& Entries() const { return entries_->Entries(); }
    // The keys of the index now loaded, for the lists that show their names:
    // a holder keeps them as they are (a later load or clear makes new ones)
    // and alive for as long as it holds them.
    [[nodiscard]] std::shared_ptr<const KeyNames> Keys() const { return entries_; }
    // textBase != 0 and entryCount != 0: a key index is loaded.
    [[nodiscard]] bool HasIndex() const { return textBase_ != 0 && !Entries().empty(); }
    // Whether texts are ready: a key index is loaded, gxtPath is not empty
    // and a file exists at gxtPath at this moment. It tests the path, not the
    // file that was loaded, and is never cached.
    [[nodiscard]] bool Ready(const std::string& gxtPath) const;

    // Reads the text at textBase + textOffset: 16-bit units, low byte only,
    // game codes mapped, ends at a zero low byte, at most 256 characters, and
    // at the end of the file at the latest. Empty when no file is held.
    [[nodiscard]] std::string DecodeText(std::uint32_t textOffset) const;

    // Calls visit(position in the key index, text) once for every entry,
    // with the text DecodeText gives for it, in the order in which the texts
    // lie in the file (entries in index order where they share a place).
    // The file is read in blocks of about 1 MiB, each byte that a text takes
    // about once and the gaps between texts not at all: one read per block,
    // not per entry. Progress counts the entries visited; a failed read
    // throws FileError, a stop asked by progress Cancelled. Without a file
    // held every text is empty.
    using TextVisitor = std::function<void(std::uint32_t index, std::string_view text)>;
    void VisitTexts(const TextVisitor& visit, Progress& progress = Progress::Unwatched()) const;

    // Position of the first entry in index order whose key equals key in
    // all 8 bytes, or -1: a probe of a hash table over the keys, made at the
    // first lookup after a load (so that a load stays a read of the file).
    [[nodiscard]] std::int32_t Find(const TextKey& key) const;

    // The lookups; ready is Ready(gxtPath), evaluated by the caller at this moment.
    [[nodiscard]] TextLookup LookupByKey(const TextKey& key, bool ready) const;
    [[nodiscard]] std::string LookupByIndex(std::int32_t index, bool ready) const;

    // What a key shows when it cannot be resolved: "[" + name + "]", or empty
    // when the name holds nothing but characters of code 32 or below.
    [[nodiscard]] static std::string FallbackText(const TextKey& key);

private:
    FileSystem* fs_; // a pointer, so that a table can be moved into another's place
    std::unique_ptr<BinaryFile> file_;
    std::uint32_t keyBlockOffset_ = 0;
    std::uint32_t textBase_ = 0;
    std::shared_ptr<const KeyEntries> entries_; // never null
    // Over entries_, made by the first Find after a load. The table is used
    // from one thread at a time, as the rest of the editor is.
    mutable KeyHashIndex keys_;
};

} // namespace qm
