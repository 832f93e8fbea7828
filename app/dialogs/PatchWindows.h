#pragma once
// The window of a menu patch checked against the executable: summary above
// its lines in a list that scrolls.

#include <QString>
#include <QStringList>

class QWidget;

namespace qm {

class PatchWindows {
public:
    virtual ~PatchWindows() = default;

    // Asks with Yes and No, No being the default and what Escape and the
    // close button give; true for Yes.
    [[nodiscard]] virtual bool askApplyPatch(QWidget* parent, const QString& summary, const QStringList& lines) = 0;
    // OK alone.
    virtual void showPatchConflicts(QWidget* parent, const QString& summary, const QStringList& lines) = 0;
};

} // namespace qm
