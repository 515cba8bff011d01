#pragma once
#include "apis/models/response/base_response_model.h"

namespace ekyc {

// Reply to the upload of the ID card's back.
struct CaptureBackResponseModel {
    struct Data {
        QString issueDate;   // date of issue
        QString issueLoc;    // place of issue
        QString type;        // card kind; "old_back" is an old ID card, which has no expiry date

        static inline const QString oldBack = QStringLiteral("old_back");

        static Data fromJson(const json &object);
        ojson toJson() const;
    };

    QString status;
    QString code;
    QString message;
    QString path;
    QString requestId;
    Data data;   // an empty record when "data" is missing or null

    static CaptureBackResponseModel fromJson(const json &object);
    ojson toJson() const;
};

} // namespace ekyc
