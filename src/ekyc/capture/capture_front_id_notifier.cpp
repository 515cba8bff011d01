#include "capture/capture_front_id_notifier.h"

#include <QPointer>

#include "apis/models/bounded_json.h"
#include "capture/capture_host_data.h"
#include "capture/call_once.h"
#include "capture/capture_routes.h"
#include "capture/close_capture.h"
#include "capture/partner_card_upload.h"
#include "context/module_context.h"
#include "context/qml_singleton.h"
#include "helpers/i18n_helper.h"
#include "helpers/app_config.h"
#include "helpers/console.h"
#include "apis/reply_console.h"
#include "navigation/navigator.h"
#include "navigation/navigator_helper.h"
#include "navigation/route_table.h"
#include "platform/host_channels.h"
#include "platform/view_closer.h"
#include "splash/host_config_fields.h"

namespace ekyc {

CaptureFrontIDNotifier::CaptureFrontIDNotifier(ModuleContext &context) : m_context(context) {}

CaptureFrontIDNotifier *CaptureFrontIDNotifier::create(QQmlEngine *, QJSEngine *)
{
    return holderForQml<CaptureFrontIDNotifier>();
}

void CaptureFrontIDNotifier::setIsLoading(bool flag)
{
    m_isLoading = flag;
    emit changed();
}

void CaptureFrontIDNotifier::setCapturedFrontImage(const QImage &image)
{
    m_captured = image;
    m_isCaptured = true;
    emit changed();
}

void CaptureFrontIDNotifier::setIsCapturedFrontImage(bool flag)
{
    m_isCaptured = flag;
    emit changed();
}

void CaptureFrontIDNotifier::setIsCaptureFrontCameraError(bool flag)
{
    m_isError = flag;
    emit changed();
}

void CaptureFrontIDNotifier::setCaptureFrontCameraErrorMessage(const QString &message)
{
    m_errorMessage = message;
    emit changed();
}

QCoro::Task<void> CaptureFrontIDNotifier::getConfig()
{
    console(QStringLiteral("EKYC SET-CONFIG start version 1.0.4"));
    m_partnerSettings = PartnerSettings::asked;
    emit changed();
    try {
        const QVariant answer =
            co_await m_context.channels().invokeMethod(QStringLiteral("init_channel"), QStringLiteral("set_config"));
        const QByteArray raw = answer.toString().toUtf8();
        const auto config = wire::parseBounded<nlohmann::ordered_json>(raw.constBegin(), raw.constEnd());
        if (!config.is_object()) {
            console(QStringLiteral("SET-CONFIG result (not a JSON object, %1 bytes)").arg(raw.size()));
        } else {
            console(QStringLiteral("SET-CONFIG result ") + hostconfig::redacted(config));
            // read all three before storing: a bad value leaves the partner settings as they were
            const QString url = hostconfig::text(config, "znt_url").value_or(QString());
            const QString tokenKey = hostconfig::text(config, "znt_token_key").value_or(QString());
            const QString csrf = hostconfig::text(config, "znt_xcsrf_token").value_or(QString());
            m_context.config().setConfigZnt(url, tokenKey, csrf);
        }
    } catch (const HostChannelError &error) {
        console(QStringLiteral("SET-CONFIG failed: %1 %2").arg(error.code(), error.message()));
    }
    // Photos go only to an address the host gave (now, or with "set_config"); without one the
    // customer is told, and the back icon is the way out.
    if (m_context.config().zntUrl().value_or(QString()).isEmpty()) {
        m_partnerSettings = PartnerSettings::missing;
        m_isError = true;
        m_errorMessage = m_context.i18n().getString(QStringLiteral("partner_settings_missing"));
    } else {
        m_partnerSettings = PartnerSettings::ready;
    }
    emit changed();
}

QCoro::Task<void> CaptureFrontIDNotifier::uploadImageFront(QObject *context, QImage image,
                                                          std::function<void()> onSuccess)
{
    const QPointer<QObject> screen(context);
    const bool screenGiven = context != nullptr;
    setIsLoading(true);
    setCapturedFrontImage(image);   // the capture window shows the picture while it uploads
    PartnerCardUpload upload;
    try {
        upload = co_await uploadPartnerCard(m_context, image, QStringLiteral("LegalIdFront"), QStringLiteral("front"));
    } catch (const std::exception &error) {
        // nothing was sent (an unexpected error): the camera keeps running for another picture
        console(QStringLiteral("Upload of the front picture failed: ") + QString::fromUtf8(error.what()));
        setIsLoading(false);
        setIsCapturedFrontImage(false);
        co_return;
    }
    setIsLoading(false);
    setIsCapturedFrontImage(false);
    const QString body = QString::fromUtf8(upload.body);
    console(QStringLiteral("--API RESPONSE--"));
    printReply(m_context, QString(), upload.body);   // its shape: the reply names the customer

    const auto reply = readPartnerReply(upload.body, QStringLiteral("front"),
                                        [&upload] { return capturehostdata::afterFront(upload.file, upload.body); });
    if (!reply) co_return;   // nothing the host could read; the customer can capture again
    m_frontResponse = body;
    m_frontImagePath = upload.file;
    m_model = reply->model;
    if (screenGiven && !screen) {
        // The customer left the capture meanwhile, but the service has the photo: the host is
        // told all the same; its answer changes nothing here.
        closeCapture(m_context, reply->hostData);   // not waited for
        co_return;
    }

    const auto releaseCamera = callOnce([screen, onSuccess] {
        if (screen && onSuccess) onSuccess();
    });
    auto closed = std::make_shared<bool>(false);
    tellHost(reply->hostData, releaseCamera, closed);
    if (reply->accepted && !*closed) {
        releaseCamera();   // before the back screen opens its own
        m_isError = false;
        m_errorMessage.clear();
        emit changed();
        // a plain replacement: the back screen is not recorded in the routing history
        m_context.navigator().pushReplacement(m_context.routes().resolve(captureroutes::back));
    }
}

QCoro::Task<void> CaptureFrontIDNotifier::tellHost(QByteArray hostData, std::function<void()> releaseCamera,
                                                  std::shared_ptr<bool> closed)
{
    const CaptureAnswer answer = co_await closeCapture(m_context, std::move(hostData));
    if (answer != CaptureAnswer::close) co_return;
    // The host ends the capture: no camera stays open behind the closed view.
    *closed = true;
    releaseCamera();
    m_context.viewCloser().closeView();
    m_context.navigation().pushReplacementNamed(captureroutes::splash);
}

} // namespace ekyc
