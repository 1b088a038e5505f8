#pragma once
// A console reporter that also keeps each benchmark's mean time per iteration, and the median
// of each repeated one, so that a program can print its own summary (ratios, targets) after
// the runs.

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace zuv::bench {

class SummaryReporter : public ::benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
            } else if (run.aggregate_name == "median") {
                medians[run.run_name.str()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // A case's median when it was repeated (--benchmark_repetitions), else its one run's time;
    // 0 when it did not run.
    double median_or_time(const std::string& name) const {
        if (const auto found = medians.find(name); found != medians.end())
            return found->second;
        const auto found = times.find(name);
        return found == times.end() ? 0 : found->second;
    }

    std::map<std::string, double> times;   // benchmark name -> time in its unit
    std::map<std::string, double> medians; // run name (no aggregate suffix) -> median time
};

} // namespace zuv::bench
