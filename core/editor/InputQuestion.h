#pragma once
// The input box of Options > Change Offset.

#include <string>

namespace qm {

class InputQuestion {
public:
    virtual ~InputQuestion() = default;

    // OK gives the field's text, Cancel gives defaultAnswer.
    [[nodiscard]] virtual std::string InputBox(const std::string& caption, const std::string& prompt,
                                               const std::string& defaultAnswer) = 0;
};

} // namespace qm
