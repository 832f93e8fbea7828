#pragma once
// The files the benchmarks work on: a GXT file of a given number of keys and
// an executable stand-in with the sample menu table. The keys the table uses
// come last in the key index, so a lookup that scanned the index would pay
// for every key before them. Each size is generated once per run and kept in
// a temporary folder of the run until EndBenchmarks (BenchEnd.h) removes it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct BenchPaths {
    std::string exePath;
    std::string gxtPath;
    std::uint32_t menuOffset = 0;
    std::uint64_t gxtSize = 0;
    std::uint64_t keyIndexOffset = 0; // first byte of the key index
    std::uint64_t keyIndexSize = 0;   // bytes of the key index
};

// The demo executable with five language files in a folder of their own:
// the German demo file as german.gxt, the English one as american.gxt,
// french.gxt, italian.gxt and spanish.gxt. paths.gxtPath is american.gxt.
struct BenchLanguages {
    BenchPaths paths;
    std::vector<std::string> gxtPaths; // all five, in name order
};

class BenchFiles {
public:
    [[nodiscard]] static const BenchLanguages& DemoInFiveLanguages();
    // The files for keyCount keys (at least the number of keys the table uses).
    [[nodiscard]] static const BenchPaths& ForKeys(std::size_t keyCount);
    // The same, the filler keys all pointing at one text: a file of little
    // more than its key index, also at the most keys an open takes.
    [[nodiscard]] static const BenchPaths& ForKeysOfOneText(std::size_t keyCount);
    // A path inside the benchmarks' temporary folder.
    [[nodiscard]] static std::string Path(const std::string& name);
};
