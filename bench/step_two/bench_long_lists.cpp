// The lists that come from the service, given 100,000 entries: step two's special numbers (a
// list view over the notifier's model) and step 4.2's card chooser (the offered cards).
// Goals: the screen's first frame within 1 s, and a scroll frame under 16 ms. The same screens
// with a list of ordinary size (10 numbers, 3 cards) are the reference, measured in the same run.
#include <benchmark/benchmark.h>

#include "app/ekyc_module.h"
#include "components/fonts.h"
#include "context/feature.h"
#include "context/module_context.h"
#include "platform/camera_service.h"
#include "step_four/cards/ekyc_card_model.h"
#include "step_two/shown_account_rows.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <map>

Q_IMPORT_QML_PLUGIN(EkycPlugin)

using namespace ekyc;

namespace {

constexpr int kLong = 100000;

QList<EKycAccountListModel> accounts(int count)
{
    QList<EKycAccountListModel> all;
    all.reserve(count);
    for (int i = 0; i < count; ++i)
        all.append({i, QString::number(10000000 + i), QStringLiteral("2000000"), QStringLiteral("3000000"), 8});
    return all;
}

QList<EKycCard> catalogue(int count)
{
    QList<EKycCard> all;
    all.reserve(count);
    for (int i = 0; i < count; ++i) {
        EKycCard card;
        card.cardType = QStringLiteral("CARD_%1").arg(i);
        card.title = QStringLiteral("Thẻ ghi nợ số %1").arg(i);
        card.description = {QStringLiteral("Miễn phí phát hành"), QStringLiteral("Rút tiền tại mọi ATM")};
        all.append(card);
    }
    return all;
}

// One screen of the module in an offscreen window.
class Stage {
public:
    Stage()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window.resize(360, 780);
        m_window.show();
    }
    // Makes the component with its properties and renders the first frame.
    QQuickItem *open(const QString &file, const QVariantMap &properties)
    {
        QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/qt/qml/Ekyc/") + file));
        auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
        if (!item) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            std::abort();
        }
        item->setParentItem(m_window.contentItem());
        item->setWidth(328);
        frame();
        return item;
    }
    void frame() { benchmark::DoNotOptimize(m_window.grabWindow()); }

private:
    QQmlEngine m_engine;
    QQuickWindow m_window;
};

Stage &stage()
{
    static Stage shared;
    return shared;
}

// Step two's list from the reply's numbers to its first frame.
void accountListFirstFrame(benchmark::State &state)
{
    const auto all = accounts(int(state.range(0)));
    for (auto _ : state) {
        ShownAccountRows rows;
        rows.show(all, 8);
        QQuickItem *list = stage().open(QStringLiteral("EKycAccountList.qml"),
                                        {{QStringLiteral("accounts"), QVariant::fromValue<QObject *>(&rows)},
                                         {QStringLiteral("hasAccounts"), true}});
        state.PauseTiming();
        delete list;
        state.ResumeTiming();
    }
}

// One step of a scroll through step two's list: three rows on, and the frame.
void accountListScrollFrame(benchmark::State &state)
{
    ShownAccountRows rows;
    rows.show(accounts(int(state.range(0))), 8);
    QQuickItem *list = stage().open(QStringLiteral("EKycAccountList.qml"),
                                    {{QStringLiteral("accounts"), QVariant::fromValue<QObject *>(&rows)},
                                     {QStringLiteral("hasAccounts"), true}});
    auto *view = list->findChild<QQuickItem *>(QStringLiteral("accountRows"));
    const qreal end = view->property("contentHeight").toReal() - view->height();
    qreal y = 0;
    for (auto _ : state) {
        y = y + 3 * 73 > end ? 0 : y + 3 * 73;
        view->setProperty("contentY", y);
        stage().frame();
    }
    delete list;
}

// Step 4.2's chooser from the catalogue to its first frame.
void cardsFirstFrame(benchmark::State &state)
{
    const auto all = catalogue(int(state.range(0)));
    for (auto _ : state) {
        const QList<EKycCardModel> offered = EKycCardModel::fromCatalogue(all);
        QQuickItem *cards = stage().open(QStringLiteral("EKycMultipleCards.qml"),
                                         {{QStringLiteral("cards"), QVariant::fromValue(offered)}});
        state.PauseTiming();
        delete cards;
        state.ResumeTiming();
    }
}

// The page scrolled over the chooser (it sits in the screen's page): 200 px on, and the frame.
void cardsScrollFrame(benchmark::State &state)
{
    const QList<EKycCardModel> offered = EKycCardModel::fromCatalogue(catalogue(int(state.range(0))));
    QQuickItem *cards = stage().open(QStringLiteral("EKycMultipleCards.qml"), {{QStringLiteral("cards"), QVariant::fromValue(offered)}});
    const qreal end = std::max<qreal>(0, cards->height() - 780);
    qreal y = 0;
    for (auto _ : state) {
        y = y + 200 > end ? 0 : y + 200;
        cards->setY(-y);
        stage().frame();
    }
    delete cards;
}

BENCHMARK(accountListFirstFrame)->Arg(10)->Arg(kLong)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(accountListScrollFrame)->Arg(20)->Arg(kLong)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(cardsFirstFrame)->Arg(3)->Arg(kLong)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(cardsScrollFrame)->Arg(3)->Arg(kLong)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints the usual table, then each figure against its goal and its reference.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) m_runs[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        report("step two, first frame", "accountListFirstFrame", "/100000/real_time", "/10/real_time", 1000.0);
        report("step two, scroll frame", "accountListScrollFrame", "/100000/real_time", "/20/real_time", 16.0);
        report("step 4.2 cards, first frame", "cardsFirstFrame", "/100000/real_time", "/3/real_time", 1000.0);
        report("step 4.2 cards, scroll frame", "cardsScrollFrame", "/100000/real_time", "/3/real_time", 16.0);
    }

private:
    void report(const char *what, const std::string &name, const char *longArg, const char *referenceArg, double goalMs)
    {
        const double measured = time(name + longArg), reference = time(name + referenceArg);
        std::printf("GOAL %s with %d entries: %.2f ms (goal under %.0f ms): %s; %.2fx the ordinary list (%.2f ms)\n", what,
                    kLong, measured, goalMs, measured >= 0 && measured < goalMs ? "met" : "NOT met",
                    reference > 0 ? measured / reference : 0.0, reference);
    }
    double time(const std::string &name) const
    {
        const auto it = m_runs.find(name);
        return it == m_runs.end() ? -1.0 : it->second;
    }
    std::map<std::string, double> m_runs;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("ekyc.info=false"));   // the module's console lines, not the figures
    registerFonts();
    // the screens read the theme and the step-two notifier, which a module context holds
    ModuleContext::Options options;
    options.cameraService = std::make_shared<NoCameraService>();
    ModuleContext context(std::move(options));
    installFeatures(context, moduleFeatures());
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
