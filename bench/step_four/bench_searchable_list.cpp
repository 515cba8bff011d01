// The searchable list on the country-size catalogue (63 provinces, 694 districts, 10,627 wards).
// Goals: at most 4 ms of CPU per keystroke when filtering the wards; the ward list's first screen
// in under 100 ms. Per-keystroke figures are the "per_key" counter (time per keystroke).
#include <benchmark/benchmark.h>

#include "components/fonts.h"
#include "context/module_context.h"
#include "platform/camera_service.h"
#include "data/catalogue.h"
#include "step_four/components/province_catalogue.h"
#include "step_four/components/searchable_list/searchable_list_controller.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <map>

// Times a searchable list's controller alone and behind its QML page, drawn in an offscreen
// window. The data runs one way: reply bytes, decoded catalogue, flat ward and district entries,
// each built once in a function-local static and then shared by the benchmarks. The filter
// benchmarks replay one fixed series of queries, and the screen benchmarks add a rendered frame
// through a single shared stage. main prepares Qt, the module context and the data before the
// first benchmark runs; the reporter then collects the runs and prints them against the goals.
Q_IMPORT_QML_PLUGIN(EkycPlugin)

using namespace ekyc;

namespace {

const QByteArray &catalogueBytes()
{
    static const QByteArray bytes = [] {
        const std::string body = sandbox::catalogueReplyBody(sandbox::countryCatalogue(), false, "/find-all", "bench");
        return QByteArray::fromStdString(body);
    }();
    return bytes;
}

QList<EKycSearchableListModel> wardEntries(const ProvinceCatalogue &catalogue)
{
    QList<EKycSearchableListModel> all;
    // The loops go by reference because the entries are made from the address of a district, which
    // must be the catalogue's own element and not a loop copy.
    for (const auto &province : catalogue.provinces)
        for (const auto &district : province.districtsInfos) all += ProvinceCatalogue::wardEntries(&district);
    return all;
}

const ProvinceCatalogue &catalogue()
{
    static const ProvinceCatalogue decoded{ProvinceResponseModel::fromBody(catalogueBytes()).data.provinceInfos};
    return decoded;
}

const QList<EKycSearchableListModel> &wards()
{
    static const auto all = wardEntries(catalogue());
    return all;
}

const QList<EKycSearchableListModel> &districts()
{
    static const auto all = [] {
        QList<EKycSearchableListModel> list;
        for (const auto &province : catalogue().provinces) list += ProvinceCatalogue::districtEntries(&province);
        return list;
    }();
    return all;
}

// What a customer types: each text letter by letter, then erased letter by letter (an erased
// letter widens the result, so the whole list is searched again).
const QStringList &keystrokes()
{
    // Each text gives twice its length in queries: "hoa" gives h, ho, hoa, then ho, h and the
    // empty query.
    static const QStringList queries = [] {
        QStringList all;
        for (const QString &text : {QStringLiteral("phuong 1"), QStringLiteral("xã tân"), QStringLiteral("Thị trấn"),
                                    QStringLiteral("99901"), QStringLiteral("hoa")}) {
            for (int n = 1; n <= text.size(); ++n) all << text.left(n);
            for (int n = text.size() - 1; n >= 0; --n) all << text.left(n);
        }
        return all;
    }();
    return queries;
}

void typeInto(SearchableListController &list, benchmark::State &state)
{
    // One iteration is the whole round of queries. The round ends on an empty query, so each later
    // iteration starts from the same unfiltered list.
    for (auto _ : state)
        for (const QString &query : keystrokes()) list.setQuery(query);
    // The rate multiplies the count by the iterations and divides by the measured time; the
    // inversion turns that into seconds per keystroke. With 60 keystrokes, 100 iterations and 3 s
    // of CPU, 6,000 keystrokes give 0.0005 s each.
    state.counters["per_key"] = benchmark::Counter(double(keystrokes().size()),
                                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void wardKeystrokes(benchmark::State &state)
{
    // Made outside the timed loop, so the figure holds the filtering and not the building of the
    // list.
    SearchableListController list(wards());
    typeInto(list, state);
    state.counters["entries"] = double(wards().size());
}

void districtKeystrokes(benchmark::State &state)
{
    SearchableListController list(districts());
    typeInto(list, state);
    state.counters["entries"] = double(districts().size());
}

// The page of the module in an offscreen window, as the navigator's overlay layer shows it.
class Stage {
public:
    Stage() : m_component(&m_engine, QUrl(QStringLiteral("qrc:/qt/qml/Ekyc/EKycSearchableList.qml")))
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window.resize(360, 780);
        m_window.show();
        if (m_component.isError()) std::fprintf(stderr, "%s\n", qPrintable(m_component.errorString()));
    }
    // Opens the page on a list and renders its first frame; returns the rows made.
    QQuickItem *open(SearchableListController *list)
    {
        // The controller goes in as an initial property, so the page's bindings already find it
        // when they are first evaluated.
        auto *page = qobject_cast<QQuickItem *>(
            m_component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(list)}}));
        // An item is drawn only once it hangs under the window's content item.
        page->setParentItem(m_window.contentItem());
        page->setSize(m_window.size());
        // Grabbing the window renders the scene before it returns, which puts the frame inside the
        // caller's timing.
        benchmark::DoNotOptimize(m_window.grabWindow());
        // The result is the page itself. The caller deletes it, and does so before the controller
        // it shows.
        return page;
    }
    QQuickWindow &window() { return m_window; }

private:
    // The engine stands before the component because members are constructed in this order and the
    // component takes the engine's address.
    QQmlEngine m_engine;
    QQmlComponent m_component;
    QQuickWindow m_window;
};

Stage &stage()
{
    // Built on the first call, which must come after main has made the application: a window
    // cannot exist without one.
    static Stage shared;
    return shared;
}

void openWardList(benchmark::State &state)
{
    for (auto _ : state) {
        auto list = std::make_unique<SearchableListController>(wards());
        QQuickItem *page = stage().open(list.get());
        // Tearing down is kept out of the figure. The page goes first, as it still refers to the
        // controller.
        state.PauseTiming();
        delete page;
        list.reset();
        state.ResumeTiming();
    }
}

// A keystroke as the customer sees it: the filter, then the frame with the new rows.
void wardKeystrokesShown(benchmark::State &state)
{
    SearchableListController list(wards());
    QQuickItem *page = stage().open(&list);
    // The first 16 queries are "phuong 1" typed (8) and erased (8), so this round too ends on the
    // empty query.
    const QStringList some = keystrokes().mid(0, 16);
    for (auto _ : state)
        for (const QString &query : some) {
            // The filter and the frame that follows are timed together; opening the page above the
            // loop is not.
            list.setQuery(query);
            benchmark::DoNotOptimize(stage().window().grabWindow());
        }
    state.counters["per_key"] = benchmark::Counter(double(some.size()),
                                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    delete page;
}

void buildWardEntries(benchmark::State &state)
{
    // The catalogue is already decoded, so only the making of the entries is timed.
    for (auto _ : state) benchmark::DoNotOptimize(wardEntries(catalogue()));
}

// From the reply's bytes to the ward list on screen: decode, entries (folded names), list, frame.
void decodeAndShow(benchmark::State &state)
{
    for (auto _ : state) {
        // Decoded afresh in each iteration instead of taken from the shared catalogue, and
        // declared first so that it outlives the list and page made from it.
        const ProvinceCatalogue decoded{ProvinceResponseModel::fromBody(catalogueBytes()).data.provinceInfos};
        auto list = std::make_unique<SearchableListController>(wardEntries(decoded));
        QQuickItem *page = stage().open(list.get());
        state.PauseTiming();
        delete page;
        list.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(wardKeystrokes)->Unit(benchmark::kMillisecond);
BENCHMARK(districtKeystrokes)->Unit(benchmark::kMillisecond);
BENCHMARK(wardKeystrokesShown)->Unit(benchmark::kMillisecond);
BENCHMARK(buildWardEntries)->Unit(benchmark::kMillisecond);
// The reporter compares this figure with 100 as it stands, so the unit must stay milliseconds.
BENCHMARK(openWardList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(decodeAndShow)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints the usual table, then each figure against its goal.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Keyed by the bare function name, which the lookups in Finalize use; a later run of the
        // same function replaces the earlier one.
        for (const Run &run : runs) m_runs[run.run_name.function_name] = run;
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        auto perKey = [&](const char *name) {
            const auto it = m_runs.find(name);
            // The counter is in seconds: 0.0005 becomes 0.5 ms. at() throws on a missing counter,
            // so this is only for benchmarks that set "per_key".
            return it == m_runs.end() ? -1.0 : it->second.counters.at("per_key").value * 1000.0;
        };
        auto wall = [&](const char *name) {
            const auto it = m_runs.find(name);
            // Wall time per iteration, already in the unit the benchmark was registered with.
            return it == m_runs.end() ? -1.0 : it->second.GetAdjustedRealTime();
        };
        std::printf("GOAL ward filter: %.3f ms CPU per keystroke (goal at most 4 ms): %s\n", perKey("wardKeystrokes"),
                    perKey("wardKeystrokes") <= 4.0 ? "met" : "NOT met");
        std::printf("     district filter: %.3f ms CPU per keystroke\n", perKey("districtKeystrokes"));
        std::printf("     ward keystroke with its frame: %.3f ms CPU per keystroke\n", perKey("wardKeystrokesShown"));
        std::printf("GOAL ward list first screen: %.1f ms (goal under 100 ms): %s\n", wall("openWardList"),
                    wall("openWardList") < 100.0 ? "met" : "NOT met");
        std::printf("     catalogue decode-and-show: %.1f ms\n", wall("decodeAndShow"));
    }

private:
    std::map<std::string, Run> m_runs;
};

} // namespace

int main(int argc, char **argv)
{
    // Both variables are set before the application exists, since Qt reads the platform when it is
    // constructed. The backend is forced, while a platform chosen in the environment is kept.
    qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerFonts();
    // the page's colours come from the host's configuration, which a module context holds
    ModuleContext::Options options;
    options.cameraService = std::make_shared<NoCameraService>();
    ModuleContext context(std::move(options));
    benchmark::Initialize(&argc, argv);
    // Printing the sizes also fills the shared statics, so no benchmark pays for building them in
    // its first iteration.
    std::printf("catalogue: %lld bytes, %lld districts, %lld wards, %lld keystrokes per round\n",
                static_cast<long long>(catalogueBytes().size()), static_cast<long long>(districts().size()),
                static_cast<long long>(wards().size()), static_cast<long long>(keystrokes().size()));
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
