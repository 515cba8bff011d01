/*
 * Takes the contract screen from request to result: fetch() downloads the HTML with the session
 * token, pageRendered() takes the web view's verdict on it, and fail() ends either of them with a
 * text to show. Each step stores its data before it emits changed(), so QML reads a consistent
 * state. The logging filter is shared by the whole process, so a count of open controllers decides
 * when it goes in and comes out.
 */
#include "success/contract_page_controller.h"

#include "apis/api_helper.h"
#include "apis/network_core.h"
#include "context/module_context.h"
#include "helpers/build_settings.h"
#include "helpers/console.h"
#include "navigation/navigator_helper.h"

#include <QLoggingCategory>
#include <QPointer>

namespace ekyc {

namespace {

// The web engine prints a page's console messages under the logging category "js". The contract
// page is the service's: while a contract screen is open, what it prints is not passed on (the
// filter before it keeps deciding for every other category).
QLoggingCategory::CategoryFilter filterBeforeContractPage = nullptr;
int openContractScreens = 0;

// The earlier filter runs first because it may enable "js" itself; run second, it could undo the
// silencing.
void withoutContractPageConsole(QLoggingCategory *category)
{
    if (filterBeforeContractPage) filterBeforeContractPage(category);
    if (qstrcmp(category->categoryName(), "js") != 0) return;
    for (const QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg}) category->setEnabled(type, false);
}

} // namespace

ContractPageController::ContractPageController(QObject *parent)
    : ContractPageController(ModuleContext::requireCurrent(), parent)
{
}

ContractPageController::ContractPageController(ModuleContext &context, QObject *parent)
    : QObject(parent), m_context(context)
{
    // Installed on the step from 0 to 1 alone: a second install would save this filter as its own
    // predecessor, and it would then call itself without end.
    if (openContractScreens++ == 0) filterBeforeContractPage = QLoggingCategory::installFilter(withoutContractPageConsole);
}

ContractPageController::~ContractPageController()
{
    if (--openContractScreens == 0) QLoggingCategory::installFilter(filterBeforeContractPage);
}

QCoro::Task<void> ContractPageController::fetch()
{
    // A second load() during a fetch is dropped, so "Thử lại" cannot start two exchanges.
    if (m_busy) co_return;
    m_busy = true;
    m_phase = Phase::Fetching;
    m_failure.clear();
    emit changed();
    const ApiHelper api(m_context);
    const QString base = api.getUrl();
    const QString address = base + QStringLiteral("contract?token=")
                            + QString::fromLatin1(QUrl::toPercentEncoding(api.getJWT()));
    console(QStringLiteral("Loading the contract"));
    const QPointer<ContractPageController> self(this);   // the page may close before the reply
    std::optional<network::Exchange> result;
    try {
        network::Deadlines deadlines;
        deadlines.wholeExchangeMs = m_context.settings().networkMs(QStringLiteral("exchangeTimeoutMs"), 60000);
        const HeaderList headers{{"Accept", "text/html"}};
        result = co_await network::exchange(m_context.network(), network::Peer::accountOpening,
                                            network::buildRequest(address, headers), {}, deadlines);
    } catch (const std::exception &) {
        // the transport's own message may quote the address: only the fact is printed
        result.reset();
    }
    // Must stand before the first use of a member, m_context included: after the wait the
    // controller may be destroyed.
    if (!self) co_return;
    m_busy = false;
    if (!result) {
        console(QStringLiteral("The contract could not be fetched"));
        fail(loadFailed);
    } else if (result->timedOut) {
        console(QStringLiteral("The contract timed out"));
        fail(loadFailed);
    } else if (result->reply.statusCode != 200) {
        console(QStringLiteral("The contract was refused: HTTP ") + QString::number(result->reply.statusCode));
        // A 401 or 403 tells the customer the session is over; another status, such as 500, gives
        // the text that suggests trying again.
        fail(result->reply.statusCode == 401 || result->reply.statusCode == 403 ? sessionEnded : loadFailed);
    } else {
        m_html = result->reply.body();
        m_baseUrl = QUrl(base);
        m_phase = Phase::Rendering;
        emit changed();
    }
}

void ContractPageController::pageRendered(bool succeeded)
{
    // A verdict that arrives in another phase, for example during a new fetch, must not change the
    // state.
    if (m_phase != Phase::Rendering) return;
    if (!succeeded) {
        console(QStringLiteral("The contract could not be shown"));
        fail(loadFailed);
        return;
    }
    m_phase = Phase::Shown;
    emit changed();
}

void ContractPageController::agree()
{
    m_context.navigation().pop();
}

void ContractPageController::fail(const QString &text)
{
    m_html.clear();
    m_failure = text;
    m_phase = Phase::Failed;
    emit changed();
}

} // namespace ekyc
