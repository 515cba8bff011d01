// Step three of the account-opening service: the ID card photos (read as the specimen card the
// simulated camera shows) and the face video.
#include "data/specimen_card.h"
#include "request_checks.h"
#include "sandbox.h"

namespace sandbox {
namespace {

const char *kNoPicture = "Không nhận được ảnh giấy tờ, vui lòng chụp lại";
const char *kNoVideo = "Không nhận được video, vui lòng quay lại";

} // namespace

// The details come from the specimen card whatever picture was sent; the upload itself only has to
// pass uploadedFile. A missing file is tested first, then a forced failure, and advance comes
// last, so a refused upload does not move the lead on.
Reply Sandbox::uploadIdFront(const httplib::Request &request, const std::string &path, Lead &lead)
{
    if (!uploadedFile(request, "file"))
        return badRequest(path, "a multipart part \"file\" with the picture is required", kNoPicture);
    if (auto forced = forcedFailure("pidFront", path)) return *forced;
    const SpecimenCard &card = specimenCard();
    // Any kind but "chip" is answered as an old card: both type fields become "old_front" and doe
    // is sent as an empty text, so the key is present either way.
    const bool chip = m_scenario.idCardKind == "chip";
    advance(lead, "3-1");
    return success(path, {
        {"pid", card.pid}, {"name", card.fullName}, {"dob", card.dob}, {"address", card.placeOfResidence},
        {"code", 0}, {"croppedImage", ""}, {"doe", chip ? card.expiry : ""}, {"home", card.placeOfOrigin},
        {"message", "Đọc thông tin thành công"}, {"nationality", card.nationality}, {"phone", ""},
        {"requestId", randomHex(8)}, {"residentialDistrict", card.district},
        {"residentialDistrictCode", card.districtCode}, {"residentialProvince", card.province},
        {"residentialProvinceCode", card.provinceCode}, {"residentialStreet", card.street},
        {"residentialWard", card.ward}, {"residentialWardCode", card.wardCode}, {"sessionId", randomHex(8)},
        {"sex", card.sex}, {"type", chip ? "chip_front" : "old_front"}, {"typeNew", chip ? "chip_front" : "old_front"}});
}

// Keeps the order of uploadIdFront under its own fault name, so a failed back picture never
// reaches step 3-2. The step the lead had before is not looked at here.
Reply Sandbox::uploadIdBack(const httplib::Request &request, const std::string &path, Lead &lead)
{
    if (!uploadedFile(request, "file"))
        return badRequest(path, "a multipart part \"file\" with the picture is required", kNoPicture);
    if (auto forced = forcedFailure("pidBack", path)) return *forced;
    const SpecimenCard &card = specimenCard();
    advance(lead, "3-2");
    return success(path, {{"issueDate", card.issueDate}, {"issueLoc", card.issuer},
                          {"type", m_scenario.idCardKind == "chip" ? "chip_back" : "old_back"}});
}

Reply Sandbox::uploadLiveness(const httplib::Request &request, const std::string &path, Lead &lead)
{
    // Handed to both early returns below, which the two picture uploads call without such data. It
    // has the same two keys as the success reply, with empty texts.
    const ojson empty{{"issueDate", ""}, {"issueLoc", ""}};
    if (!uploadedFile(request, "file"))
        return badRequest(path, "a multipart part \"file\" with the video is required", kNoVideo, empty);
    if (auto forced = forcedFailure("liveness", path, empty)) return *forced;
    advance(lead, "3-3");
    return success(path, {{"issueDate", specimenCard().issueDate}, {"issueLoc", specimenCard().issuer}});
}

} // namespace sandbox
