#pragma once
// The window benchmarks' one QApplication (a program may have only one), set
// up as the program sets it up, on the offscreen platform unless
// QT_QPA_PLATFORM names another; and the settings file a benchmark window
// starts with.

#include "BenchFiles.h"

#include <string>

// Makes it at the first call; EndBenchmarks ends it.
void StartBenchApplication();

// A settings file in the benchmarks' folder, called name, that names the GXT
// file and the offset of paths; its path.
[[nodiscard]] std::string WriteBenchSettings(const BenchPaths& paths, const std::string& name);
