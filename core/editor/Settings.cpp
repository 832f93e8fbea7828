/*
 * Moves the two settings between memory and the text of the settings file, edited as a whole
 * through IniFile. Loading swallows every failure, but saving stops when an existing file gives no
 * text, because the new text is built from the old one. The offset is unsigned in memory and
 * signed in the file, and the cast in LoadSettings undoes SignedOffset.
 */
#include "editor/Settings.h"

#include "base/IntegerConversion.h"
#include "files/FileMessages.h"
#include "files/FilePath.h"
#include "format/IniFile.h"

#include <optional>
#include <string>
#include <utility>

namespace qm {
namespace {

constexpr const char* kSection = "SETTINGS";
constexpr const char* kGxtKey = "gxtfile";
constexpr const char* kOffsetKey = "offset";

// The 32 bits of the offset as a signed number: 4294967295 gives -1.
std::int64_t SignedOffset(std::uint32_t offset)
{
    // 0x80000000 gives -2147483648, so every result fits the 32-bit integer that LoadSettings
    // parses.
    return offset >= 0x80000000u ? static_cast<std::int64_t>(offset) - 0x100000000LL
                                 : static_cast<std::int64_t>(offset);
}

} // namespace

void LoadSettings(FileSystem& fs, const std::string& iniPath, Settings& settings)
{
    try {
        std::optional<std::string> text = fs.ReadAll(iniPath);
        if (!text)
            return;
        const IniFile ini(std::move(*text));
        if (const std::optional<std::string> value = ini.Value(kSection, kOffsetKey)) {
            if (const auto offset = TryParseInteger(*value))
                settings.menuOffset = static_cast<std::uint32_t>(*offset);
        }
        if (std::optional<std::string> value = ini.Value(kSection, kGxtKey))
            settings.gxtPath = std::move(*value);
    } catch (...) {
        // An unreadable settings file leaves the values as they are.
    }
}

void SaveSettings(FileSystem& fs, const std::string& iniPath, const Settings& settings)
{
    std::optional<std::string> existing = fs.ReadAll(iniPath);
    const bool exists = fs.Exists(iniPath);
    if (exists && !existing) {
        // Writing now would throw away whatever else the file holds.
        throw FileError("Cannot write " + Quoted(iniPath) + ": the file cannot be read, or it is larger than " +
                        std::to_string(kMaxReadAllSize >> 20) + " MiB; it was left as it is.");
    }

    // A missing file starts from an empty text.
    IniFile ini(existing.value_or(std::string()));
    ini.Write(kSection, kGxtKey, settings.gxtPath);
    ini.Write(kSection, kOffsetKey, ToDecimal(SignedOffset(settings.menuOffset)));
    if (existing && ini.Text() == *existing)
        return; // the file already holds these values

    // An existing file in a folder that is not writable is rewritten; a missing one goes to
    // ReplaceFile whatever the folder allows.
    if (exists && !fs.IsFolderWritable(FolderPart(iniPath)))
        fs.RewriteFile(iniPath, ini.Text());
    else
        fs.ReplaceFile(iniPath, ini.Text());
}

} // namespace qm
