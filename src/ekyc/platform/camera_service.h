#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <stdexcept>

#include "image/camera_image.h"

namespace ekyc {

using ekyc_sdk::CameraDescription;
using ekyc_sdk::CameraLensDirection;

// The camera service's own failure (listing, taking a picture, recording). Callers catch it and
// report it; any other exception passes on.
class CameraException : public std::runtime_error {
public:
    CameraException(QString code, QString description)
        : std::runtime_error((code + QStringLiteral(": ") + description).toStdString()),
          m_code(std::move(code)), m_description(std::move(description)) {}
    const QString &code() const { return m_code; }
    const QString &description() const { return m_description; }
    QString toString() const { return QStringLiteral("CameraException(%1, %2)").arg(m_code, m_description); }
private:
    QString m_code;
    QString m_description;
};

// The device's cameras.
class CameraService {
public:
    virtual ~CameraService() = default;
    virtual QCoro::Task<QList<CameraDescription>> availableCameras() = 0;
};

// A service that finds no camera (a machine without one).
class NoCameraService : public CameraService {
public:
    QCoro::Task<QList<CameraDescription>> availableCameras() override { co_return QList<CameraDescription>{}; }
};

} // namespace ekyc
