#pragma once
// The input box of the editor.

#include <QString>

class QWidget;

namespace qm {

class InputBoxes {
public:
    virtual ~InputBoxes() = default;

    // OK gives the field's text, Cancel gives defaultAnswer.
    [[nodiscard]] virtual QString inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                                           const QString& defaultAnswer) = 0;
};

} // namespace qm
