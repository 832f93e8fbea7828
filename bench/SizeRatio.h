#pragma once
// How the cost of a benchmark grows with the number of keys: the run at 1k
// keys keeps its processor time per iteration under the benchmark's name,
// and the run at 1M keys of the same benchmark reports its own time against
// it as the counter "cpu_1M_vs_1k" (the runs of one benchmark go from the
// smallest size up). Processor time of this thread, since the machine is
// shared: the wall time of a busy machine says more about the others.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <ctime>
#include <map>
#include <string>
#include <utility>

class SizeRatio {
public:
    // Starts timing now, for benchmark name at keyCount keys.
    SizeRatio(benchmark::State& state, std::string name, std::size_t keyCount)
        : state_(state), name_(std::move(name)), keyCount_(keyCount), start_(Now())
    {}

    // Parts of the loop that are not timed.
    void Pause() { spent_ += Now() - start_; }
    void Resume() { start_ = Now(); }

    // After the loop: keeps the time at 1k keys, reports the ratio at 1M.
    void Report()
    {
        spent_ += Now() - start_;
        if (state_.iterations() == 0)
            return;
        const double perIteration = spent_ / static_cast<double>(state_.iterations());
        if (keyCount_ == kSmall)
            Small()[name_] = perIteration;
        const auto small = Small().find(name_);
        if (keyCount_ == kLarge && small != Small().end() && small->second > 0)
            state_.counters["cpu_1M_vs_1k"] = perIteration / small->second;
    }

private:
    static constexpr std::size_t kSmall = 1000;
    static constexpr std::size_t kLarge = 1000000;

    [[nodiscard]] static std::map<std::string, double>& Small()
    {
        static std::map<std::string, double> times;
        return times;
    }

    [[nodiscard]] static double Now()
    {
#if defined(CLOCK_THREAD_CPUTIME_ID)
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
#else
        return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
#endif
    }

    benchmark::State& state_;
    std::string name_;
    std::size_t keyCount_;
    double start_;
    double spent_ = 0;
};
