#pragma once
// How the window shows long work: the reading of a large or slow file.

#include "base/Progress.h"

#include <memory>

namespace qm {

class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;

    // Long work begins: until the returned report is destroyed the window
    // shows that the program is busy (a wait cursor, and once the work lasts
    // a progress window whose Cancel makes the report ask the work to stop).
    [[nodiscard]] virtual std::unique_ptr<Progress> StartProgress() = 0;
};

} // namespace qm
