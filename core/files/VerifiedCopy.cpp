#include "files/VerifiedCopy.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace qm {

void CopyAndVerify(BinaryFile& source, BinaryFile& copy, const BlockEdit& edit)
{
    const std::uint64_t size = source.Size();
    const std::size_t blockSize = static_cast<std::size_t>(std::min<std::uint64_t>(size, kCopyBlockSize));
    std::vector<std::uint8_t> block(blockSize);
    const auto readSource = [&](std::uint64_t position, std::size_t count) {
        ReadExactAt(source, position, block.data(), count);
        if (edit)
            edit(position, block.data(), count);
    };
    for (std::uint64_t position = 0; position < size;) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, size - position));
        readSource(position, count);
        copy.WriteAt(position, block.data(), count);
        position += count;
    }
    copy.Sync();

    const std::uint64_t copied = copy.Size();
    if (copied != size)
        throw FileError("The copy holds " + std::to_string(copied) + " bytes instead of " + std::to_string(size) + ".");
    std::vector<std::uint8_t> check(blockSize);
    for (std::uint64_t position = 0; position < size;) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, size - position));
        readSource(position, count);
        ReadExactAt(copy, position, check.data(), count);
        if (std::memcmp(block.data(), check.data(), count) != 0)
            throw FileError("The copy does not read back what was written, from position " + std::to_string(position) +
                            " on.");
        position += count;
    }
}

} // namespace qm
