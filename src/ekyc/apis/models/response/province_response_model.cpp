/*
 * Maps the catalogue to and from a JSON tree, with one pair of functions for each level. Reading
 * descends from the reply through provinces and districts to wards and branches by way of
 * wire::records, and writing descends the same way through listJson. The key names must match
 * those in CatalogueReader, since fromBody has to give the same result as fromJson.
 */
#include "apis/models/response/province_response_model.h"

namespace ekyc {
namespace {

// Needs nothing of Record but a const toJson, so it serves provinces, districts, wards and
// branches alike. The value starts as an array, so an empty list is written as [] and not as null.
template <typename Record>
ojson listJson(const QList<Record> &records)
{
    ojson out = ojson::array();
    for (const auto &record : records) out.push_back(record.toJson());
    return out;
}

} // namespace

BranchInfos BranchInfos::fromJson(const json &o)
{
    // The values are matched to the fields by position. All four are QString, so a changed order
    // would still compile and put, say, the code into the name.
    return {wire::text(o, "branchName"), wire::text(o, "branchCode"), wire::text(o, "branchType"),
            wire::text(o, "branchAddress")};
}

ojson BranchInfos::toJson() const
{
    ojson out = ojson::object();
    out["branchName"] = wire::utf8(branchName);
    out["branchCode"] = wire::utf8(branchCode);
    out["branchType"] = wire::utf8(branchType);
    out["branchAddress"] = wire::utf8(branchAddress);
    return out;
}

WardsInfos WardsInfos::fromJson(const json &o)
{
    // Filled by position as well: the order must stay name, code, type, id, as declared.
    return {wire::text(o, "wardName"), wire::text(o, "wardCode"), wire::text(o, "wardType"), wire::text(o, "wardId")};
}

ojson WardsInfos::toJson() const
{
    ojson out = ojson::object();
    out["wardName"] = wire::utf8(wardName);
    out["wardCode"] = wire::utf8(wardCode);
    out["wardType"] = wire::utf8(wardType);
    out["wardId"] = wire::utf8(wardId);
    return out;
}

DistrictsInfos DistrictsInfos::fromJson(const json &o)
{
    DistrictsInfos d;
    d.districtName = wire::text(o, "districtName");
    d.districtCode = wire::text(o, "districtCode");
    d.districtType = wire::text(o, "districtType");
    d.wardsInfos = wire::records<WardsInfos>(o, "wardsInfos");
    d.branchInfos = wire::records<BranchInfos>(o, "branchInfos");
    return d;
}

ojson DistrictsInfos::toJson() const
{
    ojson out = ojson::object();
    out["districtName"] = wire::utf8(districtName);
    out["districtCode"] = wire::utf8(districtCode);
    out["districtType"] = wire::utf8(districtType);
    // Both keys are written even for a district without wards or branches.
    out["wardsInfos"] = listJson(wardsInfos);
    out["branchInfos"] = listJson(branchInfos);
    return out;
}

ProvinceInfos ProvinceInfos::fromJson(const json &o)
{
    ProvinceInfos p;
    p.provinceName = wire::text(o, "provinceName");
    p.provinceCode = wire::text(o, "provinceCode");
    p.provinceType = wire::text(o, "provinceType");
    p.districtsInfos = wire::records<DistrictsInfos>(o, "districtsInfos");
    // Independent of the lists inside the districts: nothing here merges the two or checks that
    // they agree.
    p.branchInfos = wire::records<BranchInfos>(o, "branchInfos");
    return p;
}

ojson ProvinceInfos::toJson() const
{
    ojson out = ojson::object();
    out["provinceName"] = wire::utf8(provinceName);
    out["provinceCode"] = wire::utf8(provinceCode);
    out["provinceType"] = wire::utf8(provinceType);
    out["districtsInfos"] = listJson(districtsInfos);
    out["branchInfos"] = listJson(branchInfos);
    return out;
}

ProvinceResponseModel::Data ProvinceResponseModel::Data::fromJson(const json &o)
{
    return {wire::records<ProvinceInfos>(o, "provinceInfos")};
}

ojson ProvinceResponseModel::Data::toJson() const
{
    ojson out = ojson::object();
    out["provinceInfos"] = listJson(provinceInfos);
    return out;
}

ProvinceResponseModel ProvinceResponseModel::fromJson(const json &o)
{
    ProvinceResponseModel model;
    model.status = wire::text(o, "status");
    model.code = wire::text(o, "code");
    model.message = wire::text(o, "message");
    // A missing or null "data" is no error and leaves the province list empty.
    model.data = Data::fromJson(wire::object(o, "data"));
    return model;
}

ojson ProvinceResponseModel::toJson() const
{
    ojson out = ojson::object();
    out["status"] = wire::utf8(status);
    out["code"] = wire::utf8(code);
    out["message"] = wire::utf8(message);
    out["data"] = data.toJson();
    return out;
}

} // namespace ekyc
