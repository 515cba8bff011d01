// The wire records on their own: request key order and values, reply defaults for missing and
// null keys, and which wrong types fail a whole reply.
#include <QtTest>

#include "apis/models/response/capture_back_response_model.h"
#include "apis/models/response/capture_front_response_model.h"
#include "apis/models/response/card_info_response_model.h"
#include "apis/models/response/dao_response_model.h"
#include "apis/models/response/finish_response_model.h"
#include "apis/models/response/lead_info_response_model.h"
#include "apis/models/response/lead_info_response_model_41.h"
#include "apis/models/response/province_response_model.h"
#include "apis/models/response/search_special_account_response_model.h"
#include "apis/models/response/select_account_response_model.h"
#include "apis/models/request/step_four_request_models.h"
#include "apis/models/response/step_one_confirm_otp_response_model.h"
#include "apis/models/request/step_one_request_model.h"
#include "apis/models/response/step_one_response_model.h"
#include "apis/models/request/step_two_request_models.h"

using namespace ekyc;

namespace {

// Parses with the JSON library alone, without the checks of wire::parseObject, so a typo in a
// test's literal surfaces as the library's own parse error and not as a DecodeError.
json parsed(const char *text) { return json::parse(text); }

// Shared by the agreement test and the refusal test, so a body added here is checked by both. The
// rows are picked so that keeping the first or the last value shows: for
// {"status":1,"status":"SUCCESS"} a reader keeping the last sees a good text, one keeping the
// first sees a wrong type.
QList<std::pair<const char *, QByteArray>> repliesThatRepeatAKey()
{
    return {
        {"repeated envelope key, then null", R"({"status":"FAIL","status":null})"},
        {"repeated envelope key of another type", R"({"status":1,"status":"SUCCESS"})"},
        {"repeated list key", R"({"data":{"provinceInfos":[{"branchInfos":[{"branchCode":"B"}],"branchInfos":[]}]}})"},
        {"repeated data", R"({"data":{"provinceInfos":[{}]},"data":null})"},
        {"repeated key in a skipped object", R"({"extra":{"a":1,"a":2},"status":"S"})"},
        {"many keys, the last repeated", [] {
             // The loop writes k0 to k39, each with a trailing comma, which the closing k7 then
             // needs. That makes 41 members, with the repeat 33 places after its first use, so
             // comparing only neighbouring keys would miss it.
             QByteArray body = "{";
             for (int i = 0; i < 40; ++i) body += "\"k" + QByteArray::number(i) + "\":0,";
             return body + "\"k7\":1}";
         }()},
    };
}

// The outer object counts as a level too: levels = 128 gives 128 nested lists inside one object,
// 129 levels in all.
QByteArray nestedUnderUnknownKey(int levels)
{
    return "{\"x\":" + QByteArray(levels, '[') + QByteArray(levels, ']') + "}";
}

// Parses into ojson because it keeps the keys in the order of the text; a container that sorts its
// keys would hide the very order the callers compare.
QStringList keysOf(const QByteArray &body)
{
    QStringList keys;
    const ojson object = ojson::parse(body.toStdString());
    for (auto it = object.begin(); it != object.end(); ++it) keys << QString::fromStdString(it.key());
    return keys;
}

} // namespace

// Qt Test runs each private slot as a test of its own. A slot whose name ends in _data fills the
// table for the slot of the same name without the suffix, which then runs once per row, so the two
// names must change together.
class TestWireRecords : public QObject {
    Q_OBJECT
private slots:
    // Compares the exact bytes of the first request, which fixes three things at once: the key
    // order, that fields left unset are sent as "" and not dropped, and that "/" and "&" go out
    // unescaped.
    void stepOneRequestsKeepTheirKeyOrder()
    {
        StepOneRequestModel request;
        request.phone = "0912345678";
        request.pid = "001090001234";
        request.channel = "MOBILE_TKA/ios";
        request.partnerCode = "P&1";
        QCOMPARE(request.toJson(),
                 QByteArray("{\"phone\":\"0912345678\",\"pid\":\"001090001234\",\"channel\":\"MOBILE_TKA/ios\","
                            "\"partnerCode\":\"P&1\",\"referralCode\":\"\",\"campaignId\":\"\",\"adjustAdid\":\"\","
                            "\"adjustNetworkName\":\"\",\"adjustCampaignName\":\"\",\"adjustTrackerName\":\"\","
                            "\"adjustAdgroupName\":\"\",\"adjustCreativeName\":\"\"}"));
        // Only the keys matter here, so the record stays at its defaults. Compared with the first
        // request, sessionToConfirmed and otp come in between channel and partnerCode; the rest
        // keeps the same order.
        StepOneConfirmOTPRequestModel confirm;
        QCOMPARE(keysOf(confirm.toJson()),
                 QStringList({"phone", "pid", "channel", "sessionToConfirmed", "otp", "partnerCode", "referralCode",
                              "campaignId", "adjustAdid", "adjustNetworkName", "adjustCampaignName",
                              "adjustTrackerName", "adjustAdgroupName", "adjustCreativeName"}));
    }

    void stepTwoAndFourRequests()
    {
        // The braces fill the fields by position. Swapping two text fields in the record would
        // still compile, and the comparison of the bytes is what would reveal it.
        SearchSpecialAccountRequestModel search{"3-6", "6868", false};
        QCOMPARE(search.toJson(), QByteArray("{\"range\":\"3-6\",\"suffix\":\"6868\",\"isPhone\":false}"));
        SelectSpecialAccountRequestModel select{"0912345678", true};
        QCOMPARE(select.toJson(), QByteArray("{\"accountNumber\":\"0912345678\",\"isPhone\":true}"));
        StepFourOTPConfirmRequestModel otp{"s1", "123456"};
        QCOMPARE(otp.toJson(), QByteArray("{\"sessionToConfirmed\":\"s1\",\"otp\":\"123456\"}"));

        FourPointOneRequestModel one;
        one.residentialProvince = "Hà Nội";
        const auto oneJson = one.toJson();
        QVERIFY(oneJson.contains("\"residentialProvince\":\"Hà Nội\""));   // UTF-8, not \u escapes
        // The two address blocks are ordered differently: the residential one puts each code right
        // after its name, the current one lists the three names first and then the three codes.
        // Making them alike would fail here.
        QCOMPARE(keysOf(oneJson),
                 QStringList({"gender", "isUSCitizen", "residentialProvince", "residentialProvinceCode",
                              "residentialDistrict", "residentialDistrictCode", "residentialWard",
                              "residentialWardCode", "residentialAddress", "isUseCurAddress", "currentProvince",
                              "currentDistrict", "currentWard", "currentProvinceCode", "currentDistrictCode",
                              "currentWardCode", "currentAddress", "uses"}));

        // Sets two of the three flags and leaves isRegisterCardVirtual alone, to show that an
        // unset flag is written as null and stays distinct from false. cardRegister is still sent,
        // as "".
        FourPointTwoRequestModel two;
        two.isRegisterCard = false;   // no card chosen
        two.isReceiveAtHome = true;
        const auto twoJson = two.toJson();
        QVERIFY(twoJson.contains("\"cardRegister\":\"\""));
        QVERIFY(twoJson.contains("\"isReceiveAtHome\":true,\"isRegisterCard\":false,\"isRegisterCardVirtual\":null"));
        // The first 18 keys happen to be in alphabetical order, but the last six are not:
        // receiveCardBranchAddress follows userNameRegisterOmbra. A JSON object that sorts its
        // keys would therefore fail this comparison.
        QCOMPARE(keysOf(twoJson),
                 QStringList({"answerQuestion", "cardRegister", "daoCode", "email", "emailRegisterOmbra",
                              "isReceiveAtHome", "isRegisterCard", "isRegisterCardVirtual", "receiveAtHomeDetail",
                              "receiveAtHomeDistrict", "receiveAtHomeDistrictCode", "receiveAtHomeProvince",
                              "receiveAtHomeProvinceCode", "receiveAtHomeWards", "receiveAtHomeWardsCode",
                              "receiveCardBranchCode", "secretQuestion", "userNameRegisterOmbra",
                              "receiveCardBranchAddress", "receiveCardBranchProvince",
                              "receiveCardBranchProvinceCode", "receiveCardBranchDistrict",
                              "receiveCardBranchDistrictCode", "receiveCardBranchName"}));
    }

    void stepOneRepliesDefaultsAndRequiredKeys()
    {
        // Only sessionToConfirmed is given inside data, so each other field there shows its
        // default. The dump further down then shows that defaults are written back in full, as ""
        // or false, so a decoded reply does not reveal which keys were missing.
        const auto reply = StepOneResponseModel::fromJson(parsed(
            R"({"status":"SUCCESS","code":"LEAD-01","message":"m","data":{"sessionToConfirmed":"abc"}})"));
        QCOMPARE(reply.data.sessionToConfirmed, QString("abc"));
        // QString() equals any empty QString, so these checks accept a null string as well as an
        // empty one.
        QCOMPARE(reply.data.jwt, QString());
        QCOMPARE(reply.data.lastStep, QString());
        QCOMPARE(reply.data.showData, false);
        QCOMPARE(QString::fromStdString(reply.toJson().dump()),
                 QString(R"({"status":"SUCCESS","code":"LEAD-01","message":"m","data":{"jwt":"","sessionToConfirmed":"abc","phoneInput":"","phoneDB":"","phoneT24":"","lastStep":"","type":"","showData":false}})"));

        // Unlike the registration reply, this one decodes without data, code or message. It does
        // need path, which is why the literal carries one; the row "confirmation without path"
        // covers the other side.
        const auto confirm = StepOneConfirmOTPResponseModel::fromJson(parsed(R"({"status":"SUCCESS","path":"/p"})"));
        QCOMPARE(confirm.data.id, 0);
        QCOMPARE(confirm.data.jwt, QString());
        QCOMPARE(confirm.requestId, QString());
    }

    // The record column names the decoder that malformedRepliesFail picks, so a new name here
    // needs a branch there. Keep the rest of a body acceptable when adding a row: the test sees
    // only that decoding failed, not which key caused it.
    void malformedRepliesFail_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("registration without data") << "stepOne" << QByteArray(R"({"status":"SUCCESS","code":"LEAD-01","message":"m"})");
        QTest::newRow("registration with null data") << "stepOne" << QByteArray(R"({"status":"SUCCESS","code":"LEAD-01","message":"m","data":null})");
        // Carries an empty data object so that the missing message is the fault, since missing
        // data would already fail this record.
        QTest::newRow("registration without message") << "stepOne" << QByteArray(R"({"status":"SUCCESS","code":"LEAD-01","data":{}})");
        QTest::newRow("number for jwt") << "stepOne" << QByteArray(R"({"status":"S","code":"c","message":"m","data":{"jwt":5}})");
        QTest::newRow("confirmation without path") << "confirm" << QByteArray(R"({"status":"SUCCESS","data":{}})");
        // Text is not converted to a number: "7" fails where a missing id reads 0.
        QTest::newRow("text for id") << "confirm" << QByteArray(R"({"path":"","data":{"id":"7"}})");
        QTest::newRow("search without requestId") << "search" << QByteArray(R"({"status":"S","code":"c","message":"m","path":"p"})");
        QTest::newRow("search list of texts") << "search" << QByteArray(R"({"status":"S","code":"c","message":"m","path":"p","requestId":"r","data":{"vip5":["1"]}})");
        QTest::newRow("number for code") << "base" << QByteArray(R"({"status":"S","code":5})");
        QTest::newRow("text for a bool") << "lead42" << QByteArray(R"({"data":{"isRegisterCard":"true"}})");
        QTest::newRow("integer id of 4.1 as text") << "lead41" << QByteArray(R"({"data":{"id":"12"}})");
        QTest::newRow("data is a list") << "finish" << QByteArray(R"({"data":[]})");
        QTest::newRow("province entry not an object") << "province" << QByteArray(R"({"data":{"provinceInfos":["Hà Nội"]}})");
        // A wrong type in descriptionNew fails the whole reply, whereas a wrong title only cuts
        // its own card entry short, as cardEntryStopsReadingAtAWrongType shows.
        QTest::newRow("descriptionNew of wrong type") << "cards" << QByteArray(R"({"data":{"cards":[{"descriptionNew":"x"}]}})");
        // The code inside data is a number, unlike the text code of the envelope:
        // idPhotoRepliesKeepWhatTheReviewShows decodes a 0 in this place.
        QTest::newRow("front code as text") << "front" << QByteArray(R"({"status":"SUCCESS","data":{"code":"0"}})");
        // sex is not among the fields that toJson writes back, yet its type still counts: a number
        // here fails the reply.
        QTest::newRow("front sex as a number") << "front" << QByteArray(R"({"status":"SUCCESS","data":{"sex":1}})");
        QTest::newRow("front data is a list") << "front" << QByteArray(R"({"status":"SUCCESS","data":[]})");
        QTest::newRow("back issue date as a number") << "back" << QByteArray(R"({"status":"SUCCESS","data":{"issueDate":20250101}})");
        QTest::newRow("not an object") << "base" << QByteArray("[1,2]");
        QTest::newRow("not JSON") << "base" << QByteArray("<html>");
    }
    void malformedRepliesFail()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, body);
        // Parsing happens inside the lambda so that a body that is no JSON object counts as a
        // failed decode too. A record name that matches no branch throws nothing after the parse,
        // so a misspelt name on a well-formed body fails its row and does not pass unnoticed.
        auto decode = [&] {
            const json object = wire::parseObject(body);
            if (record == "stepOne") StepOneResponseModel::fromJson(object);
            else if (record == "confirm") StepOneConfirmOTPResponseModel::fromJson(object);
            else if (record == "search") SearchSpecialAccountResponseModel::fromJson(object);
            else if (record == "base") BaseResponseModel::fromJson(object);
            else if (record == "lead42") LeadInfoResponseModel::fromJson(object);
            else if (record == "lead41") LeadInfoResponseModel41::fromJson(object);
            else if (record == "finish") FinishResponseModel::fromJson(object);
            else if (record == "province") ProvinceResponseModel::fromJson(object);
            else if (record == "cards") CardInfoResponseModel::fromJson(object);
            else if (record == "front") CaptureFrontResponseModel::fromJson(object);
            else if (record == "back") CaptureBackResponseModel::fromJson(object);
        };
        // Accepts only DecodeError or a type derived from it. An exception of the JSON library
        // that reached this point untranslated would fail the row.
        QVERIFY_THROWS_EXCEPTION(DecodeError, decode());
    }

    void idPhotoRepliesKeepWhatTheReviewShows()
    {
        // The data holds more than the record writes back: code, croppedImage, sex and typeNew are
        // accepted on input, the null image included, but do not appear in the dump compared
        // below.
        const auto front = CaptureFrontResponseModel::fromJson(parsed(
            R"({"status":"SUCCESS","code":"","message":"ok","path":"p","requestId":"r",
                "data":{"pid":"001090012345","name":"NGUYỄN VĂN AN","dob":"01/01/1990","address":"Hà Nội","code":0,
                        "croppedImage":null,"doe":"01/01/2040","message":"m","sex":"Nam","typeNew":"chip_front"}})"));
        QCOMPARE(front.data.pid, QString("001090012345"));
        QCOMPARE(front.data.name, QString("NGUYỄN VĂN AN"));
        QCOMPARE(front.data.doe, QString("01/01/2040"));
        QCOMPARE(QString::fromStdString(front.toJson().dump()),
                 QString(R"({"status":"SUCCESS","code":"","message":"ok","path":"p","requestId":"r","data":{"pid":"001090012345",)"
                         R"("name":"NGUYỄN VĂN AN","dob":"01/01/1990","address":"Hà Nội","doe":"01/01/2040","message":"m"}})"));
        // without data (or with null) every field reads ""
        const auto bare = CaptureFrontResponseModel::fromJson(parsed(R"({"status":"FAIL","data":null})"));
        QCOMPARE(bare.data.name, QString());
        // Here data is missing altogether. The dump still holds a data object with its three keys
        // set to "", not null and not left out.
        const auto back = CaptureBackResponseModel::fromJson(parsed(R"({"status":"SUCCESS"})"));
        QCOMPARE(back.data.type, QString());
        QCOMPARE(QString::fromStdString(back.toJson().dump()),
                 QString(R"({"status":"SUCCESS","code":"","message":"","path":"","requestId":"","data":{"issueDate":"","issueLoc":"","type":""}})"));
    }

    void searchReplyReadsEveryGroupAndDefaultsTheMissing()
    {
        // The fee amounts are texts while vatAmount is a number. Of the groups only vip5 has
        // entries; vip15 is null and the others are missing, and both cases must give an empty
        // list.
        const auto reply = SearchSpecialAccountResponseModel::fromJson(parsed(
            R"({"status":"SUCCESS","code":"","message":"","path":"","requestId":"",
                "data":{"vip5":[{"account":"86868","onlineFeeAmount":"10000000","offlineFeeAmount":"20000000",
                                 "feeCurrency":"VND","vatAmount":1000000.5,"vipCode":"VIP5"}],"vip15":null}})"));
        QCOMPARE(reply.data.vip5.size(), 1);
        // group(5) must return the same list as the field vip5. The loop below then asks for 3 to
        // 15, so a number mapped to the wrong field, for example group(6) returning vip5, would
        // show up as a list that is not empty.
        QCOMPARE(reply.data.group(5).first().account, QString("86868"));
        QCOMPARE(reply.data.vip5.first().vatAmount, 1000000.5);
        for (int n = 3; n <= 15; ++n)
            if (n != 5) QVERIFY(reply.data.group(n).isEmpty());
        const auto noVat = SearchSpecialAccountResponseModel::DataItem::fromJson(parsed(R"({"account":"1"})"));
        QCOMPARE(noVat.vatAmount, 0.0);
    }

    void leadsDifferInTheirDefaults()
    {
        // isUseCurAddress is missing from both replies and reads true in the 4.1 record but false
        // in the other, so the two records cannot share one set of defaults.
        const auto lead41 = LeadInfoResponseModel41::fromJson(parsed(R"({"data":{"gender":"1"}})"));
        QCOMPARE(lead41.data.isUseCurAddress, true);
        QCOMPARE(lead41.data.gender, QString("1"));
        // A null counts as missing, so isReceiveAtHome falls back to its default, which is true.
        // The two card flags have no default and stay nullopt, which keeps "not answered" apart
        // from false.
        const auto lead42 = LeadInfoResponseModel::fromJson(parsed(R"({"data":{"isReceiveAtHome":null}})"));
        QCOMPARE(lead42.data.isUseCurAddress, false);
        QCOMPARE(lead42.data.isReceiveAtHome, std::optional<bool>(true));
        QCOMPARE(lead42.data.isRegisterCard, std::nullopt);
        QCOMPARE(lead42.data.isRegisterCardVirtual, std::nullopt);
        QCOMPARE(lead42.data.secretQuestion, QString("SQM"));
        // Values that are present win over the defaults: an explicit false stays false and does
        // not become nullopt, and "SQS" replaces "SQM". The id is a text in this record, while the
        // 4.1 record refuses a text there.
        const auto set = LeadInfoResponseModel::fromJson(parsed(R"({"data":{"isRegisterCard":false,"id":"L1","secretQuestion":"SQS"}})"));
        QCOMPARE(set.data.isRegisterCard, std::optional<bool>(false));
        QCOMPARE(set.data.secretQuestion, QString("SQS"));
        // Without any data the 4.1 reply still decodes, and the envelope fields are read as usual.
        const auto noId = LeadInfoResponseModel41::fromJson(parsed(R"({"status":"SUCCESS"})"));
        QCOMPARE(noId.status, QString("SUCCESS"));
        QCOMPARE(noId.path, QString());
    }

    void cardEntryStopsReadingAtAWrongType()
    {
        // The first card has a number for title. What is read before title is kept (descriptionNew
        // and cardType), what comes after it stays empty (urlImg and description), although both
        // of those are valid in the body. The order of the reads in the decoder thus decides which
        // fields survive, so moving them changes the result.
        const auto reply = CardInfoResponseModel::fromJson(parsed(R"({"data":{"cards":[
            {"descriptionNew":[{"content":["a","b"],"title":"Ưu đãi"}],"cardType":"VISA","title":5,
             "urlImg":"visa.png","description":["x"]},
            {"cardType":"NAPAS","title":"Thẻ","urlImg":"napas.png","description":["y", 2]}]}})"));
        // The damaged entry stays in the list with its gaps, and the entry after it is read in
        // full.
        QCOMPARE(reply.data.lstCard.size(), 2);
        const auto &broken = reply.data.lstCard.at(0);
        QCOMPARE(broken.descriptionNew.size(), 1);
        QCOMPARE(broken.descriptionNew.first().content, QStringList({"a", "b"}));
        QCOMPARE(broken.cardType, QString("VISA"));
        QCOMPARE(broken.title, QString());
        QCOMPARE(broken.urlImg, QString());
        QVERIFY(broken.description.isEmpty());
        QCOMPARE(reply.data.lstCard.at(1).title, QString("Thẻ"));
        QCOMPARE(reply.data.lstCard.at(1).description.size(), 2);   // a list of any values
    }

    void catalogueDefaults()
    {
        // Missing data and data without provinceInfos both give an empty list and no failure.
        QVERIFY(ProvinceResponseModel::fromJson(parsed(R"({"status":"SUCCESS"})")).data.provinceInfos.isEmpty());
        QVERIFY(ProvinceResponseModel::fromJson(parsed(R"({"data":{}})")).data.provinceInfos.isEmpty());
        // Leaves out a key at several levels: the province has no branchInfos, the district no
        // code, the ward no wardId. Each gap reads as an empty list or "" without disturbing what
        // lies around it.
        const auto one = ProvinceResponseModel::fromJson(parsed(R"({"data":{"provinceInfos":[
            {"provinceName":"Đà Nẵng","provinceCode":"48","districtsInfos":[{"districtName":"Quận Hải Châu",
             "wardsInfos":[{"wardName":"Phường Hải Châu I","wardCode":"20239"}]}]}]}})"));
        const auto &province = one.data.provinceInfos.first();
        QVERIFY(province.branchInfos.isEmpty());
        QCOMPARE(province.districtsInfos.first().wardsInfos.first().wardName, QString("Phường Hải Châu I"));
        QCOMPARE(province.districtsInfos.first().wardsInfos.first().wardId, QString());
    }

    // fromBody reads the bytes without a JSON tree; it must agree with fromJson on every body
    void streamingReadersAgreeWithTheTree_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Fills the text fields at every level, with one branch under the district and an empty
        // branch list under the province, so a reader that mixes up the two levels gives a
        // different dump.
        QTest::newRow("full") << QByteArray("{\"status\":\"SUCCESS\",\"code\":\"C\",\"message\":\"Thành công\",\"path\":\"/p\",\"requestId\":\"r\",\"data\":{\"provinceInfos\":[{\"provinceName\":\"Hà Nội\",\"provinceCode\":\"01\",\"provinceType\":\"T\",\"districtsInfos\":[{\"districtName\":\"Quận Ba Đình\",\"districtCode\":\"001\",\"districtType\":\"Quận\",\"wardsInfos\":[{\"wardName\":\"Phường Phúc Xá\",\"wardCode\":\"00001\",\"wardType\":\"Phường\",\"wardId\":\"1\"}],\"branchInfos\":[{\"branchName\":\"B\",\"branchCode\":\"VN1\",\"branchType\":\"CN\",\"branchAddress\":\"25 Liễu Giai\"}]}],\"branchInfos\":[]}]}}");
        QTest::newRow("empty object") << QByteArray("{}");
        QTest::newRow("nulls everywhere") << QByteArray("{\"status\":null,\"data\":{\"provinceInfos\":[{\"provinceName\":null,\"districtsInfos\":null,\"branchInfos\":null}]}}");
        // Known names turn up in places where they mean nothing: provinceInfos is 5 under extra,
        // and provinceName is 1 inside the entry's own extra. A streaming reader has to skip an
        // unknown value as a whole; matching names at any depth would report a wrong type here.
        // status comes last to show that reading resumes after the skips.
        QTest::newRow("unknown keys with nesting") << QByteArray("{\"extra\":{\"provinceInfos\":5,\"a\":[1,{\"b\":[]}]},\"data\":{\"x\":[[]],\"provinceInfos\":[{\"extra\":{\"provinceName\":1},\"provinceName\":\"A\"}]},\"status\":\"S\"}");
        QTest::newRow("number for status") << QByteArray("{\"status\":1}");
        QTest::newRow("object for message") << QByteArray("{\"message\":{}}");
        QTest::newRow("list for data") << QByteArray("{\"data\":[]}");
        QTest::newRow("text for data") << QByteArray("{\"data\":\"x\"}");
        QTest::newRow("object for provinceInfos") << QByteArray("{\"data\":{\"provinceInfos\":{}}}");
        QTest::newRow("text entry") << QByteArray("{\"data\":{\"provinceInfos\":[\"x\"]}}");
        QTest::newRow("null entry") << QByteArray("{\"data\":{\"provinceInfos\":[null]}}");
        QTest::newRow("number for a ward name") << QByteArray("{\"data\":{\"provinceInfos\":[{\"districtsInfos\":[{\"wardsInfos\":[{\"wardName\":7}]}]}]}}");
        QTest::newRow("bool for a branch code") << QByteArray("{\"data\":{\"provinceInfos\":[{\"branchInfos\":[{\"branchCode\":true}]}]}}");
        QTest::newRow("list for a district name") << QByteArray("{\"data\":{\"provinceInfos\":[{\"districtsInfos\":[{\"districtName\":[]}]}]}}");
        QTest::newRow("not an object") << QByteArray("[{}]");
        QTest::newRow("a bare text") << QByteArray("\"x\"");
        QTest::newRow("not JSON") << QByteArray("<html>");
        // A streaming reader that stopped at the closing brace would accept this body, so it must
        // also check that nothing follows.
        QTest::newRow("trailing garbage") << QByteArray("{} x");
        QTest::newRow("cut short") << QByteArray("{\"data\":{\"provinceInfos\":[");
        // found by fuzzing: the streaming readers had kept the first of a repeated key (or both
        // lists), the tree the last; and had read nesting the tree refuses
        for (const auto &[name, body] : repliesThatRepeatAKey()) QTest::newRow(name) << body;
        // One row on each side of 128 levels, so that both readers must draw the line at the same
        // depth. The value sits under an unknown key, so the depth has to be counted while
        // skipping as well.
        QTest::newRow("129 levels under an unknown key") << nestedUnderUnknownKey(128);
        QTest::newRow("128 levels under an unknown key") << nestedUnderUnknownKey(127);
    }
    // The tree reader is the yardstick: both ways are reduced to a string, either the dump of the
    // decoded record or the word DecodeError, and compared. The rows do not say whether a body
    // should be accepted, only that both ways agree. A field that toJson leaves out would not be
    // compared.
    void streamingReadersAgreeWithTheTree()
    {
        QFETCH(QByteArray, body);
        // The return type is spelled out because the two returns differ, a std::string and a
        // literal. The dump of a record is a JSON object and starts with a brace, so it cannot be
        // mistaken for the word DecodeError. Any other exception leaves the lambda and fails the
        // row.
        auto viaTree = [&](auto decode) -> std::string {
            try {
                return decode(wire::parseObject(body)).toJson().dump();
            } catch (const DecodeError &) {
                return "DecodeError";
            }
        };
        auto viaStream = [&](auto decode) -> std::string {
            try {
                return decode(body).toJson().dump();
            } catch (const DecodeError &) {
                return "DecodeError";
            }
        };
        // Each record is compared only with itself. The two records may judge one body
        // differently, for instance when the wrong type lies deep inside the province list.
        QCOMPARE(viaStream([](const QByteArray &b) { return ProvinceResponseModel::fromBody(b); }),
                 viaTree([](const json &j) { return ProvinceResponseModel::fromJson(j); }));
        QCOMPARE(viaStream([](const QByteArray &b) { return BaseResponseModel::fromBody(b); }),
                 viaTree([](const json &j) { return BaseResponseModel::fromJson(j); }));
    }

    // Which of two values of one key counts is not defined by JSON; the readers would pick
    // differently, so every reader refuses such a reply.
    void repliesThatRepeatAKeyAreRefused()
    {
        // Even BaseResponseModel::fromBody must refuse a repeat deep under data.provinceInfos or
        // inside an unknown object, so looking for repeats only among the envelope keys is not
        // enough.
        for (const auto &[name, body] : repliesThatRepeatAKey()) {
            QVERIFY_THROWS_EXCEPTION(DecodeError, wire::parseObject(body));
            QVERIFY_THROWS_EXCEPTION(DecodeError, BaseResponseModel::fromBody(body));
            QVERIFY_THROWS_EXCEPTION(DecodeError, ProvinceResponseModel::fromBody(body));
        }
        // the same key in different objects is no repeat
        const QByteArray distinct(R"({"status":"S","data":{"status":"x","provinceInfos":[{"provinceName":"A"},{"provinceName":"B"}]}})");
        // status occurs in the envelope and in data, and provinceName in two neighbouring entries,
        // so seen keys must be tracked per object. The base reader must also return the outer "S"
        // and not the "x" inside data.
        QCOMPARE(ProvinceResponseModel::fromBody(distinct).data.provinceInfos.size(), 2);
        QCOMPARE(BaseResponseModel::fromBody(distinct).status, QString("S"));
        QCOMPARE(wire::parseObject(distinct).size(), std::size_t(2));
    }

    void referrerWithoutName()
    {
        // A reply that carries an id but no name reads as an empty name, whereas an id of the
        // wrong type fails the whole reply.
        QCOMPARE(DAOResponseModel::fromJson(parsed(R"({"status":"FAIL","data":{"id":3}})")).data.name, QString());
        QVERIFY_THROWS_EXCEPTION(DecodeError, DAOResponseModel::fromJson(parsed(R"({"data":{"id":"3"}})")));
    }

    void finishReplyNestsItsDataAsAString()
    {
        // path is left out of the reply and must come back as "". toJsonString writes data as a
        // text that itself holds JSON, hence the doubled escapes in the expected strings below.
        const auto reply = FinishResponseModel::fromJson(parsed(
            R"({"status":"SUCCESS","code":"00","message":"ok","requestId":"r","data":{"accountNumber":"123","fullName":"Lê Văn A"}})"));
        QCOMPARE(reply.path, QString());
        const QString text = reply.toJsonString();
        QVERIFY(text.startsWith(QStringLiteral("{\"status\":\"SUCCESS\",\"code\":\"00\",\"message\":\"ok\",\"path\":\"\","
                                               "\"requestId\":\"r\",\"data\":\"{\\\"code\\\":\\\"\\\"")));
        QVERIFY(text.contains(QStringLiteral("\\\"accountNumber\\\":\\\"123\\\"")));
        // Unpacks the two layers one after the other: the first parse yields data as a string, the
        // second parses that string. The inner one uses ojson because the first and last key are
        // checked; sorted keys would not start with code.
        const auto outer = json::parse(text.toStdString());
        QVERIFY(outer["data"].is_string());
        const auto inner = ojson::parse(outer["data"].get<std::string>());
        // The input has two keys in data, but all 21 are written, starting with code, so fields
        // that were not received are sent along with their defaults.
        QCOMPARE(int(inner.size()), 21);
        QCOMPARE(QString::fromStdString(inner.begin().key()), QString("code"));
        QCOMPARE(QString::fromStdString(inner["fullName"].get<std::string>()), QString("Lê Văn A"));
        QCOMPARE(QString::fromStdString((--inner.end()).key()), QString("addressReceiveCard"));
    }
};

// Supplies a main that runs the tests with a QCoreApplication, so no display is needed. The moc
// include after it is required because a class with Q_OBJECT is defined in this .cpp and not in a
// header.
QTEST_GUILESS_MAIN(TestWireRecords)
#include "test_wire_records.moc"
