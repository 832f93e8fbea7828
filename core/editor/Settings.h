#pragma once
// The two values kept between runs and the settings file that holds them:
// section "SETTINGS", keys "gxtfile" and "offset".

#include "files/FileSystem.h"
#include "format/MenuFormat.h"

#include <cstdint>
#include <string>

namespace qm {

struct Settings {
    std::uint32_t menuOffset = kDefaultMenuOffset;
    std::string gxtPath;
};

constexpr const char* kSettingsFileName = "Quillmark.ini";

// Reads both values. A missing file, section or key leaves the value as it
// is; so does an offset that is not an integer, and so does a file that
// cannot be read or is larger than kMaxReadAllSize. A negative offset keeps
// its 32 bits. Never throws.
void LoadSettings(FileSystem& fs, const std::string& iniPath, Settings& settings);

// Writes "gxtfile" and then "offset" (the 32 bits as a signed decimal),
// keeping every other byte of an existing file. Throws FileError, and
// leaves the file as it is, when it cannot be written, or when it exists but
// cannot be read or is larger than kMaxReadAllSize.
void SaveSettings(FileSystem& fs, const std::string& iniPath, const Settings& settings);

} // namespace qm
