/*
 * Turns a progress report's answer to stop into a Cancelled exception, and supplies the report
 * that never asks to stop.
 */
#include "base/Progress.h"

namespace qm {
namespace {

class UnwatchedProgress final : public Progress {
public:
    [[nodiscard]] bool Advance(std::uint64_t, std::uint64_t) override { return true; }
};

} // namespace

Progress& Progress::Unwatched()
{
    // Built on the first call and shared by later ones; it holds no state that callers could
    // disturb.
    static UnwatchedProgress instance;
    return instance;
}

const char* Cancelled::what() const noexcept
{
    return "The operation was cancelled.";
}

void ReportProgress(Progress& progress, std::uint64_t done, std::uint64_t total)
{
    if (!progress.Advance(done, total))
        throw Cancelled();
}

} // namespace qm
