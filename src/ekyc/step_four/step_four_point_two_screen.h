#pragma once
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "components/ekyc_checked_button_model.h"
#include "components/ekyc_drop_down_button_model.h"
#include "step_four/cards/ekyc_card_model.h"
#include "utils/debouncer.h"

namespace ekyc {

class EKycStepFourNotifier;
class GlobalLoader;
class ModuleContext;

// The step 4.2 screen's own state: the base address of the card pictures, the loads it starts
// when it opens (lead and catalogues behind the loading overlay, the cards beside them), the
// package panel's toggle, the referrer look-up's debounce, and the texts it derives from the lead.
class StepFourPointTwoScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString baseUrl READ baseUrl NOTIFY baseUrlChanged)
    Q_PROPERTY(bool isBaseUrlLoaded READ isBaseUrlLoaded NOTIFY baseUrlChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadFailedChanged)
    Q_PROPERTY(bool showOmbraDetail READ showOmbraDetail WRITE setShowOmbraDetail NOTIFY showOmbraDetailChanged)
    Q_PROPERTY(QString accountNumberText READ accountNumberText NOTIFY holderChanged)
    Q_PROPERTY(QString feeText READ feeText NOTIFY holderChanged)
    Q_PROPERTY(QString nameInCard READ nameInCard NOTIFY holderChanged)
    Q_PROPERTY(bool cardsFailed READ cardsFailed NOTIFY holderChanged)
    // changes only when the offer or the pictures' base address does: the panels' blocks and
    // pictures are made once per offer, not again on every change of the answers
    Q_PROPERTY(QList<ekyc::EKycCardModel> cards READ cards NOTIFY cardsChanged)
    Q_PROPERTY(QList<ekyc::EKycCheckedButtonModel> primeCardItems READ primeCardItems CONSTANT)
    Q_PROPERTY(QList<ekyc::EKycCheckedButtonModel> receiveCardItems READ receiveCardItems CONSTANT)
    Q_PROPERTY(QList<ekyc::EKycCheckedButtonModel> virtualCardItems READ primeCardItems CONSTANT)
    Q_PROPERTY(QList<ekyc::EKycDropDownButtonModel> secretQuestionItems READ secretQuestionItems CONSTANT)
    // the step 4.2 answers as the service will receive them, by JSON key (empty until loaded)
    Q_PROPERTY(QVariantMap request READ request NOTIFY holderChanged)

public:
    static constexpr int referrerDebounceMs = 700;

    // QML's: the current module context's holder, loader and clock.
    explicit StepFourPointTwoScreen(QObject *parent = nullptr);
    StepFourPointTwoScreen(ModuleContext &context, QObject *parent = nullptr);

    const QString &baseUrl() const { return m_baseUrl; }
    bool isBaseUrlLoaded() const { return m_isBaseUrlLoaded; }
    bool loadFailed() const { return m_loadFailed; }
    bool showOmbraDetail() const { return m_showOmbraDetail; }
    void setShowOmbraDetail(bool shown);
    QString accountNumberText() const;
    QString feeText() const;
    QString nameInCard() const;
    const QList<EKycCardModel> &cards() const { return m_cards; }
    QList<EKycCheckedButtonModel> primeCardItems() const;
    QList<EKycCheckedButtonModel> receiveCardItems() const;
    QList<EKycDropDownButtonModel> secretQuestionItems() const;
    QVariantMap request() const;

    // The screen opened, or the customer asks to load again.
    Q_INVOKABLE void load();
    // The card catalogue again, after it failed.
    Q_INVOKABLE void reloadCards();
    bool cardsFailed() const;
    // The referrer field lost focus: one look-up once the field has been left alone for 700 ms.
    Q_INVOKABLE void referrerLostFocus();
    // Where a card's picture is served.
    Q_INVOKABLE QString cardImageUrl(const QString &cardImage) const;

    // The fee as the row shows it: "1 100 000 VND", or "Miễn phí" for none.
    static QString formatFee(const QString &amount, const QString &currency);

signals:
    void baseUrlChanged();
    void loadFailedChanged();
    void showOmbraDetailChanged();
    void holderChanged();
    void cardsChanged();

private:
    void setLoadFailed(bool failed);
    void updateCards();

    ModuleContext &m_context;
    EKycStepFourNotifier &m_holder;
    GlobalLoader &m_loader;
    Debouncer m_referrerDebouncer;
    QList<EKycCardModel> m_cards;
    QString m_baseUrl;
    bool m_isBaseUrlLoaded = false;
    bool m_loadFailed = false;
    bool m_showOmbraDetail = false;
};

} // namespace ekyc
