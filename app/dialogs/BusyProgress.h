#pragma once
// Long work in the window, reported as qm::Progress: a wait cursor from the
// start and, once the work looks to last longer than about a second, an
// application-modal progress window (object name "ProgressWindow") with a
// Cancel button. While that window is up, each report lets the queued
// events run, so the windows repaint and Cancel, Escape or closing the
// progress window take effect; the next report then asks the work to stop.

#include "base/Progress.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace qm {

class BusyProgress final : public qm::Progress {
public:
    // The progress window stands over parent (nullptr: on its own) and shows label.
    BusyProgress(QWidget* parent, QString label);
    ~BusyProgress() override;
    BusyProgress(const BusyProgress&) = delete;
    BusyProgress& operator=(const BusyProgress&) = delete;

    [[nodiscard]] bool Advance(std::uint64_t done, std::uint64_t total) override;

    // The progress window appears once the work has run this long, or as
    // soon as the work done so far lets it be foreseen to last that long.
    static constexpr qint64 kShowAfterMs = 1000;
    // The earliest moment a foresight is trusted.
    static constexpr qint64 kFirstForesightMs = 100;
    // The progress bar's steps.
    static constexpr int kSteps = 1000;

private:
    [[nodiscard]] bool looksLong(std::uint64_t done, std::uint64_t total) const;
    void showWindow();

    QWidget* parent_;
    QString label_;
    QElapsedTimer clock_;
    // When the current step (a new total) began.
    qint64 stepStart_ = 0;
    std::uint64_t stepTotal_ = 0;
    std::unique_ptr<QProgressDialog> window_;
};

} // namespace qm
