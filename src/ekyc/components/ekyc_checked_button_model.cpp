/*
 * Converts a button choice to and from JSON under the same three keys.
 */
#include "components/ekyc_checked_button_model.h"

namespace ekyc {

QJsonObject EKycCheckedButtonModel::toJson() const
{
    return QJsonObject{{QStringLiteral("index"), index}, {QStringLiteral("name"), name}, {QStringLiteral("tag"), tag}};
}

EKycCheckedButtonModel EKycCheckedButtonModel::fromJson(const QJsonObject &json)
{
    // A missing key or a value of another type gives 0 or an empty string.
    return EKycCheckedButtonModel{json.value(QStringLiteral("index")).toInt(),
                                  json.value(QStringLiteral("name")).toString(),
                                  json.value(QStringLiteral("tag")).toString()};
}

} // namespace ekyc
