#pragma once
// The font of every control: "MS Sans Serif" 8 pt where the system has it,
// otherwise a sans-serif of similar width with characters 11 pixels high.

#include <QFont>

namespace quillmark {

[[nodiscard]] QFont WindowFont();

} // namespace quillmark
