#pragma once
// Where the settings file lives: Quillmark.ini beside the program, unless the
// program's folder cannot take a new file and holds no Quillmark.ini, in which
// case Quillmark.ini in the user's configuration folder.

#include <string>

namespace qm {

class FileSystem;

[[nodiscard]] std::string ChooseSettingsPath(qm::FileSystem& fs, const std::string& programFolder,
                                             const std::string& configFolder);

// ChooseSettingsPath for the running program and the user's configuration folder.
[[nodiscard]] std::string DefaultSettingsPath(qm::FileSystem& fs);

} // namespace qm
