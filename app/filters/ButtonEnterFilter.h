#pragma once
// Enter presses the push button that has the focus, as Space does, without
// making any button a default: Enter in an edit field presses nothing. (Qt
// gives Enter to a focused button only when it is an auto-default one, which
// would draw it with a default frame and lets a dialog press it from other
// controls.) Held down, Enter presses once, like Space.

#include <QObject>

class QPushButton;

namespace qm {

class ButtonEnterFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void installOn(QPushButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace qm
