#include "dialogs/BusyProgress.h"

#include "common/AppInfo.h"

#include <QApplication>
#include <QCursor>
#include <QProgressDialog>

#include <algorithm>

namespace qm {

BusyProgress::BusyProgress(QWidget* parent, QString label) : parent_(parent), label_(std::move(label))
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clock_.start();
}

BusyProgress::~BusyProgress()
{
    window_.reset();
    QApplication::restoreOverrideCursor();
}

bool BusyProgress::looksLong(std::uint64_t done, std::uint64_t total) const
{
    const qint64 elapsed = clock_.elapsed();
    if (elapsed >= kShowAfterMs)
        return true;
    if (elapsed < kFirstForesightMs || done == 0 || total <= done)
        return false;
    // The step so far, stretched to its whole length, plus the steps before it.
    const double step = static_cast<double>(elapsed - stepStart_);
    const double foreseen =
        static_cast<double>(stepStart_) + step * static_cast<double>(total) / static_cast<double>(done);
    return foreseen >= static_cast<double>(kShowAfterMs);
}

void BusyProgress::showWindow()
{
    window_ = std::make_unique<QProgressDialog>(parent_);
    window_->setObjectName(QStringLiteral("ProgressWindow"));
    window_->setWindowTitle(QString::fromLatin1(kApplicationTitle));
    window_->setWindowModality(Qt::ApplicationModal);
    window_->setLabelText(label_);
    window_->setCancelButtonText(QStringLiteral("Cancel"));
    // Shown and hidden here only, and kept at the end of a step until the next one begins.
    window_->setMinimumDuration(0);
    window_->setAutoClose(false);
    window_->setAutoReset(false);
    window_->setRange(0, kSteps);
    // Escape rejects the window: that is a Cancel too.
    QObject::connect(window_.get(), &QDialog::rejected, window_.get(), &QProgressDialog::cancel);
    window_->show();
}

bool BusyProgress::Advance(std::uint64_t done, std::uint64_t total)
{
    if (total != stepTotal_) {
        stepTotal_ = total;
        stepStart_ = clock_.elapsed();
    }
    if (!window_) {
        if (!looksLong(done, total))
            return true;
        showWindow();
    }
    if (window_->wasCanceled())
        return false;
    const double fraction = total == 0 ? 0.0 : static_cast<double>(std::min(done, total)) / static_cast<double>(total);
    window_->setValue(static_cast<int>(fraction * kSteps));
    QApplication::processEvents();
    return !window_->wasCanceled();
}

} // namespace qm
