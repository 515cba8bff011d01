#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "components/ekyc_drop_down_button_model.h"
#include "context/state_container.h"
#include "step_one/step_one_session.h"
#include "step_two/last_step_holder.h"
#include "step_two/shown_account_rows.h"
#include "step_two/step_two_models.h"

class QJSEngine;
class QQmlEngine;

namespace ekyc {

class ModuleContext;

// Step two: the choice of the account number (the phone number, a special number searched by
// its ending, or an ordinary number), and the recorded step that decides where the customer
// resumes after the choice.
class EKycStepTwoNotifier : public QObject, public LastStepHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString specialNumberType READ specialNumberType NOTIFY changed)
    Q_PROPERTY(bool isPhoneOption READ isPhoneOption NOTIFY changed)
    Q_PROPERTY(QString tailNumber READ tailNumber NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QVariantList tailNumberTypes READ tailNumberTypesList NOTIFY changed)
    Q_PROPERTY(int selectedTailNumberType READ selectedTailNumberType NOTIFY changed)
    // anything offered at all
    Q_PROPERTY(bool hasAccounts READ hasAccounts NOTIFY changed)
    // the numbers of the selected length group, as the list shows them
    Q_PROPERTY(QAbstractItemModel *shownAccountRows READ shownAccountRows CONSTANT)
    Q_PROPERTY(bool isLoadingUnselectedAccount READ isLoadingUnselectedAccount NOTIFY changed)
    Q_PROPERTY(int selectedEKycStepTwoSelectButtonIndex READ selectedEKycStepTwoSelectButtonIndex NOTIFY changed)
    Q_PROPERTY(QVariantList selectButtons READ selectButtonMaps NOTIFY changed)
    Q_PROPERTY(QString selectingAccountNumber READ selectingAccountNumber NOTIFY changed)
    Q_PROPERTY(QString lastStep READ lastStep NOTIFY changed)
    // grows with every notification: the screen's fields take it as their identity
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    static inline const QString phoneOption = QStringLiteral("SPECIAL_NUMBER_TYPE_PHONE_NUMBER");
    static inline const QString tailOption = QStringLiteral("SPECIAL_NUMBER_TYPE_TAIL_NUMBER");
    // shown when the recorded step leads to no screen after a choice
    static inline const QString genericError = QStringLiteral("Có lỗi xảy ra, vui lòng thử lại sau");

    static EKycStepTwoNotifier *create(QQmlEngine *, QJSEngine *);

    const QString &specialNumberType() const { return m_specialNumberType; }
    bool isPhoneOption() const { return m_specialNumberType == phoneOption; }
    const QString &tailNumber() const { return m_tailNumber; }
    bool isLoading() const { return m_isLoading; }
    const QList<EKycDropDownButtonModel> &tailNumberTypes() const { return m_tailNumberTypes; }
    int selectedTailNumberType() const { return m_selectedTailNumberType; }
    const QList<EKycAccountListModel> &accountList() const { return m_accountList; }
    bool hasAccounts() const { return !m_accountList.isEmpty(); }
    QAbstractItemModel *shownAccountRows() { return &m_shownRows; }
    bool isLoadingUnselectedAccount() const { return m_isLoadingUnselectedAccount; }
    int selectedEKycStepTwoSelectButtonIndex() const { return m_selectedEKycStepTwoSelectButtonIndex; }
    const QList<EKycStepTwoSelectButtonModel> &selectButtons() const { return m_selectButtons; }
    const QString &selectingAccountNumber() const { return m_selectingAccountNumber; }
    const QString &lastStep() const { return m_lastStep; }
    int revision() const { return m_revision; }

    QVariantList tailNumberTypesList() const;
    QVariantList selectButtonMaps() const;

    Q_INVOKABLE void initTailNumberTypeDropDownButtonList();
    Q_INVOKABLE void setSpecialNumberType(const QString &type);
    Q_INVOKABLE void setTailNumber(const QString &text) { m_tailNumber = text; }   // no notification
    // Each change of the tail field: the text, then the length range that fits it.
    Q_INVOKABLE void onTailNumberChanged(const QString &text);
    Q_INVOKABLE void setSelectedTailNumberType(int index);
    Q_INVOKABLE void setSelectedEKycStepTwoSelectButtonIndex(int index);
    void setSelectingAccountNumber(const QString &number);
    void setIsLoading(bool flag);
    void setIsLoadingUnselectedAccount(bool flag);
    Q_INVOKABLE int getCurrentSelectedAccountLength() const;
    Q_INVOKABLE void clearSearchWhenSelectPhoneNumber();
    void clearData();   // no notification

    // The step indicator's back arrow: back to step one.
    Q_INVOKABLE void backToStepOne();
    // "Chi tiết biểu phí": the fee sheet over the screen, outside the routing history.
    Q_INVOKABLE void openFeeSheet();

    Q_INVOKABLE static QString formatFee(const QString &text) { return ekyc::formatFee(text); }

    // The primary button ("Tiếp tục" / "Tìm kiếm"), "Chọn" on a listed number, and the link
    // "Tôi không muốn sử dụng số đẹp".
    Q_INVOKABLE void search() { searchSpecialAccount(); }
    Q_INVOKABLE void select(const QString &accountNumber);
    Q_INVOKABLE void unselect() { uselectedSpecialAccount(); }
    QCoro::Task<void> searchSpecialAccount();
    QCoro::Task<void> selectSpecialAccount(EKycAccountListModel account);
    QCoro::Task<void> uselectedSpecialAccount();

    // The recorded step and the resume after a choice.
    Q_INVOKABLE void setLastStep(const QString &step) override;
    void navigateStep();
    // The route navigateStep opens for a step code; empty when it leads nowhere.
    static QString resumeRoute(const QString &lastStep);

signals:
    void changed();

private:
    // Only the state container makes one (QML takes it through create(), never by constructing).
    friend class StateContainer;
    EKycStepTwoNotifier(ModuleContext &context, HolderRef<StepOneSession> stepOne);

    void notify()
    {
        ++m_revision;
        m_shownRows.show(m_accountList, getCurrentSelectedAccountLength());
        emit changed();
    }

    QString m_specialNumberType = phoneOption;
    QString m_tailNumber;
    bool m_isLoading = false;
    QList<EKycDropDownButtonModel> m_tailNumberTypes;
    int m_selectedTailNumberType = 0;
    QList<EKycAccountListModel> m_accountList;
    bool m_isLoadingUnselectedAccount = false;
    int m_selectedEKycStepTwoSelectButtonIndex = 0;
    QList<EKycStepTwoSelectButtonModel> m_selectButtons;
    QString m_selectingAccountNumber;
    QString m_lastStep;
    int m_revision = 0;
    ShownAccountRows m_shownRows;

    ModuleContext &m_context;
    HolderRef<StepOneSession> m_stepOne;
};

} // namespace ekyc
