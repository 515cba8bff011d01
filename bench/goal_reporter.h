#pragma once
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>

// Prints the usual table, then each goal of the benchmark program against what this run
// measured, one line a goal:
//   GOAL <what>: <figure> (goal <bound>): met | NOT met
// Figures are taken from the same run: a repeated benchmark gives its median, a single one its
// run. Ratios against a reference are printed in wall and CPU time (CPU time, the thread's own,
// is the steadier on a busy machine); which of the two a goal holds is said on its line.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    using Goals = std::function<void(const GoalReporter &)>;
    explicit GoalReporter(Goals goals) : m_goals(std::move(goals)) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || run.run_type == Run::RT_Iteration)
                m_runs[run.run_name.function_name + argumentsOf(run)] = run;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        m_goals(*this);
        std::fflush(stdout);
    }

    bool has(const std::string &name) const { return m_runs.count(name) > 0; }
    // Wall and CPU time per iteration in the benchmark's own unit; NaN when it did not run.
    double wall(const std::string &name) const { return has(name) ? m_runs.at(name).GetAdjustedRealTime() : NAN; }
    double cpu(const std::string &name) const { return has(name) ? m_runs.at(name).GetAdjustedCPUTime() : NAN; }
    double counter(const std::string &name, const std::string &key) const
    {
        if (!has(name))
            return NAN;
        const auto &counters = m_runs.at(name).counters;
        const auto it = counters.find(key);
        return it == counters.end() ? NAN : it->second.value;
    }
    double cpuRatio(const std::string &measured, const std::string &reference) const { return cpu(measured) / cpu(reference); }
    double wallRatio(const std::string &measured, const std::string &reference) const
    {
        return wall(measured) / wall(reference);
    }

    // "RATIO a / b = 0.73 (wall), 0.71 (CPU)"
    void printRatio(const std::string &measured, const std::string &reference) const
    {
        if (!has(measured) || !has(reference))
            return;
        std::printf("RATIO %s / %s = %.2f (wall), %.2f (CPU)\n", measured.c_str(), reference.c_str(),
                    wallRatio(measured, reference), cpuRatio(measured, reference));
    }

    // value ≤ limit (a figure that was not measured is not met).
    static void atMost(const char *what, double value, double limit, const char *unit, const char *detail = "")
    {
        std::printf("GOAL %s: %.3g%s%s (goal at most %.3g%s): %s\n", what, value, unit, detail, limit, unit,
                    value <= limit ? "met" : "NOT met");
    }

private:
    // "BM_frameConverter/90" keeps its argument; repetitions and other suffixes are dropped.
    static std::string argumentsOf(const Run &run) { return run.run_name.args.empty() ? "" : "/" + run.run_name.args; }

    Goals m_goals;
    std::map<std::string, Run> m_runs;
};
