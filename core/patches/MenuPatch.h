#pragma once
// A menu patch: the records of the menu table that a modder changed, each
// with its 226 bytes before and after the change, and the executable they
// were changed in (its size and the offset of its table). Its text form, the
// .qmpatch file, is read by MenuPatchReader and written by MenuPatchWriter;
// PatchMerge puts it into another executable's table field by field.

#include "format/MenuFormat.h"
#include "patches/MenuChanges.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// The first line of every patch: the format and its version.
constexpr const char* kPatchFirstLine = "Quillmark menu patch 1";
// The largest patch file read, and the longest line in it (line end not counted).
constexpr std::size_t kMaxPatchSize = std::size_t{1} << 20;
constexpr std::size_t kMaxPatchLine = 4096;

// One changed record.
struct PatchBlock {
    int menu = 0; // 0..32
    RecordBytes before{};
    RecordBytes after{};
};

struct MenuPatch {
    std::uint64_t executableSize = 0; // of the executable the patch was made from
    std::uint32_t tableOffset = 0;    // of the menu table in it
    // In increasing menu order, each menu at most once, before and after
    // never equal. MakeMenuPatch and the reader give nothing else.
    std::vector<PatchBlock> blocks;
};

// The patch from one version of an executable's table to another: a block
// for each record that differs, in menu order; no block when the tables are
// the same.
[[nodiscard]] MenuPatch MakeMenuPatch(std::uint64_t executableSize, std::uint32_t tableOffset,
                                      const MenuTableBytes& before, const MenuTableBytes& after);

// The patch that undoes patch: each block's before and after swapped.
[[nodiscard]] MenuPatch ReversedPatch(const MenuPatch& patch);

// The fields the patch changes, block by block and in the order of their bytes.
[[nodiscard]] std::vector<FieldChange> PatchChanges(const MenuPatch& patch);

// One line per changed field of block, in the words of the Changes window
// (DescribeChange): Windows-1252 bytes, as every text the editor shows.
[[nodiscard]] std::vector<std::string> DescribeBlock(const PatchBlock& block, const KeyText& textOf = {});

// "3 changes in 2 menus": a count of changed fields and of the menus they lie in.
[[nodiscard]] std::string CountOfChanges(std::size_t fields, std::size_t menus);

// What the patch says of the executable it was made for: "Ver. 1.0 Orig,
// 4103635 bytes" when its size is that of a known version, else "an
// executable of 4103600 bytes".
[[nodiscard]] std::string MadeFor(std::uint64_t executableSize);

} // namespace qm
