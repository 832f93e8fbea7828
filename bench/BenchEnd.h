#pragma once
// What the benchmarks set up for the whole run and end once they are over,
// in main, while the program's statics (and Qt's) are all still there: the
// window benchmarks' application, then the folder of generated files. Left
// to the statics' own end, the application would go after parts of Qt it
// needs, and a crash there would leave the folder behind.

#include <functional>

// step runs at EndBenchmarks, the steps in the reverse order of their registration.
void AtEndOfBenchmarks(std::function<void()> step);

// Runs the registered steps, then removes the benchmarks' folder with every file in it.
void EndBenchmarks();
