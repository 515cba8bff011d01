// Decoding the province catalogue of the country's size (63 provinces, about 700 districts,
// about 10,600 wards, with branches) into ProvinceResponseModel, measured against a bare
// nlohmann::json::parse of the same bytes in the same run. Goal: at most 1.5 times the parse.
#include <benchmark/benchmark.h>

#include "data/catalogue.h"
#include "apis/models/response/base_response_model.h"
#include "apis/models/response/province_response_model.h"

#include <iostream>
#include <map>

namespace {

// Hands out one shared copy of the reply, so the three benchmarks and the size line in main work
// on identical bytes and their times can be compared.
const QByteArray &catalogueBytes()
{
    // Built on the first call only. main calls this before the benchmarks run, so building the
    // catalogue falls outside the timed loops.
    static const QByteArray bytes = [] {
        const std::string body = sandbox::catalogueReplyBody(sandbox::countryCatalogue(), true,
                                                             "/user-api/static/province/find-all", "bench");
        // Copies the text with its explicit length, because body is destroyed when the lambda
        // returns.
        return QByteArray(body.data(), qsizetype(body.size()));
    }();
    return bytes;
}

void bareParse(benchmark::State &state)
{
    const QByteArray &bytes = catalogueBytes();
    for (auto _ : state) {
        // The parsed tree is also destroyed inside the loop, so each iteration pays for building
        // and freeing it, as the decoding loops do for their models.
        auto value = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd());
        benchmark::DoNotOptimize(value);
    }
    // Total bytes over all iterations, from which the library derives the throughput column.
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void provinceDecode(benchmark::State &state)
{
    const QByteArray &bytes = catalogueBytes();
    for (auto _ : state) {
        auto model = ekyc::ProvinceResponseModel::fromBody(bytes);
        benchmark::DoNotOptimize(model);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// What a catalogue call does with the bytes: the HTTP client's envelope check, then the records.
void envelopeAndDecode(benchmark::State &state)
{
    const QByteArray &bytes = catalogueBytes();
    for (auto _ : state) {
        // Both calls start again from the raw bytes; nothing from the envelope is passed on to the
        // second decode.
        auto envelope = ekyc::BaseResponseModel::fromBody(bytes);
        auto model = ekyc::ProvinceResponseModel::fromBody(bytes);
        benchmark::DoNotOptimize(envelope);
        benchmark::DoNotOptimize(model);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// MinTime adds "/min_time:2.000" to the reported name, and main looks the results up by that full
// name. Changing the time here means changing the keys there.
BENCHMARK(bareParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(provinceDecode)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(envelopeAndDecode)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints the usual table and keeps each benchmark's time for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Time per iteration in the benchmark's unit. All three use milliseconds, so dividing two
    // entries gives a plain ratio.
    std::map<std::string, double> realTime, cpuTime;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const auto &run : runs) {
            realTime[run.benchmark_name()] = run.GetAdjustedRealTime();
            cpuTime[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
        // The base class still has to be called, or the usual table would not be printed.
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Decoded once outside the measurements to count the records, so the output shows how large
    // the measured catalogue was.
    const auto model = ekyc::ProvinceResponseModel::fromBody(catalogueBytes());
    int districts = 0, wards = 0;
    for (const auto &p : model.data.provinceInfos) {
        districts += int(p.districtsInfos.size());
        for (const auto &d : p.districtsInfos) wards += int(d.wardsInfos.size());
    }
    std::cout << "catalogue: " << catalogueBytes().size() << " bytes, " << model.data.provinceInfos.size()
              << " provinces, " << districts << " districts, " << wards << " wards\n";
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *name : {"provinceDecode", "envelopeAndDecode"}) {
        const std::string key = std::string(name) + "/min_time:2.000";
        const double parseReal = reporter.realTime["bareParse/min_time:2.000"];
        const double parseCpu = reporter.cpuTime["bareParse/min_time:2.000"];
        // operator[] yields 0 for a name that was not recorded, for instance when a filter leaves
        // out bareParse; the check then skips the division.
        if (parseReal > 0 && parseCpu > 0) {
            // The goal is judged on CPU time: 30 ms against a 20 ms parse gives 1.5, which still
            // counts as met.
            const double ratio = reporter.cpuTime[key] / parseCpu;
            std::cout << name << " / bareParse = " << reporter.realTime[key] / parseReal << " (real time), " << ratio
                      << " (CPU time)\n";
            std::cout << "GOAL " << name << ": " << ratio << "x the bare parse's CPU time (goal at most 1.5x): "
                      << (ratio <= 1.5 ? "met" : "NOT met") << "\n";
        }
    }
    return 0;
}
