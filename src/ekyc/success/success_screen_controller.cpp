/*
 * Presents the final reply that the OTP notifier holds. The constructor turns it into summary
 * rows, start() works out the base address and sends the analytics, and returnToHost() passes the
 * reply on as JSON. The reply is looked up in the notifier at each use and not copied here;
 * without one the rows stay empty and nothing is sent to the host.
 */
#include "success/success_screen_controller.h"

#include "apis/api_helper.h"
#include "context/module_context.h"
#include "ekyc_otp/ekyc_otp_notifier.h"
#include "helpers/console.h"
#include "helpers/toast_helper.h"
#include "platform/url_opener.h"
#include "platform/host_channels.h"
#include "step_four/ekyc_step_four_notifier.h"
#include "success/open_link.h"

namespace ekyc {
namespace {

QVariantMap info(const QString &label, const QString &value, const QString &tone = QStringLiteral("plain"))
{
    return {{QStringLiteral("kind"), QStringLiteral("info")}, {QStringLiteral("label"), label},
            {QStringLiteral("value"), value}, {QStringLiteral("tone"), tone}};
}

QVariantMap separator() { return {{QStringLiteral("kind"), QStringLiteral("separator")}}; }

} // namespace

SuccessScreenController::SuccessScreenController(QObject *parent)
    : SuccessScreenController(ModuleContext::requireCurrent(), parent)
{
}

SuccessScreenController::SuccessScreenController(ModuleContext &context, QObject *parent)
    : QObject(parent), m_context(context)
{
    // The rows are built here once: the property is CONSTANT, so QML would not notice a later
    // change.
    if (const FinishResponseModel *finish = reply()) m_rows = summaryRows(finish->data);
}

// The pointer leads into the notifier's own optional, so use it at once and do not store it; null
// means no reply was kept.
const FinishResponseModel *SuccessScreenController::reply() const
{
    const auto &kept = m_context.holders().get<EKycOTPNotifier>().finishResponseModel();
    return kept ? &*kept : nullptr;
}

bool SuccessScreenController::hasReply() const { return reply() != nullptr; }

// Optional lines appear when their field has text, while name, account number, limit and card
// always do. With a name, a number and no other field, the result is two info rows, a separator,
// the limit, "Không đăng ký" for the card, and a second separator.
QVariantList SuccessScreenController::summaryRows(const FinishResponseModel::Data &data)
{
    QVariantList rows;
    rows << info(QStringLiteral("Họ và tên"), data.fullName) << info(QStringLiteral("Số tài khoản"), data.accountNumber);
    if (!data.fee.isEmpty())
        rows << info(QStringLiteral("Phí mở tài khoản"), data.fee + QStringLiteral(" VND"), QStringLiteral("host"));
    if (!data.van.isEmpty()) rows << info(QStringLiteral("Số tài khoản thu phí"), data.van);
    if (!data.timeOfHolding.isEmpty())
        rows << info(QStringLiteral("Giao dịch cần thanh toán trước "), data.timeOfHolding, QStringLiteral("alert"));
    rows << separator();
    if (!data.zntUserName.isEmpty()) rows << info(QStringLiteral("Tên đăng nhập TavrinOMBRA"), data.zntUserName);
    rows << info(QStringLiteral("Hạn mức giao dịch"), monthlyLimit)
         << info(QStringLiteral("Thẻ đăng ký"), data.cardName.isEmpty() ? QStringLiteral("Không đăng ký") : data.cardName);
    rows << separator();
    // The delivery address needs a card as well: an address alone gives no row.
    if (!data.cardName.isEmpty() && !data.addressReceiveCard.isEmpty())
        rows << info(QStringLiteral("Địa chỉ nhận thẻ"), data.addressReceiveCard);
    // Compared without regard to case, so "12 Lê Lợi" and "12 LÊ LỢI" count as one address and the
    // branch row is left out.
    if (!data.addressBranch.isEmpty() && data.addressBranch.toLower() != data.addressReceiveCard.toLower())
        rows << info(QStringLiteral("Chi nhánh giao dịch"), data.addressBranch);
    return rows;
}

void SuccessScreenController::start()
{
    // Later calls return here, so the success event is logged at most once per controller.
    if (m_started) return;
    m_started = true;
    m_baseUrl = ApiHelper(m_context).getUrl();
    m_isBaseUrlLoaded = true;
    emit changed();
    if (const FinishResponseModel *finish = reply())
        m_context.holders().get<EKycStepFourNotifier>().logEventEkycSuccess(finish->data.accountNumber,
                                                                           finish->data.accountNumberTransactionId);
}

void SuccessScreenController::openSupportLink()
{
    const QUrl link(m_baseUrl + QStringLiteral("tutorial"));
    if (!m_context.urlOpener().canOpen(link)) {
        m_context.toasts().show(linkNotFound);
        return;
    }
    if (m_isBaseUrlLoaded) openOutside(m_context, link, linkNotFound);   // before the address is known, nothing
}

QCoro::Task<void> SuccessScreenController::returnToHost()
{
    const FinishResponseModel *finish = reply();
    if (!finish) co_return;
    QVariantMap argument;
    // The JSON is made before the wait, and the handler below uses the error but no member, so the
    // answer may come after the screen has closed.
    argument.insert(QStringLiteral("data"), finish->toJsonString());
    try {
        co_await m_context.channels().invokeMethod(QStringLiteral("success"), QStringLiteral("success"), argument);
    } catch (const HostChannelError &error) {
        // the host decides what follows; the customer may press again
        console(QStringLiteral("The host did not take the success: ") + error.code());
    }
}

} // namespace ekyc
