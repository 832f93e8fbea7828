#pragma once
// The parts of a path, as the platform separates them.

#include <string>
#include <string_view>

namespace qm {

// The file name part of a path: what follows its last separator (on Windows
// also a drive colon); the whole text when there is none.
[[nodiscard]] std::string FileNamePart(std::string_view path);
// The folder part of a path, without a trailing separator; empty when none.
[[nodiscard]] std::string FolderPart(std::string_view path);
// folder + separator + name.
[[nodiscard]] std::string JoinPath(std::string_view folder, std::string_view name);

} // namespace qm
