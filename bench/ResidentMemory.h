#pragma once
// The resident memory of this process, for the memory benchmarks.

#include <cstdint>
#include <cstdio>
#include <cstring>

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

// Starts the peak of the resident memory anew from the resident memory now
// (Linux 4.0 and later); elsewhere nothing happens.
inline void ResetPeakResident()
{
    if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

// The peak resident bytes of this process (VmHWM), or -1 where /proc/self/status cannot be read.
[[nodiscard]] inline std::int64_t PeakResidentBytes()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    long long kilobytes = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0 && std::sscanf(line + 6, "%lld", &kilobytes) == 1)
            break;
    }
    std::fclose(status);
    return kilobytes < 0 ? -1 : kilobytes * 1024;
}
