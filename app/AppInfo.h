#pragma once
// The program's names as the user sees them.

namespace qm {

inline constexpr const char* kApplicationTitle = "Quillmark";  // caption of every message window
inline constexpr const char* kWindowCaption = "Quillmark 1.0"; // the main window's title bar

} // namespace qm
