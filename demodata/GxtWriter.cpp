/*
 * Builds the whole language file in memory, block after block. The key index comes before the
 * texts but needs their offsets, so one loop writes the index to the output and gathers the texts
 * in a second buffer, which is appended last.
 */
#include "GxtWriter.h"

#include <cstdint>
#include <string_view>

namespace qm::demo {

namespace {

constexpr std::uint32_t kTableEntrySize = 12; // 8-byte block name, 4-byte offset
constexpr std::uint32_t kKeyEntrySize = 12;   // 4-byte text offset, 8-byte key
constexpr std::uint32_t kBlockHeaderSize = 8; // 4-byte magic, 4-byte size

void PutU16(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFFu));
    out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

void PutBlockHeader(std::string& out, std::string_view magic, std::uint32_t size)
{
    out += magic;
    PutU32(out, size);
}

} // namespace

std::string GxtFileBytes(const std::vector<GxtText>& texts)
{
    const std::uint32_t keyBlock = kBlockHeaderSize + kTableEntrySize;

    std::string out;
    PutBlockHeader(out, "TABL", kTableEntrySize);
    // The explicit length keeps the padding zeros, at which a plain C string would end.
    out.append("MAIN\0\0\0\0", 8);
    PutU32(out, keyBlock);

    PutBlockHeader(out, "TKEY", static_cast<std::uint32_t>(kKeyEntrySize * texts.size()));
    std::string data;
    for (const GxtText& t : texts) {
        // The offset counts bytes from the start of the text data: after a first text "OK", three
        // units with its zero, the next offset is 6.
        PutU32(out, static_cast<std::uint32_t>(data.size()));
        out.append(reinterpret_cast<const char*>(t.key.bytes.data()), TextKey::kSize);
        for (const std::uint16_t unit : t.text)
            PutU16(data, unit);
        PutU16(data, 0);
    }

    PutBlockHeader(out, "TDAT", static_cast<std::uint32_t>(data.size()));
    out += data;
    return out;
}

} // namespace qm::demo
