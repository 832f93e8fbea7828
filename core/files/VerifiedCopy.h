#pragma once
// A copy of a whole open file into a new one, in blocks of bounded size,
// pushed to the disk and read back: what the backup copy and the patched
// executable are written with. Memory stays bounded whatever the file's size.

#include "files/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace qm {

// The most bytes the copy reads or writes at once.
constexpr std::size_t kCopyBlockSize = std::size_t{1} << 20;

// Changes a block of the source before it goes into the copy: count bytes
// that lie at position in the file. It must change the same block the same
// way each time, since the check reads the source again.
using BlockEdit = std::function<void(std::uint64_t position, std::uint8_t* bytes, std::size_t count)>;

// Copies every byte of source into copy (an empty new file), changed by
// edit where one is given, pushes copy to the disk, and compares what copy
// reads back with source, changed the same way. Throws FileError when a read
// or write fails or the copy does not read back what was written.
void CopyAndVerify(BinaryFile& source, BinaryFile& copy, const BlockEdit& edit = {});

} // namespace qm
