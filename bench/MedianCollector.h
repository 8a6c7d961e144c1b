#pragma once
// Keeps each benchmark's median time per iteration (processor time) by name, for the ratios a
// bench prints at its end against floors measured in the same run.
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace cse {

class MedianCollector : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                ns[r.run_name.function_name] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace cse
