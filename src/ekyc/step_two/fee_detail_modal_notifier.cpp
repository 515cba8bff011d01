/*
 * Supplies the fee sheet with its fixed table of price ranges. The list is empty until
 * initLstFeeDetailModel() is called, which fills it and emits changed; QML then reads rows()
 * again, and that builds a fresh list of maps from the stored entries.
 */
#include "step_two/fee_detail_modal_notifier.h"

#include "context/qml_singleton.h"

namespace ekyc {

FeeDetailModalNotifier *FeeDetailModalNotifier::create(QQmlEngine *, QJSEngine *)
{
    return holderForQml<FeeDetailModalNotifier>();
}

QVariantList FeeDetailModalNotifier::rows() const
{
    QVariantList list;
    for (const auto &row : m_lstFeeDetailModel) list.append(row.toMap());
    return list;
}

void FeeDetailModalNotifier::initLstFeeDetailModel()
{
    const QString lineBreak = QStringLiteral("\n");
    // The row for 3 to 6 characters comes last with index 4, so the index follows the order of
    // display and not of length. The examples of a row are one text, split by line breaks in the
    // first three rows.
    m_lstFeeDetailModel = {
        {1, QString(), QStringLiteral("7-9 ký tự"), QStringLiteral("12-300 triệu"), QString(),
         QStringList{QStringLiteral("Miễn phí số ngày sinh"), QStringLiteral("12121996"), QStringLiteral("2828282"),
                     QStringLiteral("666555666")}.join(lineBreak)},
        {2, QString(), QStringLiteral("10- 12 ký tự"), QStringLiteral("0-180 triệu"), QString(),
         QStringList{QStringLiteral("Miễn phí số điện thoại"), QStringLiteral("0908080866"), QStringLiteral("28282828282"),
                     QStringLiteral("996666666688")}.join(lineBreak)},
        {3, QString(), QStringLiteral("13-15 ký tự"), QStringLiteral("0-120 triệu"), QString(),
         QStringList{QStringLiteral("3333888333888"), QStringLiteral("66668888666888"), QStringLiteral("999999123456789")}
             .join(lineBreak)},
        {4, QString(), QStringLiteral("3- 6 ký tự"), QStringLiteral("50-300 tr"), QString(), QStringLiteral("668, 7779, 88688")},
    };
    emit changed();
}

} // namespace ekyc
