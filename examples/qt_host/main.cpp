// A Qt host app embedding the account-opening module through ekyc_host_qt.h: it starts the
// module in its own QGuiApplication, sends the configuration, answers the module's calls and
// prints each of them. --screenshot and --quit-after-ms let it run unattended.
#include <ekyc/ekyc_host_qt.h>

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

namespace {

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The host's side of every channel the module calls.
void answer(ekyc::host::Call call, const QString &partnerSettings)
{
    say(QStringLiteral("CALL %1 %2 %3").arg(call.channel(), call.method(), QString::fromUtf8(call.argument())));
    if (call.channel() == QLatin1String("close")) {
        call.reply(QStringLiteral("true")); // iOS: let the module close its view (the handler below hears of it)
    } else if (call.channel() == QLatin1String("init_channel")) {
        call.reply(partnerSettings);
    } else if (call.channel() == QLatin1String("success")) {
        call.replyNothing(); // the argument holds the bank's final reply: the account is open
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    } else {
        call.replyNothing(); // analytics events need no answer
    }
}

} // namespace

int main(int argc, char **argv)
{
    ekyc::host::prepareWebView();   // before the application: the contract's web view needs it
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption config(QStringLiteral("config"), QStringLiteral("Configuration JSON file sent with set_config."), QStringLiteral("file"));
    const QCommandLineOption settings(QStringLiteral("settings"), QStringLiteral("Settings JSON file (service addresses, CA)."), QStringLiteral("file"));
    const QCommandLineOption partner(QStringLiteral("partner-settings"), QStringLiteral("JSON answered on init_channel."), QStringLiteral("file"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Save the module's window here once it shows."), QStringLiteral("png"));
    const QCommandLineOption quitAfter(QStringLiteral("quit-after-ms"), QStringLiteral("End after this long."), QStringLiteral("ms"));
    parser.addOptions({config, settings, partner, screenshot, quitAfter});
    parser.process(app);

    QString error;
    auto module = ekyc::host::Module::start({parser.value(settings), QString(), true}, &error);
    if (!module) {
        say(QStringLiteral("START failed: ") + error);
        return 1;
    }
    const QString partnerSettings = parser.isSet(partner) ? readFile(parser.value(partner)) : QStringLiteral("{}");
    module->setCallHandler([partnerSettings](ekyc::host::Call call) { answer(std::move(call), partnerSettings); });
    // the customer left the module (its window is hidden; the host's stay): this app has nothing else to show
    module->setViewClosedHandler([] {
        say(QStringLiteral("VIEW closed"));
        QCoreApplication::quit();
    });

    const QString configuration = parser.isSet(config) ? readFile(parser.value(config)) : QStringLiteral("{\"screen_id\": \"/step_one\"}");
    int exitCode = 0;
    module->invoke(QStringLiteral("config"), QStringLiteral("set_config"), configuration, [&](const ekyc::host::Result &result) {
        if (result.ok) {
            say(QStringLiteral("CONFIG accepted"));
            return;
        }
        say(QStringLiteral("CONFIG refused %1: %2").arg(result.errorCode, result.errorMessage));
        exitCode = 1;
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    });

    if (parser.isSet(screenshot)) {
        // the module's screen has had time to load its first page and settle
        QTimer::singleShot(2000, &app, [&] {
            for (QWindow *window : QGuiApplication::topLevelWindows()) {
                if (auto *quick = qobject_cast<QQuickWindow *>(window); quick && quick->isVisible()) {
                    const QImage picture = quick->grabWindow();
                    const bool saved = picture.save(parser.value(screenshot));
                    say(QStringLiteral("SCREENSHOT %1 %2x%3 %4").arg(parser.value(screenshot)).arg(picture.width())
                            .arg(picture.height()).arg(saved ? QStringLiteral("saved") : QStringLiteral("not saved")));
                }
            }
        });
    }
    if (parser.isSet(quitAfter))
        QTimer::singleShot(parser.value(quitAfter).toInt(), &app, [] { QCoreApplication::quit(); });

    const int runResult = QGuiApplication::exec();
    module.reset(); // the module ends before the application
    return exitCode ? exitCode : runResult;
}
