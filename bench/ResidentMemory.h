#pragma once
// The resident memory of this process, for the memory benchmarks.

#include <cstdint>
#include <cstdio>

// Resident bytes of this process now, or -1 where /proc/self/statm cannot be read.
[[nodiscard]] inline std::int64_t ResidentBytes()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return -1;
    long long size = 0;
    long long resident = 0;
    const int read = std::fscanf(statm, "%lld %lld", &size, &resident);
    std::fclose(statm);
    return read == 2 ? resident * 4096 : -1;
}
