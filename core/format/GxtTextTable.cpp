#include "format/GxtTextTable.h"

#include "files/FileMessages.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

namespace qm {

namespace {

constexpr std::uint8_t kFirstGameCode = 0x80;
constexpr std::uint8_t kLastGameCode = 0xB1;

// Windows-1252 byte for each game code from 0x80 to 0xB1.
constexpr std::array<std::uint8_t, kLastGameCode - kFirstGameCode + 1> kGameChars = {
    0xC0, 0xC1, 0xC2, 0xC4, 0xC6, 0xC7, 0xC8, 0xC9, // 80..87
    0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD2, 0xD3, // 88..8F
    0xD4, 0xD6, 0xD9, 0xDA, 0xDB, 0xDC, 0xDF, 0xE0, // 90..97
    0xE1, 0xE2, 0xE4, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, // 98..9F
    0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF2, 0xF3, 0xF4, // A0..A7
    0xF6, 0xF9, 0xFA, 0xFB, 0xFC, 0xD1, 0xF1, 0xBF, // A8..AF
    0xA1, 0xB4,                                     // B0..B1
};

constexpr std::size_t kBlockHeaderSize = 8;
constexpr std::size_t kTableEntrySize = 12;
constexpr std::size_t kKeyEntrySize = 12;
constexpr std::size_t kUnitSize = 2;
// The bytes of the longest text: 256 units.
constexpr std::size_t kTextBytes = kMaxTextLength * kUnitSize;

// The key index is read straight into the entries: an entry in memory has
// the layout of an entry in the file (on a little-endian machine).
static_assert(std::is_trivially_copyable_v<GxtKeyEntry> && std::is_standard_layout_v<GxtKeyEntry>);
static_assert(sizeof(GxtKeyEntry) == kKeyEntrySize && offsetof(GxtKeyEntry, key) == 4);

[[nodiscard]] std::uint32_t GetU32(const std::uint8_t* in)
{
    return static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
           (static_cast<std::uint32_t>(in[2]) << 16) | (static_cast<std::uint32_t>(in[3]) << 24);
}

// The characters before the first NUL of a fixed-width name field.
[[nodiscard]] std::string FieldName(const std::uint8_t* data, std::size_t width)
{
    std::string name;
    for (std::size_t i = 0; i < width && data[i] != 0; ++i) {
        name.push_back(static_cast<char>(data[i]));
    }
    return name;
}

// Reads a whole block header at position; false when the file ends before it.
[[nodiscard]] bool ReadBlockHeader(BinaryFile& file, std::uint64_t position, std::string& magic, std::uint32_t& size)
{
    std::array<std::uint8_t, kBlockHeaderSize> header{};
    if (file.ReadAt(position, header.data(), header.size()) != header.size()) {
        return false;
    }
    magic = FieldName(header.data(), 4);
    size = GetU32(header.data() + 4);
    return true;
}

// Reads are made in blocks of this many bytes: just under 1 MiB, a whole
// number of table entries and of key index entries.
constexpr std::size_t kBlockBytes = 87381 * kTableEntrySize;
static_assert(kBlockBytes % kKeyEntrySize == 0);

// Whether a table entry is named exactly "MAIN" (the characters before its first NUL).
[[nodiscard]] bool IsMainEntry(const std::uint8_t* entry)
{
    return std::memcmp(entry, "MAIN", 5) == 0;
}

// How many table entries the scan reads at most: the first one always, and
// each further one while the position after the one before is at most the
// table size.
[[nodiscard]] std::uint64_t ScanLimit(std::uint32_t tableSize)
{
    return tableSize >= kBlockHeaderSize ? (tableSize - kBlockHeaderSize) / kTableEntrySize + 1 : 1;
}

// The offset of the first table entry named "MAIN", or nullopt when the scan
// ends without one: past the table size, or at the end of the file. The
// entries are read a block at a time, so the scan costs about one read of
// the bytes it passes, whatever the table size claims.
[[nodiscard]] std::optional<std::uint32_t> FindMainEntry(BinaryFile& file, std::uint32_t tableSize,
                                                         std::uint64_t fileSize, Progress& progress)
{
    const std::uint64_t limit = ScanLimit(tableSize);
    const std::uint64_t inFile = fileSize > kBlockHeaderSize ? (fileSize - kBlockHeaderSize) / kTableEntrySize : 0;
    const std::uint64_t blockEntries =
        std::min<std::uint64_t>({kBlockBytes / kTableEntrySize, limit, std::max<std::uint64_t>(inFile, 1)});
    std::vector<std::uint8_t> block(static_cast<std::size_t>(blockEntries) * kTableEntrySize);

    std::uint64_t scanned = 0;
    std::uint64_t position = kBlockHeaderSize;
    while (scanned < limit) {
        const auto wanted = static_cast<std::size_t>(std::min(blockEntries, limit - scanned));
        const std::size_t whole = file.ReadAt(position, block.data(), wanted * kTableEntrySize) / kTableEntrySize;
        for (std::size_t i = 0; i < whole; ++i) {
            const std::uint8_t* entry = block.data() + i * kTableEntrySize;
            if (IsMainEntry(entry))
                return GetU32(entry + 8);
        }
        scanned += whole;
        position += whole * kTableEntrySize;
        if (whole < wanted)
            return std::nullopt; // the file ends
        ReportProgress(progress, position, fileSize);
    }
    return std::nullopt;
}

// The key index of declared entries after the TKEY header at keyBlockOffset,
// read straight into the entries a block at a time. Only the whole entries
// that lie inside the file are taken, so a corrupt size cannot ask for more
// memory than the file could fill.
[[nodiscard]] std::vector<GxtKeyEntry> ReadKeyIndex(BinaryFile& file, std::uint32_t keyBlockOffset,
                                                    std::uint32_t declared, std::uint64_t fileSize, Progress& progress)
{
    const std::uint64_t first = std::uint64_t{keyBlockOffset} + kBlockHeaderSize;
    const std::uint64_t inFile = fileSize > first ? (fileSize - first) / kKeyEntrySize : 0;
    std::vector<GxtKeyEntry> entries(static_cast<std::size_t>(std::min<std::uint64_t>(declared, inFile)));

    auto* raw = reinterpret_cast<std::uint8_t*>(entries.data());
    const std::size_t total = entries.size() * kKeyEntrySize;
    std::size_t done = 0;
    while (done < total) {
        const std::size_t wanted = std::min(kBlockBytes, total - done);
        const std::size_t got = file.ReadAt(first + done, raw + done, wanted);
        done += got;
        if (got < wanted)
            break; // the file ends
        ReportProgress(progress, first + done, fileSize);
    }
    entries.resize(done / kKeyEntrySize);
#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
    for (GxtKeyEntry& entry : entries)
        entry.textOffset = GetU32(reinterpret_cast<const std::uint8_t*>(&entry.textOffset));
#endif
    return entries;
}

// The characters of a text from the bytes of its 16-bit units (got of them):
// the low byte of each unit, game codes mapped, up to a zero low byte, and
// at most kMaxTextLength. A unit cut after its low byte still gives its character.
void DecodeUnits(const std::uint8_t* units, std::size_t got, std::string& text)
{
    text.clear();
    const std::size_t end = std::min(got, kTextBytes);
    for (std::size_t i = 0; i < end; i += kUnitSize) {
        const std::uint8_t b = units[i];
        if (b == 0)
            break;
        text.push_back(static_cast<char>(GameCharMap(b)));
    }
}

// The entries in the order of their texts in the file: the text's position
// in the high 32 bits and the entry's position in the low 32 bits, sorted
// by text position and, for one position, in index order (a stable radix
// sort of two 16-bit digits; nothing to sort when the texts already lie in
// index order, as they mostly do).
[[nodiscard]] std::vector<std::uint64_t> TextOrder(const std::vector<GxtKeyEntry>& entries, std::uint32_t textBase)
{
    std::vector<std::uint64_t> order(entries.size());
    bool sorted = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::uint32_t position = textBase + entries[i].textOffset; // unsigned 32-bit, wraps
        order[i] = (std::uint64_t{position} << 32) | i;
        sorted = sorted && (i == 0 || order[i - 1] <= order[i]);
    }
    if (sorted)
        return order;
    std::vector<std::uint64_t> other(order.size());
    std::vector<std::size_t> next(std::size_t{1} << 16);
    for (const int shift : {32, 48}) {
        std::fill(next.begin(), next.end(), 0);
        for (const std::uint64_t item : order)
            ++next[(item >> shift) & 0xFFFF];
        std::size_t start = 0;
        for (std::size_t& slot : next)
            start += std::exchange(slot, start);
        for (const std::uint64_t item : order)
            other[next[(item >> shift) & 0xFFFF]++] = item;
        order.swap(other);
    }
    return order;
}

// Where the key index of a file lies.
struct KeyIndexPlace {
    std::uint64_t fileSize = 0;
    std::uint32_t offset = 0;    // of the TKEY block
    std::uint32_t blockSize = 0; // as its header gives it
    std::uint32_t declared = 0;  // entries the block size makes room for
};

// Finds the key index through the table of blocks: Loaded with place set,
// or Malformed with what is wrong with the file's structure.
[[nodiscard]] LoadResult FindKeyIndex(BinaryFile& file, Progress& progress, KeyIndexPlace& place)
{
    const auto malformed = [](std::string reason) { return LoadResult{LoadOutcome::Malformed, std::move(reason)}; };
    place.fileSize = file.Size();
    ReportProgress(progress, 0, place.fileSize);

    // The table of blocks.
    std::string magic;
    std::uint32_t tableSize = 0;
    if (!ReadBlockHeader(file, 0, magic, tableSize) || magic != "TABL") {
        return malformed("it does not begin with a TABL block.");
    }

    const std::optional<std::uint32_t> mainOffset = FindMainEntry(file, tableSize, place.fileSize, progress);
    if (!mainOffset) {
        return malformed("its table of blocks has no MAIN entry.");
    }

    // The key index.
    if (!ReadBlockHeader(file, *mainOffset, magic, place.blockSize) || magic != "TKEY") {
        return malformed("the MAIN entry of its table of blocks does not lead to a TKEY block.");
    }
    place.offset = *mainOffset;
    place.declared = static_cast<std::uint32_t>(place.blockSize / kKeyEntrySize);
    if (place.declared > kMaxKeyEntries) {
        return malformed("its key index has " + std::to_string(place.declared) + " entries, more than the " +
                         std::to_string(kMaxKeyEntries) + " that are taken.");
    }
    return LoadResult{LoadOutcome::Loaded, {}};
}

// Opens the file at path, finds its key index and hands both to take. What
// goes wrong on the way becomes the result: NoText when the file cannot be
// opened or read (or its index not held in memory), Malformed when its
// structure is wrong. Only Cancelled is thrown.
template <typename Take>
[[nodiscard]] LoadResult WithKeyIndex(FileSystem& fs, const std::string& path, Progress& progress, Take&& take)
{
    if (path.empty()) {
        return LoadResult{LoadOutcome::NoText, "No file name given."};
    }
    try {
        std::unique_ptr<BinaryFile> file = fs.Open(path, OpenMode::ReadShared);
        KeyIndexPlace place;
        LoadResult found = FindKeyIndex(*file, progress, place);
        if (found.outcome == LoadOutcome::Loaded)
            take(file, place);
        return found;
    } catch (const Cancelled&) {
        throw;
    } catch (const FileError& error) {
        return LoadResult{LoadOutcome::NoText, error.what()};
    } catch (const std::bad_alloc&) {
        return LoadResult{LoadOutcome::NoText, "There is not enough memory for the key index of " + Quoted(path) + "."};
    } catch (const std::exception& error) {
        return LoadResult{LoadOutcome::NoText, "Cannot read " + Quoted(path) + ": " + error.what()};
    }
}

} // namespace

std::uint8_t GameCharMap(std::uint8_t code)
{
    if (code >= kFirstGameCode && code <= kLastGameCode) {
        return kGameChars[code - kFirstGameCode];
    }
    return code;
}

std::uint8_t GameCharCode(std::uint8_t windows1252)
{
    static const std::array<std::uint8_t, 256> codes = [] {
        std::array<std::uint8_t, 256> table{};
        for (std::size_t b = 0; b < table.size(); ++b)
            table[b] = static_cast<std::uint8_t>(b);
        for (std::size_t i = 0; i < kGameChars.size(); ++i)
            table[kGameChars[i]] = static_cast<std::uint8_t>(kFirstGameCode + i);
        return table;
    }();
    return codes[windows1252];
}

GxtTextTable::GxtTextTable(FileSystem& fs) : fs_(&fs), entries_(std::make_shared<const KeyEntries>()) {}

void GxtTextTable::Release()
{
    file_.reset();
}

void GxtTextTable::Clear()
{
    file_.reset();
    keyBlockOffset_ = 0;
    textBase_ = 0;
    entries_ = std::make_shared<const KeyEntries>();
    keys_.Clear();
}

bool GxtTextTable::Ready(const std::string& gxtPath) const
{
    return HasIndex() && !gxtPath.empty() && fs_->Exists(gxtPath);
}

LoadResult GxtTextTable::Load(const std::string& path, Progress& progress)
{
    Clear();
    // Everything is built in locals and taken over only once the load has
    // succeeded: any way out before that leaves the table empty and closes the file.
    return WithKeyIndex(*fs_, path, progress,
                        [this, &progress](std::unique_ptr<BinaryFile>& file, const KeyIndexPlace& place) {
                            std::vector<GxtKeyEntry> entries =
                                ReadKeyIndex(*file, place.offset, place.declared, place.fileSize, progress);
                            keyBlockOffset_ = place.offset;
                            // Unsigned 32-bit: it wraps like the file format's own arithmetic.
                            textBase_ = place.offset + place.blockSize + 16u;
                            entries_ = std::make_shared<const KeyEntries>(std::move(entries));
                            file_ = std::move(file);
                        });
}

LoadResult GxtTextTable::Inspect(FileSystem& fs, const std::string& path, Progress& progress)
{
    return WithKeyIndex(fs, path, progress, [](std::unique_ptr<BinaryFile>&, const KeyIndexPlace&) {});
}

std::string NotAGxtFile(const std::string& path, const std::string& reason)
{
    return Quoted(path) + " is not a GXT file: " + reason;
}

std::string GxtTextTable::DecodeText(std::uint32_t textOffset) const
{
    std::string text;
    if (!file_) {
        return text;
    }
    const std::uint32_t position = textBase_ + textOffset; // unsigned 32-bit, wraps
    std::array<std::uint8_t, kTextBytes> units{};
    std::size_t got = 0;
    try {
        got = file_->ReadAt(position, units.data(), units.size());
    } catch (const std::exception&) {
        return text;
    }
    DecodeUnits(units.data(), got, text);
    return text;
}

void GxtTextTable::VisitTexts(const TextVisitor& visit, Progress& progress) const
{
    const std::vector<GxtKeyEntry>& entries = Entries();
    const std::size_t count = entries.size();
    if (!file_) {
        for (std::size_t i = 0; i < count; ++i)
            visit(static_cast<std::uint32_t>(i), std::string_view());
        return;
    }
    const std::vector<std::uint64_t> order = TextOrder(entries, textBase_);

    // A window on the file holds a whole block and the longest text that
    // can start at its end; a text that does not lie wholly in it moves it.
    std::vector<std::uint8_t> window(kBlockBytes + kTextBytes);
    std::uint64_t windowStart = 0;
    std::size_t windowBytes = 0;
    bool windowAtEnd = false; // the window reaches the end of the file
    bool windowRead = false;
    std::string text;
    std::uint64_t lastPosition = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint64_t position = order[k] >> 32;
        const auto index = static_cast<std::uint32_t>(order[k] & 0xFFFFFFFFu);
        if (k == 0 || position != lastPosition) {
            const bool inWindow = windowRead && position >= windowStart &&
                                  (position + kTextBytes <= windowStart + windowBytes || windowAtEnd);
            if (!inWindow) {
                if (windowRead)
                    ReportProgress(progress, k, count);
                windowStart = position;
                windowBytes = file_->ReadAt(position, window.data(), window.size());
                windowAtEnd = windowBytes < window.size();
                windowRead = true;
            }
            const std::uint64_t offset = position - windowStart;
            const std::size_t available =
                offset < windowBytes ? std::min(windowBytes - static_cast<std::size_t>(offset), kTextBytes) : 0;
            DecodeUnits(window.data() + std::min<std::uint64_t>(offset, windowBytes), available, text);
            lastPosition = position;
        }
        visit(index, text);
    }
    ReportProgress(progress, count, count);
}

std::int32_t GxtTextTable::Find(const TextKey& key) const
{
    const std::vector<GxtKeyEntry>& entries = Entries();
    if (!keys_.Built() && !entries.empty())
        keys_.Build(entries.data(), entries.size());
    return keys_.Find(entries.data(), key);
}

TextLookup GxtTextTable::LookupByKey(const TextKey& key, bool ready) const
{
    if (ready) {
        const std::int32_t index = Find(key);
        if (index >= 0) {
            return TextLookup{DecodeText(Entries()[static_cast<std::size_t>(index)].textOffset), index};
        }
    }
    return TextLookup{FallbackText(key), -1};
}

std::string GxtTextTable::LookupByIndex(std::int32_t index, bool ready) const
{
    if (!ready || index < 0 || static_cast<std::uint64_t>(index) >= Entries().size()) {
        return "---";
    }
    return DecodeText(Entries()[static_cast<std::size_t>(index)].textOffset);
}

std::string GxtTextTable::FallbackText(const TextKey& key)
{
    const std::string name = key.Name();
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    const bool anythingLeft = std::any_of(name.begin(), name.end(), [&](char c) { return !isBlank(c); });
    if (!anythingLeft) {
        return std::string();
    }
    return "[" + name + "]";
}

} // namespace qm
