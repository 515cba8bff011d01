#include "capture/capture_liveness_notifier.h"

#include "context/qml_singleton.h"

namespace ekyc {

CaptureLivenessNotifier *CaptureLivenessNotifier::create(QQmlEngine *, QJSEngine *)
{
    return holderForQml<CaptureLivenessNotifier>();
}

void CaptureLivenessNotifier::setLivenessMessage(const QString &text)
{
    m_livenessMessage = text;
    emit changed();
}

void CaptureLivenessNotifier::setSaptureButtonState(int value)
{
    m_captureButtonState = value;
    emit changed();
}

void CaptureLivenessNotifier::setCaptureLivenessImage(const QImage &image)
{
    m_captureLivenessImage = image;
    emit changed();
}

void CaptureLivenessNotifier::clearData()
{
    m_captureButtonState = waiting;
    m_livenessMessage.clear();
    emit changed();
}

} // namespace ekyc
