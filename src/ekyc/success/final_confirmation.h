#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ekyc {

class ModuleContext;

// Opens the final confirmation over the current screen (step 4.2 after its submission): a
// full-screen dialog page outside the routing history, so that "Hủy" returns to step 4.2 as it
// was left.
void openFinalConfirmation(ModuleContext &context);

// What the final confirmation's taps do.
class FinalConfirmationController : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    static inline const QString documentNotFound = QStringLiteral("Lỗi không tìm thấy Tavrin OMBRA");

    // As QML makes it: for the current module context.
    explicit FinalConfirmationController(QObject *parent = nullptr);
    explicit FinalConfirmationController(ModuleContext &context, QObject *parent = nullptr);

    // A general-terms document by its settings name ("accountTerms", "cardTerms",
    // "digitalBankingTerms"), opened outside the module.
    Q_INVOKABLE void openDocument(const QString &name);
    // The registration form and contract, inside the module.
    Q_INVOKABLE void openContract();
    // "Xác nhận": the event, then the final OTP request.
    Q_INVOKABLE void confirm();
    // "Hủy": the event, and the page closes.
    Q_INVOKABLE void cancel();

private:
    ModuleContext &m_context;
};

} // namespace ekyc
