#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Prints, after the usual table, each benchmark's time as a ratio to its reference benchmark
// from the same run, in wall time and in CPU time (the steadier one on a busy machine): pairs
// of (measured, reference) benchmark names.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs) : m_pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // Repeated benchmarks: keep the median; single runs: the run itself.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || run.run_type == Run::RT_Iteration)
                m_times[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto &[measured, reference] : m_pairs) {
            if (m_times.count(measured) && m_times.count(reference))
                std::printf("RATIO %s / %s = %.2f (wall), %.2f (CPU)\n", measured.c_str(), reference.c_str(),
                            m_times[measured].first / m_times[reference].first,
                            m_times[measured].second / m_times[reference].second);
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::map<std::string, std::pair<double, double>> m_times; // wall, CPU
};
