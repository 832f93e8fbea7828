#pragma once
// A program the benchmarks start as a whole process, its standard input and
// output on the null device.

#include <cstdint>
#include <string>
#include <vector>

// Runs args[0] with the other arguments and waits for it. Gives its exit
// status, or -1 when it could not be started or did not exit normally. Where
// peakBytes is given, it gets the peak of the child's resident memory: on
// Windows as the system tells it of the child; on POSIX systems the program
// is started through quillmark-bench-peak (PeakOfChild.cpp), since the peak
// the system tells of a forked child counts what the benchmark process held.
int RunQuietly(const std::vector<std::string>& args, std::int64_t* peakBytes = nullptr);
