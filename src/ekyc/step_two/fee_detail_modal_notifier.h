#pragma once
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "step_two/step_two_models.h"

class QJSEngine;
class QQmlEngine;

namespace ekyc {

// The fee sheet's rows (the price ranges of special numbers by length).
class FeeDetailModalNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    static FeeDetailModalNotifier *create(QQmlEngine *, QJSEngine *);

    const QList<FeeDetailModel> &lstFeeDetailModel() const { return m_lstFeeDetailModel; }
    QVariantList rows() const;
    // Fills the list anew (each call replaces it).
    Q_INVOKABLE void initLstFeeDetailModel();

signals:
    void changed();

private:
    // Only the state container makes one (QML takes it through create(), never by constructing).
    friend class StateContainer;
    FeeDetailModalNotifier() = default;

    QList<FeeDetailModel> m_lstFeeDetailModel;
};

} // namespace ekyc
