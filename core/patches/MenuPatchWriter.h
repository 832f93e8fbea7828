#pragma once
// Writes a menu patch in its text form, as MenuPatchReader reads it, in the
// one canonical layout: the first line, "executable-size N", "table-offset N",
// then for each block one comment line per changed field in the words of the
// Changes window ("# Menu 07 QCONTROL, item 3 (QFRRET): Target Menu 12 ->
// 15", as UTF-8), "menu N", "- " and "+ " with 452 lowercase hexadecimal
// digits. Every line ends in LF.

#include "patches/MenuChanges.h"
#include "patches/MenuPatch.h"

#include <string>

namespace qm {

// The text of patch, whose blocks must be as MenuPatch says (MakeMenuPatch
// and the reader give no others). textOf gives the comments the texts of
// the keys; a comment line that would be longer than a patch line may be is
// cut short.
[[nodiscard]] std::string MenuPatchText(const MenuPatch& patch, const KeyText& textOf = {});

} // namespace qm
