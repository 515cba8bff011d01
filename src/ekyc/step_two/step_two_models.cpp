/*
 * Turns the step two models into JSON and into maps for QML, and reads and formats fees. Fees stay
 * text in the models; parseFee() is the one place that decides whether such a text is a number,
 * and formatFee() builds on it.
 */
#include "step_two/step_two_models.h"

#include <QLocale>
#include <cmath>

namespace ekyc {

ojson EKycAccountListModel::toJson() const
{
    return ojson{{"index", index}, {"accountNumber", accountNumber.toStdString()}, {"fee", fee.toStdString()},
                 {"feeOrigional", feeOrigional.toStdString()}, {"accountLength", accountLength}};
}

QVariantMap EKycAccountListModel::toMap() const
{
    QVariantMap map;
    map.insert(QStringLiteral("index"), index);
    map.insert(QStringLiteral("accountNumber"), accountNumber);
    map.insert(QStringLiteral("fee"), fee);
    map.insert(QStringLiteral("feeOrigional"), feeOrigional);
    map.insert(QStringLiteral("accountLength"), accountLength);
    return map;
}

// Group 3 also takes in numbers of 4 characters, hence its own label; group 8 gives "TK 8 ký tự".
QString EKycStepTwoSelectButtonModel::labelOf(int group)
{
    if (group == 3) return QStringLiteral("TK 3 - 4 ký tự");
    return QStringLiteral("TK %1 ký tự").arg(group);
}

QVariantMap EKycStepTwoSelectButtonModel::toMap() const
{
    QVariantMap map;
    map.insert(QStringLiteral("id"), id);
    map.insert(QStringLiteral("name"), name);
    map.insert(QStringLiteral("value"), value);
    return map;
}

ojson FeeDetailModel::toJson() const
{
    return ojson{{"index", index}, {"packageName", packageName.toStdString()},
                 {"packageNameDescription", packageNameDescription.toStdString()}, {"fee", fee.toStdString()},
                 {"feeOrigional", feeOrigional.toStdString()}, {"example", example.toStdString()}};
}

QVariantMap FeeDetailModel::toMap() const
{
    QVariantMap map;
    map.insert(QStringLiteral("index"), index);
    map.insert(QStringLiteral("packageName"), packageName);
    map.insert(QStringLiteral("packageNameDescription"), packageNameDescription);
    map.insert(QStringLiteral("fee"), fee);
    map.insert(QStringLiteral("feeOrigional"), feeOrigional);
    map.insert(QStringLiteral("example"), example);
    return map;
}

// Reads with the C locale, so the device's language has no effect. " 50000 " gives 50000; an empty
// text, "abc", an infinite value or NaN gives no value.
std::optional<double> parseFee(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString formatFee(const QString &text)
{
    const auto value = parseFee(text);
    // Text that is no number is returned as it came, without the currency.
    if (!value) return text;
    // "#,##0": no decimals, rounded half to even, thousands grouped; then blanks for the marks
    const double whole = std::nearbyint(*value);
    // The US format is fixed so that the group mark is a comma, which the next line turns into a
    // blank: "1234567.5" rounds to 1234568, becomes "1,234,568" and ends as "1 234 568 VND".
    QString shown = QLocale(QLocale::English, QLocale::UnitedStates).toString(whole, 'f', 0);
    shown.replace(QLatin1Char(','), QLatin1Char(' ')).replace(QLatin1Char('.'), QLatin1Char(' '));
    // A small negative fee such as "-0.4" rounds to minus zero, which would otherwise keep its
    // sign.
    if (shown == QLatin1String("-0")) shown = QStringLiteral("0");
    return shown + QStringLiteral(" VND");
}

} // namespace ekyc
