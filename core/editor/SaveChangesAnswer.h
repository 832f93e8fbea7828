#pragma once
// The answers to the question whether to save the menu on screen before the
// editor leaves it (File > Open, File > Close, Change Offset, Exit).

namespace qm {

enum class SaveChangesAnswer {
    Save,    // save the menu, then go on; a failed save stops
    Discard, // go on; the changes are dropped
    Cancel,  // stop; everything stays as it was
};

} // namespace qm
