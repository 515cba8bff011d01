#pragma once
#include <QString>
#include <QVariantMap>

#include "apis/models/json_fields.h"

namespace ekyc {

// One number offered by the special-number search.
struct EKycAccountListModel {
    int index = 0;
    QString accountNumber;
    QString fee;            // the reply's "onlineFeeAmount"
    QString feeOrigional;   // the reply's "offlineFeeAmount", shown struck through
    int accountLength = 0;  // the length group N

    ojson toJson() const;
    QVariantMap toMap() const;
};

// One length-group button of step two.
struct EKycStepTwoSelectButtonModel {
    int id = 0;          // its position among the buttons, from 0
    QString name;        // "TK N ký tự" ("TK 3 - 4 ký tự" for group 3)
    QString value;       // N as text

    static QString labelOf(int group);
    QVariantMap toMap() const;
};

// One row of the fee sheet.
struct FeeDetailModel {
    int index = 0;
    QString packageName;
    QString packageNameDescription;
    QString fee;
    QString feeOrigional;
    QString example;

    ojson toJson() const;
    QVariantMap toMap() const;
};

// A fee as shown: the decimal number rounded to a whole one, thousands grouped with blanks, then
// " VND" ("1500000" -> "1 500 000 VND"). A text that is not a decimal number is shown as it came.
QString formatFee(const QString &text);
// The fee as a number, when the text is a decimal number.
std::optional<double> parseFee(const QString &text);

} // namespace ekyc
