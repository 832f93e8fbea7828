#pragma once
// The game ships one GXT file per language, side by side in one folder. These
// are the language files beside a chosen GXT file, as the Language menu
// lists them and the menu preview checks them.

#include "files/FileSystem.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qm {

struct LanguageFile {
    std::string name; // the file name, "german.gxt"
    std::string path; // the folder of the GXT path it was found beside, joined with the name
};

// The most language files listed: a game ships five.
constexpr std::size_t kMaxLanguageFiles = 64;

// Whether a file name ends in ".gxt", in any mix of upper and lower case.
[[nodiscard]] bool IsLanguageFileName(const std::string& name);

// The regular files whose names end in ".gxt" (any case) in the folder of
// gxtPath (the current folder when it names none), sorted by name without
// regard to case; at most kMaxLanguageFiles of them. Empty when gxtPath is
// empty or the folder cannot be read.
[[nodiscard]] std::vector<LanguageFile> LanguageFilesBeside(FileSystem& fs, const std::string& gxtPath);

// The position in files of the file that gxtPath names (by its name, or as
// the same file under another spelling), or -1.
[[nodiscard]] int CurrentLanguage(FileSystem& fs, const std::vector<LanguageFile>& files, const std::string& gxtPath);

} // namespace qm
