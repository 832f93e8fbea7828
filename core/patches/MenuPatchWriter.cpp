#include "patches/MenuPatchWriter.h"

#include "base/IntegerConversion.h"
#include "base/Utf8.h"
#include "base/Windows1252Utf8.h"

namespace qm {
namespace {

// "# " and the line, converted to UTF-8 and cut, between two characters, to
// the longest line a patch may have.
[[nodiscard]] std::string CommentLine(const std::string& windows1252)
{
    std::string line = "# " + Utf8FromWindows1252(windows1252);
    if (line.size() > kMaxPatchLine)
        line.resize(Utf8CharacterStart(line, kMaxPatchLine));
    return line + "\n";
}

[[nodiscard]] std::string HexLine(char sign, const RecordBytes& record)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string line;
    line.reserve(3 + 2 * record.size());
    line += sign;
    line += ' ';
    for (const std::uint8_t byte : record) {
        line += kDigits[byte >> 4];
        line += kDigits[byte & 0x0F];
    }
    return line + "\n";
}

[[nodiscard]] std::string PatchText(const MenuPatch& patch, const KeyText& textOf)
{
    std::string text = std::string(kPatchFirstLine) + "\n";
    text += "executable-size " + ToDecimal(patch.executableSize) + "\n";
    text += "table-offset " + ToDecimal(std::uint64_t{patch.tableOffset}) + "\n";
    for (const PatchBlock& block : patch.blocks) {
        for (const std::string& change : DescribeBlock(block, textOf))
            text += CommentLine(change);
        text += "menu " + ToDecimal(block.menu) + "\n";
        text += HexLine('-', block.before);
        text += HexLine('+', block.after);
    }
    return text;
}

} // namespace

std::string MenuPatchText(const MenuPatch& patch, const KeyText& textOf)
{
    std::string text = PatchText(patch, textOf);
    // Long texts in every field of every menu could make a patch too large to be read; key names alone never do.
    if (text.size() > kMaxPatchSize && textOf)
        text = PatchText(patch, {});
    return text;
}

} // namespace qm
