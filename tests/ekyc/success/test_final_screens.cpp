// The last screens in the running module's window (offscreen, the web engine included), against
// the sandbox over TLS: the final confirmation over step 4.2, the final OTP's limits on its
// screen, the contract drawn by the web view (and what its session token never reaches), and the
// success screen handing the final reply to the host. Screenshots go to final-screens/.
#include <QtTest>
#include <QDirIterator>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QStyleHints>
#include <cstdio>
#include <unistd.h>

#include "app/ekyc_module.h"
#include "app/web_view_setup.h"
#include "console_capture.h"
#include "flow_test_support.h"
#include "helpers/app_config.h"
#include "helpers/app_data.h"
#include "helpers/build_settings.h"
#include "helpers/wait_for.h"
#include "navigation/navigator_helper.h"
#include "platform/url_opener.h"
#include "sandbox_fixture.h"
#include "success/final_confirmation.h"

using namespace ekyc;
using namespace ekyc::test;

namespace {

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item->isVisible()) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name)) return found;
    return nullptr;
}

// Everything the process writes to its standard output and error while it lives (the web
// engine's own processes and Qt's messages included), kept in a file.
class OutputCapture {
public:
    OutputCapture()
    {
        m_file.open();
        std::fflush(stdout);
        std::fflush(stderr);
        m_out = dup(1);
        m_err = dup(2);
        dup2(m_file.handle(), 1);
        dup2(m_file.handle(), 2);
    }
    ~OutputCapture() { restore(); }
    QByteArray text()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        if (m_out < 0) return;
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(m_out, 1);
        dup2(m_err, 2);
        close(m_out);
        close(m_err);
        m_out = m_err = -1;
    }
    QTemporaryFile m_file;
    int m_out = -1, m_err = -1;
};

// The folder given to the process as its home, data, cache, configuration and temporary folder
// (set before the application starts): every file the module and the web engine write is in it.
QTemporaryDir &processFiles()
{
    static QTemporaryDir dir;
    return dir;
}

// The files under the process's folder that hold the text.
QStringList filesHolding(const QByteArray &text)
{
    QStringList found;
    QDirIterator files(processFiles().path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text)) found << file.fileName();
    }
    return found;
}

} // namespace

class TestFinalScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxFixture> sandbox;
    std::unique_ptr<EkycModule> module;
    std::unique_ptr<HostRecorder> host;
    RecordingUrlOpener *urlOpener = nullptr;
    QString token;
    QDir shots;

    ModuleContext &context() { return module->context(); }
    QQuickItem *find(const QString &name) { return findItem(module->window()->contentItem(), name); }
    QQuickItem *waitFor(const QString &name, int timeoutMs = 15000)
    {
        QQuickItem *item = nullptr;
        if (!QTest::qWaitFor([&] { return (item = find(name)) != nullptr; }, timeoutMs))
            qWarning("no visible %s", qPrintable(name));
        return item;
    }
    void tap(QQuickItem *item, QPointF at = {-1, -1})
    {
        QVERIFY(item);
        if (at.x() < 0) at = QPointF(item->width() / 2, item->height() / 2);
        QTest::mouseClick(module->window(), Qt::LeftButton, {}, item->mapToScene(at).toPoint());
    }
    // A point of the text item in the middle of its link to `target`.
    QPointF linkPoint(QQuickItem *text, const QString &target)
    {
        QList<QPointF> on;
        for (int y = 2; y < text->height(); y += 4)
            for (int x = 2; x < text->width(); x += 4) {
                QString href;
                QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, href), Q_ARG(qreal, x), Q_ARG(qreal, y));
                if (href == target) on << QPointF(x, y);
            }
        return on.isEmpty() ? QPointF(-1, -1) : on.at(on.size() / 2);
    }
    void typeOtp(const QString &code)
    {
        QQuickItem *input = waitFor("otpInput");
        QVERIFY(input);
        QMetaObject::invokeMethod(input, "clear");
        input->forceActiveFocus();
        for (const QChar c : code) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QGuiApplication::sendEvent(module->window(), &press);
            QGuiApplication::sendEvent(module->window(), &release);
        }
    }
    void shot(const QString &name) { QVERIFY(module->window()->grabWindow().save(shots.filePath(name + ".png"))); }
    // The confirmation over step 4.2 (here over the first screen, standing in for it).
    void openConfirmation()
    {
        openFinalConfirmation(context());
        QVERIFY(waitFor("finalConfirmButton"));
    }
    int sent(const QString &pathEnd) { return sandbox->requestsTo(pathEnd).size(); }

private slots:
    void initTestCase()
    {
        sandbox = std::make_unique<SandboxFixture>();
        QVERIFY2(sandbox->isRunning(), qPrintable(sandbox->error()));
        QDir().mkpath("final-screens");
        shots = QDir("final-screens");
    }
    void init()
    {
        sandbox->reset();
        EkycModule::Options options;
        options.context.settingsFiles << sandbox->settingsPath();
        auto opener = std::make_unique<RecordingUrlOpener>();
        urlOpener = opener.get();
        options.context.urlOpener = std::move(opener);
        module = ekyc::waitFor(EkycModule::start(std::move(options)));
        QVERIFY(module->window());
        module->window()->resize(390, 844);
        QVERIFY(QTest::qWaitForWindowExposed(module->window()));
        host = std::make_unique<HostRecorder>(context().channels());
        token = sandbox->session("0912345678", "001090012345", "4-2").value("token").toString();
        context().session().setValue(token);
    }
    void cleanup()
    {
        host.reset();
        module.reset();
    }
    void cleanupTestCase() { sandbox.reset(); }

    void confirmationShowsTheDeclarationsAndOpensTheFinalOtp()
    {
        openConfirmation();
        QQuickItem *terms = find("declaration1");
        QVERIFY(terms);
        QCOMPARE(terms->property("linkColor").value<QColor>(), context().config().getColor());
        shot("final_confirmation");
        // the three general-terms links open their documents outside the module
        for (const char *document : {"accountTerms", "cardTerms", "digitalBankingTerms"}) {
            const QPointF at = linkPoint(terms, document);
            QVERIFY2(at.x() >= 0, document);
            tap(terms, at);
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);   // taps, not a double click
        }
        QCOMPARE(urlOpener->opened, QList<QUrl>({QUrl(context().settings().document("accountTerms")),
                                                 QUrl(context().settings().document("cardTerms")),
                                                 QUrl(context().settings().document("digitalBankingTerms"))}));
        tap(find("finalConfirmButton"));
        QVERIFY(waitFor("otpScreen"));
        QCOMPARE(sent("registerOTP"), 1);
        QTRY_VERIFY(!find("finalConfirmButton"));   // the OTP screen covers the confirmation
        shot("final_otp");
    }

    // Four wrong final codes: the fourth leaves the OTP screen, back to the confirmation; three
    // resends are allowed, the fourth leaves it with the limit toast.
    void finalOtpLimitsOnItsScreen()
    {
        const QStringList history = context().navigation().routingHistory();
        openConfirmation();
        tap(find("finalConfirmButton"));
        QVERIFY(waitFor("otpScreen"));
        const QString right = sandbox->lastOtp();
        const QString wrong = right == "000000" ? "111111" : "000000";
        for (int attempt = 1; attempt <= 4; ++attempt) {
            typeOtp(wrong);
            tap(waitFor("confirmButton"));
            QTRY_COMPARE_WITH_TIMEOUT(sent("private/api/confirmOTP"), attempt, 10000);
            if (attempt < 4) {
                QTRY_VERIFY(!find("confirmButton")->property("isLoading").toBool());
                QTRY_VERIFY_WITH_TIMEOUT(!find("toastSheet"), 6000);   // the service's message goes away
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(!find("otpScreen"), 8000);   // after the pause
        QVERIFY(waitFor("finalConfirmButton"));
        QCOMPARE(context().navigation().routingHistory(), history);
        QVERIFY(context().holders().get<EKycOTPNotifier>().finishResponseModel()->status != "SUCCESS");
        shot("final_otp_wrong_limit");
    }

    void contractIsDrawnAndItsAddressIsNeverWritten()
    {
        ConsoleCapture console;
        OutputCapture output;
        const QStringList history = context().navigation().routingHistory();
        openConfirmation();
        QQuickItem *contractLine = find("declaration2");
        const QPointF at = linkPoint(contractLine, "contract");
        QVERIFY(at.x() >= 0);
        tap(contractLine, at);
        QVERIFY(waitFor("contractScreen"));
        QVERIFY(waitFor("contractWebView", 20000));
        QTRY_VERIFY_WITH_TIMEOUT(!find("contractLoading"), 20000);
        QVERIFY(!find("contractFailure"));
        QTest::qWait(300);   // the engine's frame reaches the window
        const QImage window = module->window()->grabWindow();
        window.save(shots.filePath("contract.png"));
        // the box shows the page's dark text, not an empty white area
        QQuickItem *box = find("contractBox");
        const QRectF area = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
        int dark = 0;
        for (int y = int(area.top()) + 20; y < int(area.bottom()) - 20; y += 2)
            for (int x = int(area.left()) + 20; x < int(area.right()) - 20; x += 2)
                if (qGray(window.pixel(x, y)) < 100) ++dark;
        QVERIFY2(dark > 200, qPrintable(QString::number(dark)));
        QCOMPARE(sent("contract"), 1);
        tap(find("contractAgree"));
        QVERIFY(waitFor("finalConfirmButton"));
        QCOMPARE(context().navigation().routingHistory(), history);

        const QByteArray written = output.text();
        QVERIFY(!written.contains(token.toUtf8()));
        QVERIFY(!written.contains("contract?token"));
        QVERIFY(!console.mentions(token));
        QVERIFY(!console.mentions("contract?token"));
        QCOMPARE(filesHolding(token.toUtf8()), QStringList());
        QCOMPARE(filesHolding("contract?token"), QStringList());
        // the page's script ran, but what it printed is the service's page's, not the module's
        QVERIFY(!console.mentions("contract page"));
        QVERIFY(!written.contains("contract page"));
    }

    void contractThatFailsSaysSoAndLetsTheCustomerBack()
    {
        OutputCapture output;
        context().session().setValue("a-session-the-service-has-forgotten");
        openConfirmation();
        context().navigation().pushNamed("/ekyc_contract");
        QVERIFY(waitFor("contractFailure"));
        QCOMPARE(find("contractFailureText")->property("text").toString(),
                 QStringLiteral("Phiên làm việc đã hết hạn, không thể hiển thị hợp đồng."));
        QVERIFY(!find("contractLoading"));
        shot("contract_failed");
        tap(find("contractAgree"));
        QVERIFY(waitFor("finalConfirmButton"));
        QVERIFY(!output.text().contains("a-session-the-service-has-forgotten"));
    }

    void successScreenHandsTheFinalReplyToTheHost()
    {
        openConfirmation();
        tap(find("finalConfirmButton"));
        QVERIFY(waitFor("otpScreen"));
        typeOtp(sandbox->lastOtp());
        tap(waitFor("confirmButton"));
        QVERIFY(waitFor("successScreen"));
        QTRY_VERIFY(waitFor("successDone"));
        QTest::qWait(200);
        shot("success");
        const QJsonObject reply = QJsonDocument::fromJson(
            sandbox->requestsTo("private/api/confirmOTP").last()["reply"]["body"].toString().toUtf8()).object();
        QCOMPARE(find("summaryRow1")->findChild<QQuickItem *>("value")->property("text").toString(),
                 reply["data"]["accountNumber"].toString());
        tap(find("successDone"));
        QList<QVariant> payloads;
        QTRY_VERIFY([&] {
            payloads.clear();
            for (const auto &call : host->calls)
                if (call.channel == "success") payloads << call.argument;
            return !payloads.isEmpty();
        }());
        const QJsonObject sent = QJsonDocument::fromJson(payloads.first().toMap().value("data").toString().toUtf8()).object();
        QCOMPARE(sent["status"], reply["status"]);
        QCOMPARE(QJsonDocument::fromJson(sent["data"].toString().toUtf8()).object(), reply["data"].toObject());
        QTRY_VERIFY(host->events().join('\n').contains("REGISTER_eKYC_SUCCESS_ALL"));
    }
};

int main(int argc, char **argv)
{
    // every file the process writes goes under one folder the test can search
    const QByteArray root = processFiles().path().toUtf8();
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
        const QString folder = processFiles().filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(name, root + '/' + name);
    }
    ekyc::prepareWebView();
    QGuiApplication app(argc, argv);
    TestFinalScreens test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_final_screens.moc"
