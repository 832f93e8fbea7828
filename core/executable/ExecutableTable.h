#pragma once
// The menu table of an executable as one read of the open file found it,
// with what identifies that file: what a patch is checked against, and what
// its apply compares the file with again before it writes.

#include "files/FileSystem.h"
#include "format/MenuFormat.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace qm {

// An executable that does not fit what is asked of it: not the size a patch
// was made for, or too short for the table at the offset. what() is a
// complete sentence.
class WrongExecutableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ExecutableTable {
    std::uint64_t fileSize = 0;
    FileId identity;
    std::uint32_t tableOffset = 0;
    MenuTableBytes records{};
};

// Reads the 33 records at tableOffset of exe. Throws WrongExecutableError
// when they do not lie wholly inside the file, FileError when the read fails.
[[nodiscard]] ExecutableTable ReadExecutableTable(BinaryFile& exe, std::uint32_t tableOffset);

// OffsetWarning for the table: empty when nothing speaks against its offset.
[[nodiscard]] std::string TableWarning(const ExecutableTable& table);

} // namespace qm
