// ekyc-demo: plays the bank's native app around the module, in a window or as a scripted customer.
#include "accessibility_walk.h"
#include "app/ekyc_module.h"
#include "app/web_view_setup.h"
#include "demo_host.h"
#include "gallery.h"
#include "helpers/wait_for.h"
#include "journeys.h"
#include "navigation/quick_navigator.h"
#include "scripted_customer.h"
#include "screen_reader_pipe.h"
#include "speed_clock.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

// Ties the statically linked QML plugin into the program; without this reference the linker may
// drop it and the engine would not find its types. The macro has to stand outside any namespace.
Q_IMPORT_QML_PLUGIN(EkycPlugin)

namespace {

// Throws instead of returning an empty text, so a wrong --config path ends the run through the
// handler in main and not later as an empty configuration.
QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

// The configuration with its "screen_id" replaced by `route`.
QString withStartRoute(const QString &config, const QString &route)
{
    if (!route.startsWith(QLatin1Char('/'))) throw std::runtime_error("--start-route takes a route such as /capture_front_id");
    QJsonObject object = QJsonDocument::fromJson(config.toUtf8()).object();
    // Replaces the entry or adds it where there was none; the other entries stay as they were.
    // Compact output puts the result on a single line.
    object.insert(QStringLiteral("screen_id"), route);
    journeyLine(QStringLiteral("HOST start route ") + route);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The screens' text styles follow the factor the host gave (the body text is 14 px at 1).
void checkTextScale(const QQuickItem *screen, double factor)
{
    const QObject &theme = runningTheme(screen);
    const int body = theme.property("fontBody").value<QFont>().pixelSize();
    // Font pixel sizes are whole numbers, so the expected size is rounded as well: at 1.3, 14 *
    // 1.3 = 18.2 gives 18 px. qFuzzyCompare is no use around zero, but main has already refused
    // factors of zero or less.
    const bool follows = qFuzzyCompare(theme.property("textScale").toDouble(), factor) && body == qRound(14 * factor);
    // Only prints its finding; it neither throws nor changes the exit code. The spaces after "ok"
    // bring it to the width of "FAIL", so the lines stay aligned.
    journeyLine(QStringLiteral("CHECK %1 the body text is %2 px at text scale %3")
                    .arg(follows ? QStringLiteral("ok  ") : QStringLiteral("FAIL")).arg(body).arg(factor));
}

} // namespace

// Goes from the options to a running module, then splits: without --journey a person uses the
// window until it closes, with it a scripted customer plays and its result becomes the exit code.
// The order in between matters, since the host needs the module's channels and the customer needs
// its window and navigator.
int main(int argc, char **argv)
{
    // Has to stay ahead of the application object, because Qt's web view set-up belongs before it
    // is constructed.
    ekyc::prepareWebView();
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ekyc-demo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays the native host app around the eKYC module."));
    parser.addHelpOption();
    // The default is found from the program's own folder, not the current one: a program in
    // /work/build/demo reads /work/demo-config.json.
    const QCommandLineOption configOption(QStringLiteral("config"), QStringLiteral("The configuration JSON sent with set_config."),
                                          QStringLiteral("file"), QCoreApplication::applicationDirPath() + QStringLiteral("/../../demo-config.json"));
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
                                            QStringLiteral("A build-settings override (the sandbox writes one); "
                                                           "several are laid over each other in order."),
                                            QStringLiteral("file"));
    const QCommandLineOption journeyOption(QStringLiteral("journey"), QStringLiteral("Run a scripted customer: ") + journeyNames().join(QStringLiteral(", ")),
                                           QStringLiteral("name"));
    const QCommandLineOption shotsOption(QStringLiteral("screenshots"), QStringLiteral("Where the scripted customer saves screenshots."),
                                         QStringLiteral("dir"), QStringLiteral("out/journey"));
    // not "platform": Qt itself reads that option (and its double-dash form) as the windowing plugin
    const QCommandLineOption platformOption(QStringLiteral("os-platform"), QStringLiteral("Behave as on ios or android."),
                                            QStringLiteral("name"));
    const QCommandLineOption zntOption(QStringLiteral("znt-config"), QStringLiteral("The JSON the host answers on init_channel."),
                                       QStringLiteral("json"), QStringLiteral("{}"));
    const QCommandLineOption galleryOption(QStringLiteral("gallery"), QStringLiteral("Render every shared component to PNGs in this folder, then exit."),
                                           QStringLiteral("dir"));
    const QCommandLineOption accessibilityOption(QStringLiteral("check-accessibility"),
                                                 QStringLiteral("With --journey: fail on any control without an accessible name."));
    const QCommandLineOption closeCaptureOption(QStringLiteral("close-capture-answer"),
                                                QStringLiteral("What the host answers to close_capture: true (default), false, other or none (never answers)."),
                                                QStringLiteral("answer"), QStringLiteral("true"));
    const QCommandLineOption startRouteOption(QStringLiteral("start-route"),
                                              QStringLiteral("Open the module on this route (the configuration's screen_id), "
                                                             "e.g. /capture_front_id or /capture_liveness."),
                                              QStringLiteral("route"));
    const QCommandLineOption textLayoutOption(QStringLiteral("check-text-layout"),
                                              QStringLiteral("With --check-accessibility: also fail on a text cut off, painted over "
                                                             "another or out of reach."));
    const QCommandLineOption textScaleOption(QStringLiteral("text-scale"),
                                             QStringLiteral("The system's text-size factor, e.g. 1.3 for texts 30 % larger (default 1)."),
                                             QStringLiteral("factor"), QStringLiteral("1"));
    const QCommandLineOption readerOption(QStringLiteral("screen-reader-pipe"),
                                          QStringLiteral("In a window: answer \"names\" (the accessible elements on the window) and "
                                                         "\"layout\" (the text-layout findings) on standard input, for a program "
                                                         "that drives the window with real input."));
    parser.addOptions({configOption, settingsOption, journeyOption, shotsOption, platformOption, zntOption, galleryOption,
                       closeCaptureOption, startRouteOption, accessibilityOption, textLayoutOption, textScaleOption, readerOption});
    // Ends the program by itself on --help or an unknown option, so the code below runs only with
    // options from the list above.
    parser.process(app);
    // Leaves before the configuration is read and the module started, so the gallery needs
    // neither; the other options have no effect on it.
    if (parser.isSet(galleryOption)) return runGallery(parser.value(galleryOption));

    // as a screen reader would: the controls fill in their names and roles from the start
    if (parser.isSet(accessibilityOption)) enableAccessibility();
    // What is thrown in here, from a bad option to a failed journey, ends as one RESULT line and
    // exit code 1.
    try {
        ekyc::EkycModule::Options options;
        options.context.settingsFiles << parser.values(settingsOption);
        const QString platform = parser.value(platformOption);
        // Without the option the platform stays at its default in Options. The names are compared
        // exactly, so "iOS" is refused just like an unknown name.
        if (platform == QLatin1String("ios")) options.context.platform = ekyc::Platform::iOS;
        else if (platform == QLatin1String("android")) options.context.platform = ekyc::Platform::android;
        else if (!platform.isEmpty()) throw std::runtime_error("--os-platform takes ios or android, not " + platform.toStdString());
        if (!platform.isEmpty()) journeyLine(QStringLiteral("HOST platform ") + platform);
        bool isNumber = false;
        // A text that is not a number, such as "1,3" with a comma, clears isNumber. The value is
        // stored before it is checked, which does no harm because the throw comes before the
        // module is started.
        const double textScale = parser.value(textScaleOption).toDouble(&isNumber);
        options.context.textScale = textScale;
        // The maximum itself is still accepted; zero and negative factors are not.
        if (!isNumber || textScale <= 0.0 || textScale > ekyc::PlatformInfo::kMaxTextScale)
            throw std::runtime_error("--text-scale takes a factor such as 1.3, not " + parser.value(textScaleOption).toStdString());
        if (parser.isSet(textScaleOption)) journeyLine(QStringLiteral("HOST text scale ") + parser.value(textScaleOption));
        auto clock = std::make_unique<SpeedClock>();
        // The reference is taken before the pointer is moved into the options. Moving a unique_ptr
        // does not move the object behind it, so a journey can still change the speed of the clock
        // the module uses.
        SpeedClock &speed = *clock;
        options.context.clock = std::move(clock);
        QString config = readFile(parser.value(configOption));
        if (parser.isSet(startRouteOption)) config = withStartRoute(config, parser.value(startRouteOption));

        // Waits here until the start has finished, because everything below needs the window, the
        // channels and the navigator. The options are moved and must not be used afterwards.
        auto module = ekyc::waitFor(ekyc::EkycModule::start(std::move(options)));
        ekyc::ModuleContext &context = module->context();
        // Declared after the module, so it is destroyed before it and does not outlive the
        // channels it was given.
        DemoHost host(context.channels(), parser.value(zntOption));
        // Set before install(), so the answer is already chosen when the first call from the
        // module can arrive.
        host.setCloseCaptureAnswer(parser.value(closeCaptureOption));
        host.install();
        ekyc::QuickNavigator &navigator = *context.quickNavigator();
        // The first route opened during start, before the connection below existed, so it is
        // printed by hand. Without this line the log would begin with the second route.
        journeyLine(QStringLiteral("ROUTE opened %1").arg(navigator.entries().back().requestedName));   // the splash
        QObject::connect(&navigator, &ekyc::QuickNavigator::routeOpened,
                         [](const QString &name) { journeyLine(QStringLiteral("ROUTE opened %1").arg(name)); });
        if (!parser.isSet(journeyOption)) {
            // Not leaked: the pipe makes itself a child of the window and is deleted with it.
            if (parser.isSet(readerOption)) new ScreenReaderPipe(*module->window());
            // In a window the configuration is sent from here. A journey gets it through
            // JourneyContext instead and sends it when it is ready.
            ekyc::waitFor(host.sendConfig(config));
            return app.exec();
        }
        // No app.exec() on this path: waitFor keeps events running until the journey is done.
        ScriptedCustomer customer(module->window(), navigator, QDir(parser.value(shotsOption)));
        customer.checkAccessibility(parser.isSet(accessibilityOption));
        customer.checkTextLayout(parser.isSet(textLayoutOption));
        // Runs before the journey, on the first screen, so the text size is known to be right or
        // wrong before any layout is judged.
        if (customer.checksAccessibility()) checkTextScale(customer.screen(), textScale);
        // The journey's return value is the exit code, so 0 from a journey means success to the
        // calling script.
        return ekyc::waitFor(runJourney(parser.value(journeyOption), JourneyContext{host, customer, config, speed, context}));
    } catch (const std::exception &error) {
        journeyLine(QStringLiteral("RESULT failed: ") + QString::fromUtf8(error.what()));
        return 1;
    }
}
