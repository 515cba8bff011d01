#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace ekyc {

class ModuleContext;

// The contract screen's state. The service serves the contract only to the signed-in session:
// its address is the base address + "contract?token=" + the session token. The page is fetched
// here, over the module's own TLS (the service's CA from the settings), and the web view gets
// its HTML with the base address alone: the address with the token is never printed, logged,
// nor handed to the web engine, whose own messages and history could otherwise keep it. While a
// contract screen is open, the page's own console messages are not printed.
class ContractPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(bool isContractUrlLoaded READ isContractUrlLoaded NOTIFY changed)
    Q_PROPERTY(QString html READ html NOTIFY changed)
    Q_PROPERTY(QUrl baseUrl READ baseUrl NOTIFY changed)
    Q_PROPERTY(QString failure READ failure NOTIFY changed)
public:
    enum class Phase { Fetching, Rendering, Shown, Failed };
    Q_ENUM(Phase)

    static inline const QString loadFailed =
        QStringLiteral("Không tải được hợp đồng. Vui lòng kiểm tra kết nối và thử lại.");
    static inline const QString sessionEnded =
        QStringLiteral("Phiên làm việc đã hết hạn, không thể hiển thị hợp đồng.");

    // As QML makes it: for the current module context.
    explicit ContractPageController(QObject *parent = nullptr);
    explicit ContractPageController(ModuleContext &context, QObject *parent = nullptr);
    ~ContractPageController() override;

    Phase phase() const { return m_phase; }
    bool isContractUrlLoaded() const { return m_phase == Phase::Rendering || m_phase == Phase::Shown; }
    const QString &html() const { return m_html; }
    const QUrl &baseUrl() const { return m_baseUrl; }
    const QString &failure() const { return m_failure; }

    // Fetches the contract (the screen calls it when first shown, and "Thử lại").
    Q_INVOKABLE void load() { fetch(); }
    QCoro::Task<void> fetch();
    // The web view's verdict on the HTML it was given.
    Q_INVOKABLE void pageRendered(bool succeeded);
    // "Đồng ý", and the way back when the contract could not be shown.
    Q_INVOKABLE void agree();

signals:
    void changed();

private:
    void fail(const QString &text);

    ModuleContext &m_context;
    Phase m_phase = Phase::Fetching;
    bool m_busy = false;
    QString m_html;
    QUrl m_baseUrl;
    QString m_failure;
};

} // namespace ekyc
