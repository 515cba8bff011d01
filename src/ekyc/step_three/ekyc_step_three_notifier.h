#pragma once
#include <QCoro/QCoroTask>
#include <QImage>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "apis/models/response/capture_back_response_model.h"
#include "apis/models/response/capture_front_response_model.h"
#include "capture_common/card_outcomes.h"

class QJSEngine;
class QQmlEngine;

namespace ekyc {

class ModuleContext;

// Step three's ID photos: the picture being uploaded and the one kept for review, the message
// under each capture window, the upload to the service (which reads the card) and the decoded
// replies the review screens show.
class EKycStepThreeNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isCapturedFrontImage READ isCapturedFrontImage NOTIFY changed)
    Q_PROPERTY(QImage capturedFrontImage READ capturedFrontImage NOTIFY changed)
    Q_PROPERTY(QImage reviewFrontImage READ reviewFrontImage NOTIFY changed)
    Q_PROPERTY(bool isCapturedBackImage READ isCapturedBackImage NOTIFY changed)
    Q_PROPERTY(QImage capturedBackImage READ capturedBackImage NOTIFY changed)
    Q_PROPERTY(QImage reviewBackImage READ reviewBackImage NOTIFY changed)
    Q_PROPERTY(QString captureFrontCameraErrorMessage READ captureFrontCameraErrorMessage NOTIFY changed)
    Q_PROPERTY(bool isCaptureFrontCameraError READ isCaptureFrontCameraError NOTIFY changed)
    Q_PROPERTY(QString captureBackCameraErrorMessage READ captureBackCameraErrorMessage NOTIFY changed)
    Q_PROPERTY(bool isCaptureBackCameraError READ isCaptureBackCameraError NOTIFY changed)
    // What the review screens show, from the last replies.
    Q_PROPERTY(QString frontName READ frontName NOTIFY changed)
    Q_PROPERTY(QString frontPid READ frontPid NOTIFY changed)
    Q_PROPERTY(QString frontDob READ frontDob NOTIFY changed)
    Q_PROPERTY(QString frontDoe READ frontDoe NOTIFY changed)
    Q_PROPERTY(QString backIssueDate READ backIssueDate NOTIFY changed)
    Q_PROPERTY(QString backIssueLoc READ backIssueLoc NOTIFY changed)
    Q_PROPERTY(bool showsExpiryDate READ showsExpiryDate NOTIFY changed)
public:
    static inline const QString frontPath = QStringLiteral("user-api/lead-auth/private/api/pid/front");
    static inline const QString backPath = QStringLiteral("user-api/lead-auth/private/api/pid/back");
    static inline const QString frontReviewRoute = QStringLiteral("/step_three_front_camera_review");
    static inline const QString backReviewRoute = QStringLiteral("/step_three_back_camera_review");
    // Shown in the side's message box when an upload ends without a reply the module can read.
    static inline const QString uploadFailedMessage = QStringLiteral("Đã có lỗi xảy ra vui lòng thử lại sau");
    // The general conditions' link when the system cannot open it.
    static inline const QString pageNotFoundMessage = QStringLiteral("Lỗi không tìm thấy trang web");

    static EKycStepThreeNotifier *create(QQmlEngine *, QJSEngine *);

    bool isLoading() const { return m_isLoading; }
    bool isCapturedFrontImage() const { return m_front.isCaptured; }
    const QImage &capturedFrontImage() const { return m_front.captured; }
    const QImage &reviewFrontImage() const { return m_front.review; }
    bool isCapturedBackImage() const { return m_back.isCaptured; }
    const QImage &capturedBackImage() const { return m_back.captured; }
    const QImage &reviewBackImage() const { return m_back.review; }
    const QString &captureFrontCameraErrorMessage() const { return m_front.errorMessage; }
    bool isCaptureFrontCameraError() const { return m_front.isError; }
    const QString &captureBackCameraErrorMessage() const { return m_back.errorMessage; }
    bool isCaptureBackCameraError() const { return m_back.isError; }
    const CaptureFrontResponseModel &captureFrontResponseModel() const { return m_frontReply; }
    const CaptureBackResponseModel &captureBackResponseModel() const { return m_backReply; }

    QString frontName() const { return m_frontReply.data.name; }
    QString frontPid() const { return m_frontReply.data.pid; }
    QString frontDob() const { return m_frontReply.data.dob; }
    QString frontDoe() const { return m_frontReply.data.doe; }
    QString backIssueDate() const { return m_backReply.data.issueDate; }
    QString backIssueLoc() const { return m_backReply.data.issueLoc; }
    // An old ID card's back ("old_back") has no expiry date: the back review leaves the row out.
    bool showsExpiryDate() const { return m_backReply.data.type != CaptureBackResponseModel::Data::oldBack; }

    // Uploads a validated card picture and, on success, releases the camera (onSuccess) and
    // replaces the capture screen with the side's review. `context` is the capture screen that
    // asked: when it has closed before the reply arrives, the reply is kept and nothing else
    // happens (its own back action has already cleared the side).
    QCoro::Task<void> uploadImageFront(QObject *context, QImage image, std::function<void()> onSuccess);
    QCoro::Task<void> uploadImageBack(QObject *context, QImage image, std::function<void()> onSuccess);

    void setIsLoading(bool flag);
    void setCapturedFrontImage(const QImage &image);
    void clearCapturedFrontImage();
    void setIsCapturedFrontImage(bool flag);
    void setCaptureFrontCameraErrorMessage(const QString &message);
    void setIsCaptureFrontCameraError(bool flag);
    void setCapturedBackImage(const QImage &image);
    void clearCapturedBackImage();
    void setIsCapturedBackImage(bool flag);
    void setCaptureBackCameraErrorMessage(const QString &message);
    void setIsCaptureBackCameraError(bool flag);
    // The capture control was tapped with a frame at hand; the frame itself is not kept.
    void setKaVROCameraImage() { notify(); }

    // The introduction: "Bắt đầu", the step indicator's back arrow and the general conditions.
    Q_INVOKABLE void start();
    Q_INVOKABLE void backToStepTwo();
    Q_INVOKABLE void openGeneralConditions();
    // The review screens: "Tiếp tục" and "Chụp lại".
    Q_INVOKABLE void confirmFront();
    Q_INVOKABLE void retakeFront();
    Q_INVOKABLE void confirmBack();
    Q_INVOKABLE void retakeBack();

signals:
    void changed();

private:
    friend class StateContainer;
    explicit EKycStepThreeNotifier(ModuleContext &context);

    struct SideState {
        bool isCaptured = false;
        QImage captured;
        QImage review;
        QString errorMessage;
        bool isError = false;
    };
    SideState &side(CardSide which) { return which == CardSide::front ? m_front : m_back; }
    void notify() { emit changed(); }
    void setCaptured(CardSide which, const QImage &image);
    void clearCaptured(CardSide which);
    void showMessage(CardSide which, const QString &message);
    QCoro::Task<void> upload(CardSide which, QObject *context, QImage image, std::function<void()> onSuccess);
    // Decodes and keeps the side's reply; true when its status marks a failure.
    bool keepReply(CardSide which, const QByteArray &body);

    ModuleContext &m_context;
    bool m_isLoading = false;
    SideState m_front;
    SideState m_back;
    CaptureFrontResponseModel m_frontReply;
    CaptureBackResponseModel m_backReply;
};

} // namespace ekyc
