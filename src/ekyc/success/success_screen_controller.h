#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "apis/models/response/finish_response_model.h"

namespace ekyc {

class ModuleContext;

// The success screen's state, from the final reply the OTP screen kept: the summary's lines,
// the tutorial link, the analytics sent when it is first shown, and "Hoàn thành", which hands
// the whole final reply to the host on its "success" channel.
class SuccessScreenController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows CONSTANT)
    Q_PROPERTY(bool hasReply READ hasReply CONSTANT)
    Q_PROPERTY(QString baseUrl READ baseUrl NOTIFY changed)
    Q_PROPERTY(bool isBaseUrlLoaded READ isBaseUrlLoaded NOTIFY changed)
public:
    static inline const QString linkNotFound = QStringLiteral("Lỗi không tìm thấy Đường dẫn");
    static inline const QString monthlyLimit = QStringLiteral("100.000.000 VND/Tháng");

    // As QML makes it: for the current module context.
    explicit SuccessScreenController(QObject *parent = nullptr);
    explicit SuccessScreenController(ModuleContext &context, QObject *parent = nullptr);

    // The summary box, top to bottom: {"kind": "info", "label", "value", "tone"} where tone is
    // "plain", "host" (the host's colour) or "alert" (red), or {"kind": "separator"}.
    static QVariantList summaryRows(const FinishResponseModel::Data &data);

    const QVariantList &rows() const { return m_rows; }
    bool hasReply() const;
    const QString &baseUrl() const { return m_baseUrl; }
    bool isBaseUrlLoaded() const { return m_isBaseUrlLoaded; }

    // When first shown: the base address for the tutorial link, and the success analytics.
    Q_INVOKABLE void start();
    // " Xem hướng dẫn": the service's tutorial page, outside the module.
    Q_INVOKABLE void openSupportLink();
    // "Hoàn thành": every press sends the final reply again; a failed host call is ignored.
    Q_INVOKABLE void successReturn() { returnToHost(); }
    QCoro::Task<void> returnToHost();

signals:
    void changed();

private:
    const FinishResponseModel *reply() const;

    ModuleContext &m_context;
    QVariantList m_rows;
    QString m_baseUrl;
    bool m_isBaseUrlLoaded = false;
    bool m_started = false;
};

} // namespace ekyc
