// A reporter that prints the runs as usual and keeps each benchmark's time (the median over
// repetitions, when there are some), for the figures a benchmark prints after its runs.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class CTimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median)) {
                continue;
            }
            const std::string name = run.run_name.function_name;
            (median ? m_median : m_last)[name] = run.GetAdjustedRealTime();
            Keep(name, run);
        }
    }

protected:
    // Whatever else a benchmark keeps of a run it counts.
    virtual void Keep(const std::string&, const Run&) {}

    // The benchmark's time in its own unit, 0 when it did not run.
    double Time(const std::string& name) const {
        const auto median = m_median.find(name);
        if (median != m_median.end()) {
            return median->second;
        }
        const auto last = m_last.find(name);
        return last != m_last.end() ? last->second : 0;
    }

private:
    std::map<std::string, double> m_median;
    std::map<std::string, double> m_last;
};

// The benchmarks named on the command line, reported through `reporter`, which then prints
// its figures.
template <typename Reporter> int RunAndPrintFigures(int argc, char** argv, Reporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintFigures();
    benchmark::Shutdown();
    return 0;
}
