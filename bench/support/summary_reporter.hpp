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

    std::map<std::string, double> times;   // benchmark name -> time in its unit
    std::map<std::string, double> medians; // run name (no aggregate suffix) -> median time
};

} // namespace zuv::bench
