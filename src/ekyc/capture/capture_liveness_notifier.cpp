/*
 * Keeps what the face video screen shows and owns the file of the last video handed to the host.
 * The three value setters emit the one shared signal even when the value is unchanged; the video
 * path changes silently.
 */
#include "capture/capture_liveness_notifier.h"

#include "context/qml_singleton.h"

#include <QFile>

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

void CaptureLivenessNotifier::keepHandedOverVideo(const QString &path)
{
    // Keeping the same path twice must not delete the file the host still reads. With "a.mp4"
    // held, "a.mp4" changes nothing, while "b.mp4" first removes "a.mp4".
    if (path != m_handedOverVideo) forgetHandedOverVideo();
    m_handedOverVideo = path;
}

void CaptureLivenessNotifier::forgetHandedOverVideo()
{
    // a recording of the customer's face is kept no longer than the host may need it
    if (!m_handedOverVideo.isEmpty()) QFile::remove(m_handedOverVideo);
    m_handedOverVideo.clear();
}

CaptureLivenessNotifier::~CaptureLivenessNotifier() { forgetHandedOverVideo(); }

} // namespace ekyc
