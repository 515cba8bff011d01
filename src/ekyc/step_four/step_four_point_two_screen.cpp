/*
 * Turns the shared step four holder's data into what the step 4.2 screen shows, and starts the
 * loads behind it. The holder's changed signal drives the refresh: it is passed on as
 * holderChanged for the derived texts, and it makes updateCards() rebuild the card list. load()
 * fixes the pictures' base address, then starts the lead load behind the overlay and the card load
 * beside it. Texts taken from the lead stay empty until the holder reports it loaded.
 */
#include "step_four/step_four_point_two_screen.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cmath>

#include "apis/api_helper.h"
#include "context/module_context.h"
#include "context/state_container.h"
#include "helpers/global_loader.h"
#include "step_four/load_behind_overlay.h"
#include "step_four/ekyc_step_four_notifier.h"

namespace ekyc {
namespace {

const QString kCardImagePath = QStringLiteral("user-api/lead-auth/public/api/card/images?fileName=");

} // namespace

StepFourPointTwoScreen::StepFourPointTwoScreen(QObject *parent)
    : StepFourPointTwoScreen(ModuleContext::requireCurrent(), parent)
{
}

StepFourPointTwoScreen::StepFourPointTwoScreen(ModuleContext &context, QObject *parent)
    : QObject(parent), m_context(context), m_holder(context.holders().get<EKycStepFourNotifier>()),
      m_loader(context.loader()), m_referrerDebouncer(context.clock(), referrerDebounceMs)
{
    connect(&m_holder, &EKycStepFourNotifier::changed, this, &StepFourPointTwoScreen::holderChanged);
    connect(&m_holder, &EKycStepFourNotifier::changed, this, &StepFourPointTwoScreen::updateCards);
    // The holder may already have cards from before this screen was made, and no changed signal
    // would announce those.
    updateCards();
}

void StepFourPointTwoScreen::setShowOmbraDetail(bool shown)
{
    if (m_showOmbraDetail == shown) return;
    m_showOmbraDetail = shown;
    emit showOmbraDetailChanged();
}

QString StepFourPointTwoScreen::accountNumberText() const
{
    if (!m_holder.leadInfo42Loaded()) return {};
    const auto &lead = m_holder.leadInfoResponseModel().data;
    // Only a "SPECIAL" account shows its number here; other types get the two-line notice that the
    // number will be sent to the registered phone.
    if (lead.type == QLatin1String("SPECIAL")) return lead.accountNumber;
    return QStringLiteral("Số tài khoản sẽ gửi về số\nđiện thoại bạn đăng ký");
}

QString StepFourPointTwoScreen::formatFee(const QString &amount, const QString &currency)
{
    // Free means exactly an empty amount or "0"; the test is on the text, before any parsing.
    if (amount.isEmpty() || amount == QLatin1String("0")) return QStringLiteral("Miễn phí");
    bool isNumber = false;
    const double value = amount.trimmed().toDouble(&isNumber);
    // an amount that is not a number is shown as the service wrote it, never as free
    if (!isNumber || !std::isfinite(value)) return amount + QLatin1Char(' ') + currency;
    // The US locale is fixed so that the separator to replace is known whatever the device's
    // language: "2500000.4" rounds to 2500000, becomes "2,500,000", then "2 500 000".
    QString grouped = QLocale(QLocale::English, QLocale::UnitedStates).toString(qint64(std::llround(value)));
    grouped.replace(QLatin1Char(','), QLatin1Char(' ')).replace(QLatin1Char('.'), QLatin1Char(' '));
    return grouped + QLatin1Char(' ') + currency;
}

QString StepFourPointTwoScreen::feeText() const
{
    if (!m_holder.leadInfo42Loaded()) return {};
    const auto &lead = m_holder.leadInfoResponseModel().data;
    return formatFee(lead.onlineFeeAmount, lead.feeCurrency);
}

QString StepFourPointTwoScreen::nameInCard() const
{
    return m_holder.leadInfo42Loaded() ? m_holder.leadInfoResponseModel().data.nameInCard : QString();
}

void StepFourPointTwoScreen::updateCards()
{
    QList<EKycCardModel> models = EKycCardModel::fromCatalogue(m_holder.cards());
    // Addresses are filled in before the comparison below, so the arrival of the base address
    // counts as a change even when the catalogue is the same.
    if (m_isBaseUrlLoaded)
        for (EKycCardModel &model : models) model.imageUrl = cardImageUrl(model.cardImage);
    if (models == m_cards) return;
    m_cards = std::move(models);
    emit cardsChanged();
}

QList<EKycCheckedButtonModel> StepFourPointTwoScreen::primeCardItems() const
{
    // Here index 0 is yes, the reverse of the US citizen choices of step 4.1, so read the tag and
    // not the index. The virtual card property uses this list too.
    return {{0, QStringLiteral("Có"), QStringLiteral("true")}, {1, QStringLiteral("Không"), QStringLiteral("false")}};
}

QList<EKycCheckedButtonModel> StepFourPointTwoScreen::receiveCardItems() const
{
    return {{0, QStringLiteral("Tại địa chỉ hiện tại"), QStringLiteral("current_address")},
            {1, QStringLiteral("Tại chi nhánh"), QStringLiteral("branch")}};
}

QList<EKycDropDownButtonModel> StepFourPointTwoScreen::secretQuestionItems() const
{
    return {{0, QStringLiteral("Họ và tên mẹ chủ thẻ"), QStringLiteral("SQM")},
            {1, QStringLiteral("Tên trường tiểu học của chủ thẻ"), QStringLiteral("SQS")}};
}

QVariantMap StepFourPointTwoScreen::request() const
{
    if (!m_holder.leadInfo42Loaded()) return {};
    return QJsonDocument::fromJson(m_holder.fourPointTwoRequestModel().toJson()).object().toVariantMap();
}

void StepFourPointTwoScreen::load()
{
    // The address and its flag are both set before the signal, since baseUrl and isBaseUrlLoaded
    // share it, and before updateCards(), which reads both.
    m_baseUrl = ApiHelper(m_context).getUrl();
    m_isBaseUrlLoaded = true;
    emit baseUrlChanged();
    updateCards();   // the card pictures' addresses
    setLoadFailed(false);
    loadBehindOverlay(
        m_loader, [holder = &m_holder] { return holder->loadLeadInfo42(); }, this,
        [this](bool loaded) { setLoadFailed(!loaded); });
    // Started without waiting for the lead; a failure here shows through cardsFailed, not
    // loadFailed.
    m_holder.getListCards();
}

void StepFourPointTwoScreen::reloadCards() { m_holder.getListCards(); }

bool StepFourPointTwoScreen::cardsFailed() const { return m_holder.cardsFailed(); }

void StepFourPointTwoScreen::referrerLostFocus()
{
    m_referrerDebouncer.run([holder = &m_holder] { holder->lookUpDao(); });
}

QString StepFourPointTwoScreen::cardImageUrl(const QString &cardImage) const
{
    // The parts are joined as they stand, so the base address has to end with a slash. Encoding
    // keeps the file name a single query value: "a&b.png" becomes "a%26b.png".
    return m_baseUrl + kCardImagePath + QString::fromUtf8(QUrl::toPercentEncoding(cardImage));
}

void StepFourPointTwoScreen::setLoadFailed(bool failed)
{
    if (m_loadFailed == failed) return;
    m_loadFailed = failed;
    emit loadFailedChanged();
}

} // namespace ekyc
