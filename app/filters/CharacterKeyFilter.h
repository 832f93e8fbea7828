#pragma once
// Watches edit fields for the keys that deliver a character to them
// (printable keys, Backspace, Enter, Escape) and reports each before the
// field acts on it. Delete, the arrow keys, Tab and text set by the program
// report nothing. The key reaches the field unaltered.

#include <QObject>

class QKeyEvent;

namespace qm {

class CharacterKeyFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] static bool DeliversCharacter(const QKeyEvent& event);

Q_SIGNALS:
    void characterKey(QObject* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace qm
