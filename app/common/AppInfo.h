#pragma once
// The program's names as the user sees them.

#include "QuillmarkVersion.h"

namespace qm {

inline constexpr const char* kApplicationTitle = "Quillmark"; // caption of every message window
// The main window's title bar: the name and the major and minor version ("Quillmark 1.0").
inline constexpr const char* kWindowCaption = "Quillmark " QUILLMARK_VERSION_MAJOR_MINOR;

} // namespace qm
