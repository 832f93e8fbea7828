// The GXT loader and both lookups on arbitrary bytes. Each text is checked
// against a decoding done here straight from the bytes.

#include "FuzzCheck.h"
#include "MemoryFileSystem.h"

#include "format/GxtTextTable.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kMaxLookups = 64;

std::uint32_t U32At(const std::string& bytes, std::uint64_t position)
{
    std::uint8_t b[4] = {};
    for (std::uint64_t i = 0; i < 4 && position + i < bytes.size(); ++i)
        b[i] = static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(position + i)]);
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

// The text at textBase + offset: low bytes of 2-byte units, mapped, up to a
// zero low byte, 256 characters or the end of the file.
std::string ExpectedText(const std::string& bytes, std::uint32_t textBase, std::uint32_t offset)
{
    const std::uint32_t start = textBase + offset;
    std::string text;
    for (std::uint64_t unit = 0; unit < qm::kMaxTextLength; ++unit) {
        const std::uint64_t position = std::uint64_t{start} + 2 * unit;
        if (position >= bytes.size())
            break;
        const auto low = static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(position)]);
        if (low == 0)
            break;
        text.push_back(static_cast<char>(qm::GameCharMap(low)));
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    qm::fixtures::MemoryFileSystem fs;
    fs.Put("fuzz.gxt", bytes);

    qm::GxtTextTable table(fs);
    const qm::LoadResult result = table.Load("fuzz.gxt");
    if (result.outcome != qm::LoadOutcome::Loaded) {
        FUZZ_CHECK(result.outcome == qm::LoadOutcome::Malformed && !result.reason.empty());
        FUZZ_CHECK(table.EntryCount() == 0 && table.TextBase() == 0 && !table.Ready("fuzz.gxt"));
        FUZZ_CHECK(table.DecodeText(0).empty()); // no file held
        return 0;
    }

    FUZZ_CHECK(result.reason.empty());
    const std::uint32_t keyBlock = table.KeyBlockOffset();
    FUZZ_CHECK(std::string(bytes, 0, 4) == "TABL");
    FUZZ_CHECK(bytes.compare(keyBlock, 4, "TKEY", 4) == 0);
    const std::uint32_t keySize = U32At(bytes, keyBlock + 4ull);
    FUZZ_CHECK(keySize / 12 <= qm::kMaxKeyEntries);
    FUZZ_CHECK(table.TextBase() == static_cast<std::uint32_t>(keyBlock + keySize + 16u));
    // Every whole entry of the key block that lies in the file, and no more.
    const std::uint64_t first = std::uint64_t{keyBlock} + 8;
    const std::uint64_t inFile = size > first ? (size - first) / 12 : 0;
    FUZZ_CHECK(table.EntryCount() == std::min<std::uint64_t>(keySize / 12, inFile));

    const auto& entries = table.Entries();
    const std::size_t count = entries.size();
    const std::size_t lookups = std::min(count, kMaxLookups);
    for (std::size_t k = 0; k < lookups; ++k) {
        // The first entries and the last ones.
        const std::size_t i = k < lookups / 2 ? k : count - 1 - (k - lookups / 2);
        const qm::GxtKeyEntry& entry = entries[i];
        FUZZ_CHECK(entry.textOffset == U32At(bytes, first + 12 * i));
        FUZZ_CHECK(std::memcmp(entry.key.bytes.data(), bytes.data() + first + 12 * i + 4, 8) == 0);

        const std::string expected = ExpectedText(bytes, table.TextBase(), entry.textOffset);
        const std::string byIndex = table.LookupByIndex(static_cast<std::int32_t>(i), true);
        FUZZ_CHECK(byIndex == expected);
        FUZZ_CHECK(byIndex.size() <= qm::kMaxTextLength && byIndex.find('\0') == std::string::npos);

        // The first entry with the same 8 bytes wins.
        const qm::TextLookup byKey = table.LookupByKey(entry.key, true);
        FUZZ_CHECK(byKey.index >= 0 && static_cast<std::size_t>(byKey.index) <= i);
        FUZZ_CHECK(entries[static_cast<std::size_t>(byKey.index)].key == entry.key);
        for (std::size_t j = 0; j < static_cast<std::size_t>(byKey.index); ++j)
            FUZZ_CHECK(!(entries[j].key == entry.key));
        FUZZ_CHECK(byKey.text ==
                   ExpectedText(bytes, table.TextBase(), entries[static_cast<std::size_t>(byKey.index)].textOffset));

        // Without readiness nothing is read: the fallbacks.
        FUZZ_CHECK(table.LookupByIndex(static_cast<std::int32_t>(i), false) == "---");
        const qm::TextLookup fallback = table.LookupByKey(entry.key, false);
        FUZZ_CHECK(fallback.index == -1 && fallback.text == qm::GxtTextTable::FallbackText(entry.key));
    }
    FUZZ_CHECK(table.LookupByIndex(-1, true) == "---");
    FUZZ_CHECK(table.LookupByIndex(static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX)), true) == "---");

    // A key taken from the first bytes of the input: found only where it is.
    qm::TextKey probe;
    std::memcpy(probe.bytes.data(), data, std::min<std::size_t>(size, 8));
    const qm::TextLookup found = table.LookupByKey(probe, true);
    if (found.index >= 0)
        FUZZ_CHECK(entries[static_cast<std::size_t>(found.index)].key == probe);
    else
        FUZZ_CHECK(
            std::none_of(entries.begin(), entries.end(), [&](const qm::GxtKeyEntry& e) { return e.key == probe; }));

    table.Release();
    FUZZ_CHECK(table.LookupByIndex(0, true).empty() || count == 0);
    return 0;
}
