#pragma once
// The names of the new files that are written beside a file before they
// take its place or a name of their own (a replaced file, the backup copy
// of the executable, the patched executable): ".name.XXXXXX.tmp", six
// letters or digits drawn at random, name cut to at most kMaxTemporaryStem
// bytes at a character boundary of its UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

// How much of the file's name a temporary name keeps.
constexpr std::size_t kMaxTemporaryStem = 64;

// A new temporary name for a file called name.
[[nodiscard]] std::string TemporaryName(std::string_view name);

// Whether candidate has exactly the form of a temporary name of a file
// called name, whose whole name it holds: "." + name + "." + six small
// letters or digits + ".tmp". False for a name that TemporaryName would
// cut, since its temporary names may belong to another file whose name
// begins alike.
[[nodiscard]] bool IsTemporaryNameOf(std::string_view candidate, std::string_view name);

} // namespace qm
