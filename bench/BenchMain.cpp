// quillmark-bench's main: Google Benchmark's own, and then the end of what the benchmarks set up (BenchEnd.h).

#include "BenchEnd.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    EndBenchmarks();
    return 0;
}
