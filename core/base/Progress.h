#pragma once
// Long work (reading a large or slow file) tells how far it has got and
// learns whether to go on. The window answers with a progress window that
// has a Cancel button; the command-line tools always go on.

#include <cstdint>
#include <exception>

namespace qm {

class Progress {
public:
    virtual ~Progress() = default;
    Progress() = default;
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // done of total units of the current step are finished (total 0: not
    // known). Returns false when the work is to stop.
    [[nodiscard]] virtual bool Advance(std::uint64_t done, std::uint64_t total) = 0;

    // A report that nobody watches: it always goes on.
    [[nodiscard]] static Progress& Unwatched();
};

// What work throws when its progress report asks it to stop. It is no
// error: whoever started the work ends it quietly.
class Cancelled : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override;
};

// Reports done of total; throws Cancelled when the report asks to stop.
void ReportProgress(Progress& progress, std::uint64_t done, std::uint64_t total);

} // namespace qm
