#pragma once
#include "apis/models/json_fields.h"

namespace ekyc {

struct BranchInfos {
    QString branchName, branchCode, branchType, branchAddress;
    static BranchInfos fromJson(const json &object);
    ojson toJson() const;
};

struct WardsInfos {
    QString wardName, wardCode, wardType, wardId;
    static WardsInfos fromJson(const json &object);
    ojson toJson() const;
};

struct DistrictsInfos {
    QString districtName, districtCode, districtType;
    QList<WardsInfos> wardsInfos;
    QList<BranchInfos> branchInfos;   // the branches in the district
    static DistrictsInfos fromJson(const json &object);
    ojson toJson() const;
};

struct ProvinceInfos {
    QString provinceName, provinceCode, provinceType;
    QList<DistrictsInfos> districtsInfos;
    QList<BranchInfos> branchInfos;   // the branches of the whole province
    static ProvinceInfos fromJson(const json &object);
    ojson toJson() const;
};

// The administrative catalogue (province, district, ward) with the bank's branches. Not an
// envelope record: "path" and "requestId" are not read.
struct ProvinceResponseModel {
    struct Data {
        QList<ProvinceInfos> provinceInfos;
        static Data fromJson(const json &object);
        ojson toJson() const;
    };

    QString status;
    QString code;
    QString message;
    Data data;

    static ProvinceResponseModel fromJson(const json &object);
    // Decodes the reply body straight from its bytes, by the same rules as fromJson but without
    // building a JSON tree first (the country's catalogue is large); throws DecodeError.
    static ProvinceResponseModel fromBody(const QByteArray &body);
    ojson toJson() const;
};

} // namespace ekyc
