// What the screens of steps three and four, the final OTP and the partner capture mode receive
// from the sandbox under each scenario, spoken to over real TLS by a plain client: replies read
// from the specimen ID card, leads consistent with it, cards, referrers, the final reply, the
// partner service, the generic faults on an upload path and the request record.
#include <QtTest>

#include <QCryptographicHash>
#include <QJsonArray>

#include "sandbox_client.h"

using ekyc::test::Answer;
using ekyc::test::FilePart;
using ekyc::test::SandboxClient;
using ekyc::test::SandboxProcess;

namespace {

// Serves both as the number signed up in init() and as an account number in the final reply test,
// where equality with it decides isPhone.
const QString kPhone = "0912345678";
const QString kCardPid = "001090012345";   // the number printed on the specimen card
// Has no leading slash. The path echoed in a reply does have one, so comparisons with it put "/"
// in front.
const QString kPrivate = "user-api/lead-auth/private/api/";
// Kept with its Vietnamese marks because replies and the contract page must return it that way.
// Only nameInCard is expected without them.
const QString kName = "NGUYỄN VĂN AN";
// The text expected when an ID photo is refused with a code that has no text of its own.
const QString kGeneral = "Không đọc được thông tin trên giấy tờ, vui lòng chụp lại";

// The fields are the part name, the file name, the content type and the bytes. The bytes are 2048
// letters j and not a real picture, so the card data in the replies cannot come from the image.
const FilePart kPhoto{"file", "front.jpeg", "file/jpeg", QByteArray(2048, 'j')};
const FilePart kVideo{"file", "liveness.mp4", "file/video/mp4", QByteArray(4096, 'v')};

// Gives nested literals the type QJsonObject, which the << of a data row needs. The parentheses of
// the call also keep the commas inside the braces from splitting a macro argument in QCOMPARE or
// QVERIFY.
QJsonObject object(std::initializer_list<QPair<QString, QJsonValue>> pairs) { return QJsonObject(pairs); }

// Every key of expected holds its value in actual.
bool holds(const QJsonObject &actual, const QJsonObject &expected)
{
    // Walks expected only, so extra keys in actual are accepted and an empty expected always
    // passes. A key missing from actual reads as undefined, which equals neither null nor "", so
    // expecting "" also proves that the key is there.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        if (actual.value(it.key()) != it.value()) {
            // QVERIFY(holds(...)) can only report that the expression was false, so the key and
            // both values are printed here.
            qWarning() << it.key() << "is" << actual.value(it.key()) << "not" << it.value();
            return false;
        }
    return true;
}

// A step 4.1 submission. Only the three place names vary; the codes stay 01, 001 and 00001, so a
// test that needs another place must change the codes in the finished JSON. The current address is
// left blank, which goes with isUseCurAddress being true.
QByteArray fourPointOne(const QString &province, const QString &district, const QString &ward)
{
    return QJsonDocument(object({{"gender", "0"}, {"isUSCitizen", false}, {"residentialProvince", province},
                                 {"residentialProvinceCode", "01"}, {"residentialDistrict", district},
                                 {"residentialDistrictCode", "001"}, {"residentialWard", ward},
                                 {"residentialWardCode", "00001"}, {"residentialAddress", "12 Phúc Xá"},
                                 {"isUseCurAddress", true}, {"currentProvince", ""}, {"currentDistrict", ""},
                                 {"currentWard", ""}, {"currentProvinceCode", ""}, {"currentDistrictCode", ""},
                                 {"currentWardCode", ""}, {"currentAddress", ""}, {"uses", "SALARY"}}))
        .toJson(QJsonDocument::Compact);
}

// A step 4.2 submission: card (or none), where it is received, the branch.
QByteArray fourPointTwo(const QString &card, bool atHome)
{
    // An empty card type means that no card is wanted, and atHome then has no effect, since each
    // home field below needs both conditions.
    const bool withCard = !card.isEmpty();
    // The home address is filled only for a card delivered home, and its codes 999 and 99901 are
    // those of the specimen card's place. The branch fields are sent in all cases, even without a
    // card, which is why the final reply is expected to name a branch in each row.
    return QJsonDocument(object({
                             {"answerQuestion", withCard ? "Lan" : ""}, {"cardRegister", card}, {"daoCode", ""},
                             {"email", ""}, {"emailRegisterOmbra", "an.nguyen@example.com"},
                             {"isReceiveAtHome", withCard && atHome}, {"isRegisterCard", withCard},
                             {"isRegisterCardVirtual", false},
                             {"receiveAtHomeDetail", withCard && atHome ? "Số 1 Đường Ví Dụ" : ""},
                             {"receiveAtHomeDistrict", withCard && atHome ? "Quận Minh Họa" : ""},
                             {"receiveAtHomeDistrictCode", withCard && atHome ? "999" : ""},
                             {"receiveAtHomeProvince", withCard && atHome ? "Hà Nội" : ""},
                             {"receiveAtHomeProvinceCode", withCard && atHome ? "01" : ""},
                             {"receiveAtHomeWards", withCard && atHome ? "Phường Mẫu" : ""},
                             {"receiveAtHomeWardsCode", withCard && atHome ? "99901" : ""},
                             {"receiveCardBranchCode", "VN1001"}, {"secretQuestion", "SQM"},
                             {"userNameRegisterOmbra", "an.nguyen"},
                             {"receiveCardBranchAddress", "25 Liễu Giai, Phường Liễu Giai, Quận Ba Đình, Hà Nội"},
                             {"receiveCardBranchProvince", "Hà Nội"}, {"receiveCardBranchProvinceCode", "01"},
                             {"receiveCardBranchDistrict", "Quận Ba Đình"}, {"receiveCardBranchDistrictCode", "001"},
                             {"receiveCardBranchName", "Tavrin Ba Đình"}}))
        .toJson(QJsonDocument::Compact);
}

} // namespace

// Runs all tests against one sandbox process. initTestCase() starts it once, and init() then
// resets it and signs up a fresh customer before each data row, so no row depends on what another
// left behind. Tests set a scenario or fault, call the service through the small wrappers below,
// and check both the reply and what the sandbox's admin side recorded. The client is declared
// after the sandbox it is built from, so it is destroyed first.
class TestSandboxSteps : public QObject {
    Q_OBJECT
    SandboxProcess sandbox;
    // A pointer because the client can only be built once the sandbox has been started in
    // initTestCase().
    std::unique_ptr<SandboxClient> client;
    // The bearer token of the current row's customer, replaced by init() before each row.
    QString token;

    // op is relative to kPrivate, for example "pid/front". Tests that need other headers or a
    // limit on the waiting time call client->upload() directly.
    Answer upload(const QString &op, const FilePart &file) { return client->upload(kPrivate + op, file, SandboxClient::bearer(token)); }
    // op may carry a query, as in "daoInfo?daoNumber=DAO001", and its values must already be
    // percent-encoded.
    Answer get(const QString &op) { return client->get(kPrivate + op, token); }
    // The default empty body is what the final OTP request sends.
    Answer post(const QString &op, const QByteArray &body = {}) { return client->post(kPrivate + op, body, token); }
    // Rows without changes send nothing and so run on the state that reset() left in init().
    void scenario(const QJsonObject &changes)
    {
        if (!changes.isEmpty()) sandbox.scenario(changes);
    }

private slots:
    // Qt Test calls this once before all tests. The process must be running before the client is
    // made from it.
    void initTestCase()
    {
        // The OTP is fixed at start. The final reply test still asks the sandbox for the last OTP
        // and does not repeat the digits.
        QVERIFY(sandbox.start({"--otp", "482913"}));
        client = std::make_unique<SandboxClient>(sandbox);
    }
    // Qt Test calls this before each data row, after the _data function has built the rows. The
    // reset has to come before the sign-up, or it could undo it. Tests take the first entry of
    // /leads to be the lead created here. When the check on the token fails, Qt Test does not run
    // the row.
    void init()
    {
        sandbox.reset();
        token = client->signUp(kPhone, kCardPid);
        QVERIFY(!token.isEmpty());
    }

    // changes is the scenario to set first, and data is the part of the reply's data that must
    // match. Refusal rows give an empty data object, which holds() accepts whatever the reply
    // contains.
    void idPhotoReplies_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QJsonObject>("data");
        QTest::newRow("front reads the specimen card")
            << "front" << QJsonObject() << "SUCCESS" << "SUCCESS" << "Thành công"
            << object({{"pid", kCardPid}, {"name", kName}, {"dob", "01/01/1990"}, {"doe", "01/01/2040"},
                       {"address", "Số 1 Đường Ví Dụ, Phường Mẫu, Hà Nội"}, {"home", "Phường Mẫu, Quận Minh Họa, Hà Nội"},
                       {"sex", "Nam"}, {"residentialWardCode", "99901"}, {"code", 0}, {"type", "chip_front"}});
        QTest::newRow("back reads the specimen card")
            << "back" << QJsonObject() << "SUCCESS" << "SUCCESS" << "Thành công"
            << object({{"issueDate", "01/01/2025"},
                       {"issueLoc", "CỤC TRƯỞNG CỤC CẢNH SÁT QUẢN LÝ HÀNH CHÍNH VỀ TRẬT TỰ XÃ HỘI"}, {"type", "chip_back"}});
        // An old card is checked only for what sets it apart: doe must be present but empty, and
        // type changes from chip_front to old_front.
        QTest::newRow("old card: the front has no expiry")
            << "front" << object({{"idCardKind", "old"}}) << "SUCCESS" << "SUCCESS" << "Thành công"
            << object({{"doe", ""}, {"type", "old_front"}});
        QTest::newRow("old card: the back is old_back")
            << "back" << object({{"idCardKind", "old"}}) << "SUCCESS" << "SUCCESS" << "Thành công"
            << object({{"type", "old_back"}});
        // OCR-02 has one text per side: "mặt trước" for the front here and "mặt sau" for the back
        // in the next row.
        QTest::newRow("front: wrong side")
            << "front" << object({{"codes", object({{"pidFront", "OCR-02"}})}}) << "FAIL" << "OCR-02"
            << "Ảnh chụp không phải mặt trước CMND/CCCD, vui lòng chụp lại" << QJsonObject();
        QTest::newRow("back: wrong side has the back's text")
            << "back" << object({{"codes", object({{"pidBack", "OCR-02"}})}}) << "FAIL" << "OCR-02"
            << "Ảnh chụp không phải mặt sau CMND/CCCD, vui lòng chụp lại" << QJsonObject();
        QTest::newRow("front: card number not the registered one")
            << "front" << object({{"codes", object({{"pidFront", "OCR-04"}})}}) << "FAIL" << "OCR-04"
            << "Số giấy tờ trên ảnh không khớp với số đã đăng ký" << QJsonObject();
        // failStatus sets the spelling of the status word, so the reply says "fail" where other
        // refusals say "FAIL". The code and the message are not affected.
        QTest::newRow("back: refusal in lower case")
            << "back" << object({{"codes", object({{"pidBack", "OCR-05"}})}, {"failStatus", "fail"}}) << "fail"
            << "OCR-05" << "Mặt sau không khớp với mặt trước đã chụp" << QJsonObject();
        // An unknown code is passed on unchanged; only its message falls back to the general text.
        QTest::newRow("a code the service has no text for") << "front" << object({{"codes", object({{"pidFront", "OCR-77"}})}})
                                                              << "FAIL" << "OCR-77" << kGeneral << QJsonObject();
        // Codes are set per operation, so a refusal meant for pidFront must not reach a back
        // upload.
        QTest::newRow("a front code leaves the back alone")
            << "back" << object({{"codes", object({{"pidFront", "OCR-02"}})}}) << "SUCCESS" << "SUCCESS" << "Thành công"
            << object({{"type", "chip_back"}});
    }
    void idPhotoReplies()
    {
        QFETCH(QString, side);
        QFETCH(QJsonObject, changes);
        QFETCH(QString, status);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QJsonObject, data);
        scenario(changes);
        const Answer answer = upload("pid/" + side, kPhoto);
        // A refusal chosen by the scenario still arrives with HTTP 200, and only the status field
        // in the body tells it from a success.
        QCOMPARE(answer.status, 200);
        const QJsonObject reply = answer.json();
        // Counting the keys catches one added to or dropped from the outer object, which the
        // checks of single fields below could miss.
        QCOMPARE(QStringList(reply.keys()).size(), 6);
        QCOMPARE(reply["status"].toString(), status);
        QCOMPARE(reply["code"].toString(), code);
        QCOMPARE(reply["message"].toString(), message);
        // The service echoes the request path with its leading slash, for example
        // "/user-api/lead-auth/private/api/pid/front".
        QCOMPARE(reply["path"].toString(), "/" + kPrivate + "pid/" + side);
        QVERIFY(holds(answer.data(), data));
    }

    // A file can be absent in two ways: the part has the right name but no bytes, or it has bytes
    // under a name the service does not read. Both must give the same refusal.
    void uploadsWithoutAFile_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("part");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString noPicture = "Không nhận được ảnh giấy tờ, vui lòng chụp lại";
        QTest::newRow("front, empty file") << "pid/front" << QByteArray("file") << QByteArray() << noPicture;
        QTest::newRow("back, part not named file") << "pid/back" << QByteArray("image") << QByteArray("x") << noPicture;
        QTest::newRow("video, empty file") << "pid/liveness" << QByteArray("file") << QByteArray()
                                          << "Không nhận được video, vui lòng quay lại";
        QTest::newRow("video, part not named file") << "pid/liveness" << QByteArray("video") << QByteArray("x")
                                                   << "Không nhận được video, vui lòng quay lại";
    }
    void uploadsWithoutAFile()
    {
        QFETCH(QString, op);
        QFETCH(QByteArray, part);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // File name and content type are the same in all rows, for the video too, so only the
        // part's name and size can cause the refusal.
        const Answer answer = upload(op, {part, "x.jpeg", "file/jpeg", bytes});
        // A missing file is an HTTP error, unlike the refusals set through a scenario, which come
        // with 200.
        QCOMPARE(answer.status, 400);
        QCOMPARE(answer.json()["status"].toString(), QString("FAIL"));
        QCOMPARE(answer.json()["code"].toString(), QString("BAD_REQUEST"));
        QCOMPARE(answer.json()["message"].toString(), message);
        // The liveness reply keeps both issue fields as empty strings even here. QCOMPARE is used
        // instead of holds() so that an extra field would fail as well.
        if (op == "pid/liveness") QCOMPARE(answer.data(), object({{"issueDate", ""}, {"issueLoc", ""}}));
        // "1" is the step a lead has after sign-up, so this shows that the rejected upload did not
        // move it on.
        QCOMPARE(sandbox.admin("GET", "/leads").toArray().first().toObject()["lastStep"].toString(), QString("1"));
    }

    // An empty code stands for the default scenario. The refusals expect the issue fields to be
    // present and empty, not left out.
    void livenessReplies_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QJsonObject>("data");
        QTest::newRow("accepted") << "" << "SUCCESS" << "Thành công" << object({{"issueDate", "01/01/2025"}});
        QTest::newRow("no live face") << "LIVE-01" << "FAIL" << "Không nhận diện được khuôn mặt, vui lòng thử lại"
                                      << object({{"issueDate", ""}, {"issueLoc", ""}});
        QTest::newRow("face not the card's") << "LIVE-02" << "FAIL" << "Khuôn mặt không khớp với ảnh trên giấy tờ tùy thân"
                                             << object({{"issueDate", ""}});
        // A liveness code without a text gives an empty message, whereas an ID photo falls back to
        // the general text. The screen has to cope with both.
        QTest::newRow("refused without a text") << "LIVE-04" << "FAIL" << "" << object({{"issueLoc", ""}});
    }
    void livenessReplies()
    {
        QFETCH(QString, code);
        QFETCH(QString, status);
        QFETCH(QString, message);
        QFETCH(QJsonObject, data);
        // The accepted row must not set a code at all, so an empty one is not sent.
        if (!code.isEmpty()) scenario({{"codes", object({{"liveness", code}})}});
        const Answer answer = upload("pid/liveness", kVideo);
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.json()["status"].toString(), status);
        QCOMPARE(answer.json()["message"].toString(), message);
        QVERIFY(holds(answer.data(), data));
        const QString step = sandbox.admin("GET", "/leads").toArray().first().toObject()["lastStep"].toString();
        // A success moves the lead from "1" to "3-3" although no ID photo was uploaded in this
        // test; a refusal leaves it at "1".
        QCOMPARE(step, QString(status == "SUCCESS" ? "3-3" : "1"));
    }

    // Compares the leads with the front reply itself and not with literals, so the check is that
    // the two agree. Both sides of the card are uploaded before either lead is fetched.
    void leadsMatchTheCardReadInStepThree()
    {
        const QJsonObject front = upload("pid/front", kPhoto).data();
        upload("pid/back", kPhoto);
        const QJsonObject lead41 = get("get-lead").data();
        const QJsonObject lead42 = get("leadInfo").data();
        for (const QJsonObject &lead : {lead41, lead42}) {
            QCOMPARE(lead["fullName"].toString(), front["name"].toString());
            QCOMPARE(lead["dob"].toString(), front["dob"].toString());
            QCOMPARE(lead["pid"].toString(), front["pid"].toString());
            // The card reply gives the sex as the word "Nam", while both leads carry the code "0".
            QCOMPARE(lead["gender"].toString(), QString("0"));
            // The street has another key on each side: residentialStreet in the card reply,
            // residentialAddress in the lead.
            QCOMPARE(lead["residentialAddress"].toString(), front["residentialStreet"].toString());
            QCOMPARE(lead["residentialWardCode"].toString(), front["residentialWardCode"].toString());
            QCOMPARE(lead["pidIssueDate"].toString(), QString("01/01/2025"));
        }
        QCOMPARE(lead41["isUseCurAddress"].toBool(), true);
        // The name for the card is the card holder's name in capitals without Vietnamese marks, so
        // "NGUYỄN VĂN AN" becomes "NGUYEN VAN AN".
        QCOMPARE(lead42["nameInCard"].toString(), QString("NGUYEN VAN AN"));

        // the address read from the card can be chosen in the address and branch pickers
        for (const char *hasBranch : {"false", "true"}) {
            // The catalogue is a tree of provinces, districts and wards. It is fetched once per
            // value of hasBranch, because the ward read from the card must be found in both
            // variants.
            const auto provinces = client->get(QString("user-api/static/province/find-all?hasBranch=") + hasBranch)
                                       .data()["provinceInfos"].toArray();
            // Collects each ward with the lead's code as province/district/ward/number of
            // branches. A list is used so that a ward listed twice fails just as a missing one
            // does.
            QStringList found;
            for (const auto &p : provinces)
                for (const auto &d : p.toObject()["districtsInfos"].toArray())
                    for (const auto &w : d.toObject()["wardsInfos"].toArray())
                        if (w.toObject()["wardCode"] == lead41["residentialWardCode"])
                            found << p.toObject()["provinceCode"].toString() + "/" + d.toObject()["districtName"].toString()
                                         + "/" + w.toObject()["wardName"].toString()
                                         + "/" + QString::number(d.toObject()["branchInfos"].toArray().size());
            // With hasBranch=true the entry must be "01/Quận Minh Họa/Phường Mẫu/1", and with
            // false the same ending in 0. Wrapping "true" in a QString makes the comparison one of
            // text and not of pointers.
            QCOMPARE(found, QStringList({QString("01/Quận Minh Họa/Phường Mẫu/") + (hasBranch == QString("true") ? "1" : "0")}));
        }

        // what the customer confirms in step 4.1 replaces what was read
        QCOMPARE(post("additional/information", fourPointOne("Hà Nội", "Quận Ba Đình", "Phường Phúc Xá")).status, 200);
        // Both leads are fetched again, and between them they must show the new ward, street and
        // purpose, so the submission has to reach the two replies alike.
        QCOMPARE(get("get-lead").data()["residentialWard"].toString(), QString("Phường Phúc Xá"));
        QCOMPARE(get("leadInfo").data()["residentialAddress"].toString(), QString("12 Phúc Xá"));
        QCOMPARE(get("leadInfo").data()["uses"].toString(), QString("SALARY"));
    }

    // One patch is set, and its effect is looked for in leadInfo and in get-lead. No card is
    // uploaded, so the patch has to work on a lead that has only been signed up.
    void leadPatchShapesBothLeads()
    {
        scenario({{"leadPatch", object({{"isRegisterCard", true}, {"isRegisterCardVirtual", QJsonValue::Null},
                                        {"isReceiveAtHome", false}, {"daoCode", "19655"}, {"introducer", "DAO001"},
                                        {"isTKAUserNamelExist", true}, {"userNameRegisterOmbra", "an.nguyen"},
                                        {"onlineFeeAmount", "1100000"}, {"type", "SPECIAL"}, {"uses", "CASH_FLOW"},
                                        {"isCanRegisterCardVirtual", false}})}});
        const QJsonObject lead42 = get("leadInfo").data();
        QVERIFY(holds(lead42, object({{"isRegisterCard", true}, {"isReceiveAtHome", false}, {"daoCode", "19655"},
                                      {"introducer", "DAO001"}, {"isTKAUserNamelExist", true},
                                      {"userNameRegisterOmbra", "an.nguyen"}, {"onlineFeeAmount", "1100000"},
                                      {"type", "SPECIAL"}, {"isCanRegisterCardVirtual", false}})));
        QVERIFY(!lead42.contains("isRegisterCardVirtual"));   // null in a merge patch removes the key
        // uses is checked through the other lead, which proves that the patch is not limited to
        // leadInfo.
        QCOMPARE(get("get-lead").data()["uses"].toString(), QString("CASH_FLOW"));
    }

    // operation is the key used in the scenario's codes, and path is what the client calls. The
    // two can differ, as with finalConfirm and confirmOTP, so each row names both.
    void stepFourCallsCanFail_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        const QString lead = "Không tìm thấy thông tin hồ sơ, vui lòng thử lại sau";
        QTest::newRow("get-lead") << "getLead" << QByteArray("GET") << kPrivate + "get-lead" << QByteArray() << "SYS-09" << lead;
        QTest::newRow("leadInfo") << "leadInfo" << QByteArray("GET") << kPrivate + "leadInfo" << QByteArray() << "SYS-09" << lead;
        QTest::newRow("cardInfo") << "cardInfo" << QByteArray("GET") << kPrivate + "cardInfo" << QByteArray() << "SYS-09"
                                  << "Không lấy được danh sách thẻ, vui lòng thử lại sau";
        // DAO001 is a referrer that the service knows, so this failure can only come from the
        // scenario and not from the lookup.
        QTest::newRow("daoInfo") << "daoInfo" << QByteArray("GET") << kPrivate + "daoInfo?daoNumber=DAO001" << QByteArray()
                                 << "SYS-09" << "Không tra cứu được mã người giới thiệu, vui lòng thử lại sau";
        QTest::newRow("provinces") << "provinces" << QByteArray("GET") << "user-api/static/province/find-all?hasBranch=true"
                                   << QByteArray() << "SYS-09" << "Hệ thống đang bận, vui lòng thử lại sau";
        QTest::newRow("step 4.1") << "fourPointOne" << QByteArray("POST") << kPrivate + "additional/information"
                                  << fourPointOne("Hà Nội", "Quận Ba Đình", "Phường Phúc Xá") << "LEAD-11"
                                  << "Thông tin địa chỉ chưa hợp lệ, vui lòng kiểm tra lại";
        // The body is a submission without a card. The complaint about the e-mail comes from the
        // scenario's code, not from the address in the body.
        QTest::newRow("step 4.2, e-mail in use") << "fourPointTwo" << QByteArray("POST") << kPrivate + "stepFourSubmit"
                                                 << fourPointTwo("", false) << "LEAD-13"
                                                 << "Email đã được sử dụng, vui lòng nhập email khác";
        QTest::newRow("final OTP request") << "registerOtp" << QByteArray("POST") << kPrivate + "registerOTP" << QByteArray()
                                           << "LEAD-10" << "Quý khách đã yêu cầu gửi mã OTP quá số lần cho phép";
        // The session "s" was never issued by registerOTP. The row therefore also needs the
        // scenario's code to decide the reply before the session does.
        QTest::newRow("final OTP expired") << "finalConfirm" << QByteArray("POST") << "/" + kPrivate + "confirmOTP"
                                           << QByteArray("{\"sessionToConfirmed\":\"s\",\"otp\":\"482913\"}") << "LEAD-08"
                                           << "Mã OTP đã hết hiệu lực, vui lòng gửi lại mã OTP";
    }
    void stepFourCallsCanFail()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        QFETCH(QString, message);
        scenario({{"codes", object({{operation, code}})}});
        // Calls send() directly because the rows mix GET and POST, and because the province list
        // lies outside kPrivate.
        const Answer answer = client->send(method, path, body, SandboxClient::bearer(token));
        QCOMPARE(answer.status, 200);
        QVERIFY(holds(answer.json(), object({{"status", "FAIL"}, {"code", code}, {"message", message}})));
        const QJsonObject lead = sandbox.admin("GET", "/leads").toArray().first().toObject();
        QCOMPARE(lead["lastStep"].toString(), QString("1"));   // nothing was recorded
        // finish must still be null, so a failed call has not ended the application either.
        QVERIFY(lead["finish"].isNull());
    }

    // Each address of step 4.1 must name a ward of a district of a province of the catalogue.
    void stepFourOneAddressesMustNameCataloguePlaces_data()
    {
        // changes replaces single fields of a valid submission, and detail is the exact
        // explanation expected.
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QString>("detail");   // "" when accepted
        // The current address is blank here, which is allowed as long as isUseCurAddress is true.
        QTest::newRow("the permanent address alone") << QJsonObject() << "";
        // The province stays 01. The names sent still belong to another district, so acceptance
        // rests on the codes and not on the names.
        QTest::newRow("the specimen card's place")
            << object({{"residentialDistrictCode", "999"}, {"residentialWardCode", "99901"}}) << "";
        // Ward 00043 does exist, but in district 002, as the row with its own current address
        // shows. It is refused here because the district sent is 001.
        QTest::newRow("a ward of another district")
            << object({{"residentialWardCode", "00043"}}) << "residential ward 00043 is not in district 001";
        // Only the province changes. The ward is still right for district 001, so the detail must
        // name the link that is broken, the one between district and province.
        QTest::newRow("a district of another province")
            << object({{"residentialProvinceCode", "48"}}) << "residential district 001 is not in province 48";
        // The empty code is printed as it is, which leaves the two spaces after "province".
        QTest::newRow("no province") << object({{"residentialProvinceCode", ""}}) << "residential province  is not in the catalogue";
        QTest::newRow("a current address of its own")
            << object({{"isUseCurAddress", false}, {"currentProvinceCode", "01"}, {"currentDistrictCode", "002"},
                       {"currentWardCode", "00043"}}) << "";
        // Only the flag differs from the accepted base body: once it is false, the blank current
        // province becomes an error.
        QTest::newRow("no current address while it is needed")
            << object({{"isUseCurAddress", false}}) << "current province  is not in the catalogue";
        // Current codes that are filled in are checked even when isUseCurAddress is true, so a
        // leftover ward from another district is refused. Ward 00001 belongs to 001, not 002.
        QTest::newRow("a stale current ward")
            << object({{"isUseCurAddress", true}, {"currentProvinceCode", "01"}, {"currentDistrictCode", "002"},
                       {"currentWardCode", "00001"}}) << "current ward 00001 is not in district 002";
    }
    void stepFourOneAddressesMustNameCataloguePlaces()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QString, detail);
        QJsonObject body = QJsonDocument::fromJson(fourPointOne("Hà Nội", "Quận Ba Đình", "Phường Phúc Xá")).object();
        // insert() overwrites a key that exists, so each row sends the full valid body with just
        // its own fields changed.
        for (auto it = changes.begin(); it != changes.end(); ++it) body.insert(it.key(), it.value());
        const Answer answer = post("additional/information", QJsonDocument(body).toJson(QJsonDocument::Compact));
        QCOMPARE(answer.status, 200);
        const QJsonObject lead = sandbox.admin("GET", "/leads").toArray().first().toObject();
        // An accepted address moves the lead to "4-1". The return keeps the refusal checks below
        // from running for these rows.
        if (detail.isEmpty()) {
            QCOMPARE(answer.json()["status"].toString(), QString("SUCCESS"));
            QCOMPARE(lead["lastStep"].toString(), QString("4-1"));
            return;
        }
        // Code and message are the same for each bad address; only detail says which level failed.
        QVERIFY(holds(answer.json(), object({{"status", "FAIL"}, {"code", "LEAD-11"},
                                             {"message", "Thông tin địa chỉ chưa hợp lệ, vui lòng kiểm tra lại"},
                                             {"detail", detail}})));
        QCOMPARE(lead["lastStep"].toString(), QString("1"));   // nothing was recorded
    }

    // types lists the expected cards in order, since the test compares whole lists.
    void cardCatalogueOffers_data()
    {
        QTest::addColumn<QString>("offer");
        QTest::addColumn<QStringList>("types");
        QTest::newRow("none") << "none" << QStringList();
        QTest::newRow("one") << "one" << QStringList({"DEBIT_NAPAS"});
        QTest::newRow("two") << "two" << QStringList({"DEBIT_NAPAS", "DEBIT_VISA"});
        QTest::newRow("three") << "three" << QStringList({"DEBIT_NAPAS", "DEBIT_VISA", "DEBIT_MASTER"});
    }
    void cardCatalogueOffers()
    {
        QFETCH(QString, offer);
        QFETCH(QStringList, types);
        scenario({{"cards", offer}});
        QStringList offered;
        // For the offer "none" the loop body never runs, and the comparison of the lists at the
        // end is the only check.
        for (const auto &entry : get("cardInfo").data()["cards"].toArray()) {
            const QJsonObject card = entry.toObject();
            offered << card["cardType"].toString();
            QVERIFY(!card["title"].toString().isEmpty());
            QVERIFY(!card["descriptionNew"].toArray().isEmpty());
            // The card's urlImg is the file name to ask for. The picture is on a public path, so
            // no token is passed.
            const Answer picture = client->get("user-api/lead-auth/public/api/card/images?fileName=" + card["urlImg"].toString());
            QCOMPARE(picture.status, 200);
            // A PNG file starts with byte 0x89 and the letters PNG. The hex escape ends before the
            // P because P is not a hex digit.
            QVERIFY(picture.body.startsWith("\x89PNG"));
        }
        QCOMPARE(offered, types);
    }

    void referrers_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("name");
        QTest::newRow("known") << "DAO001" << "SUCCESS" << "Nguyễn Thị Hương";
        // %26 is an encoded &, so the number looked up is "DAO&01". Sent unencoded, the & would
        // end the value after "DAO".
        QTest::newRow("known, with & encoded") << "DAO%2601" << "SUCCESS" << "Lê Hoàng Anh";
        QTest::newRow("unknown") << "DAO999" << "FAIL" << "";
    }
    void referrers()
    {
        QFETCH(QString, query);
        QFETCH(QString, status);
        QFETCH(QString, name);
        const QJsonObject reply = get("daoInfo?daoNumber=" + query).json();
        QCOMPARE(reply["status"].toString(), status);
        // A missing or null data becomes an empty object, and its name reads as "". The unknown
        // referrer therefore passes whether data is absent or has no name.
        QCOMPARE(reply["data"].toObject()["name"].toString(), name);
        if (status == "FAIL") QCOMPARE(reply["message"].toString(), QString("Mã người giới thiệu không tồn tại"));
    }

    // The rows cover the three places a card can go: home, the branch, or nowhere because there is
    // none. addressBranch is the same in all of them.
    void finalReplyDescribesTheOpenedAccount_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("atHome");
        QTest::addColumn<QJsonObject>("expected");
        const QString branch = "25 Liễu Giai, Phường Liễu Giai, Quận Ba Đình, Hà Nội";
        // The fee is text with dots between the thousands, and van is "VA" followed by the account
        // number.
        QTest::newRow("special number, card delivered home")
            << "8886868" << "DEBIT_VISA" << true
            << object({{"accountNumber", "8886868"}, {"fee", "2.000.000"}, {"van", "VA8886868"}, {"holdStatus", "HOLD"},
                       {"cardName", "Thẻ ghi nợ quốc tế Tavrin Visa"},
                       {"addressReceiveCard", "Số 1 Đường Ví Dụ, Phường Mẫu, Quận Minh Họa, Hà Nội"},
                       {"addressBranch", branch}});
        // A phone number account has no fee, no van and no holding time. With atHome false, the
        // address for receiving the card is the branch's.
        QTest::newRow("phone number, card at the branch")
            << kPhone << "DEBIT_NAPAS" << false
            << object({{"accountNumber", kPhone}, {"fee", ""}, {"van", ""}, {"timeOfHolding", ""},
                       {"cardName", "Thẻ ghi nợ nội địa Tavrin Napas"}, {"addressReceiveCard", branch},
                       {"addressBranch", branch}});
        // Without a card its name, number and delivery address are empty strings, while the branch
        // address remains.
        QTest::newRow("phone number, no card")
            << kPhone << "" << false
            << object({{"cardName", ""}, {"addressReceiveCard", ""}, {"debitCardNumber", ""}, {"addressBranch", branch}});
    }
    // Goes through the steps in the customer's order: account, address, card, OTP request,
    // confirmation. The final reply is put together from what the earlier steps submitted, so
    // leaving one out would change the values compared below.
    void finalReplyDescribesTheOpenedAccount()
    {
        QFETCH(QString, account);
        QFETCH(QString, card);
        QFETCH(bool, atHome);
        QFETCH(QJsonObject, expected);
        const bool isPhone = account == kPhone;
        // The JSON is joined by hand, which works because the account values hold only digits and
        // need no escaping.
        QCOMPARE(post("select/special-account", QByteArray("{\"accountNumber\":\"") + account.toUtf8()
                                                   + "\",\"isPhone\":" + (isPhone ? "true" : "false") + "}").status, 200);
        QCOMPARE(post("additional/information", fourPointOne("Hà Nội", "Quận Ba Đình", "Phường Phúc Xá")).status, 200);
        QCOMPARE(post("stepFourSubmit", fourPointTwo(card, atHome)).status, 200);
        // confirmOTP needs the session returned by this request, together with the OTP the sandbox
        // issued last.
        const QString session = post("registerOTP").data()["sessionToConfirmed"].toString();
        const Answer finish = post("confirmOTP", QByteArray("{\"sessionToConfirmed\":\"") + session.toUtf8()
                                                     + "\",\"otp\":\"" + sandbox.lastOtp().toUtf8() + "\"}");
        QCOMPARE(finish.json()["status"].toString(), QString("SUCCESS"));
        const QJsonObject data = finish.data();
        // The list is in the order expected in the raw body. QJsonObject sorts its keys, so the
        // order cannot be checked on the parsed reply.
        const QStringList keys{"code", "message", "status", "cif", "accountNumber", "debitCardNumber", "zntUserName",
                               "zntReason", "fee", "registerFATCAStatus", "updateCifStatus", "zntStatus", "van",
                               "holdStatus", "timeOfHolding", "accountNumberTransactionId", "sessionId", "fullName",
                               "cardName", "addressBranch", "addressReceiveCard"};
        // all 21 keys, in the order the module reads them
        const QByteArray raw = finish.body.mid(finish.body.indexOf("\"data\":"));
        // raw starts at "data" because code, message and status also occur in the outer object and
        // would be found there first. The search goes forward from the last hit. When the body
        // continues with {"code":, the first key is at 8, which is greater than 0.
        qsizetype last = 0;
        for (const QString &key : keys) {
            const qsizetype at = raw.indexOf("\"" + key.toUtf8() + "\":", last);
            // A key that is missing, or that comes before the previous one, is not found from last
            // on. indexOf() then gives -1, which fails here with the key's name.
            QVERIFY2(at > last, qPrintable(key));
            last = at;
        }
        // The loop proves that the listed keys are there; the equal count proves that there are no
        // others.
        QCOMPARE(QStringList(data.keys()).size(), keys.size());
        QVERIFY(holds(data, expected));
        QCOMPARE(data["fullName"].toString(), kName);
        QCOMPARE(data["zntUserName"].toString(), QString("an.nguyen"));
        QVERIFY(!data["accountNumberTransactionId"].toString().isEmpty());
        // The holding time is only required to be filled in, as its value is not fixed. The rows
        // with the phone number skip this check.
        if (account != kPhone) QVERIFY(!data["timeOfHolding"].toString().isEmpty());
        if (!card.isEmpty()) QVERIFY(data["debitCardNumber"].toString().endsWith("2345"));
        // the record keeps the reply exactly as the client received it, for journeys to compare
        const QJsonObject recorded = sandbox.lastRequest()["reply"].toObject();
        // The record is read before any other client call, so the last request is still
        // confirmOTP.
        QCOMPARE(recorded["status"].toInt(), 200);
        QCOMPARE(recorded["body"].toString().toUtf8(), finish.body);
        QCOMPARE(sandbox.admin("GET", "/leads").toArray().first().toObject()["lastStep"].toString(), QString("4"));
    }

    // TOKEN is a placeholder. Qt Test builds the rows before init() runs, and init() signs up anew
    // for each row, so the real token is not known yet.
    void contractOnlyForAValidSession_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("status");
        QTest::newRow("the session's token") << "token=TOKEN" << 200;
        QTest::newRow("no token") << "" << 401;
        QTest::newRow("an unknown token") << "token=eyJhbGciOiJIUzI1NiJ9.forged" << 401;
        // The first token is valid, yet the request must be refused because the parameter is given
        // twice.
        QTest::newRow("a second token") << "token=TOKEN&token=other" << 401;
    }
    void contractOnlyForAValidSession()
    {
        QFETCH(QString, query);
        QFETCH(int, status);
        // replace() is case-sensitive, so it changes TOKEN and leaves the parameter name token
        // alone.
        const Answer page = client->get("contract?" + QString(query).replace("TOKEN", token));
        QCOMPARE(page.status, status);
        // Each comparison works both ways: the name and the card number must be on the page with
        // status 200 and must not be on it with 401.
        QCOMPARE(page.body.contains(kName.toUtf8()), status == 200);
        QCOMPARE(page.body.contains(kCardPid.toUtf8()), status == 200);
        // The tutorial page needs no token and has to be served in all rows, even those where the
        // contract is refused.
        QVERIFY(client->get("tutorial").body.contains("Hướng dẫn"));
    }

    // The partner service has its own paths, part names and reply format. Refusals from a scenario
    // come with HTTP 200 and a non-zero statusCode, while a missing part gives 400 with statusCode
    // 3.
    void partnerUploads_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("part");
        QTest::addColumn<QJsonObject>("codes");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<int>("statusCode");
        QTest::addColumn<QString>("key");
        const QString front = "rest/v1/services/parse?parseType=LegalIdFront&faceIdType=CCCD";
        const QString back = "rest/v1/services/parse?parseType=LegalIdBack&faceIdType=CCCD";
        const QString faceId = "rest/v1/services/parse?parseType=RegisterFaceId&faceIdType=CCCD";
        const QString verify = "rest/v1/services/liveness?action=verify";
        QTest::newRow("front") << front << QByteArray("image") << QJsonObject() << 200 << 0 << "SUCCESS";
        QTest::newRow("back") << back << QByteArray("image") << QJsonObject() << 200 << 0 << "SUCCESS";
        QTest::newRow("face id video") << faceId << QByteArray("video") << QJsonObject() << 200 << 0 << "SUCCESS";
        QTest::newRow("liveness video") << verify << QByteArray("video") << QJsonObject() << 200 << 0 << "SUCCESS";
        // Partner codes are set as text but must come back as a number, here "5" as 5.
        QTest::newRow("back refused") << back << QByteArray("image") << object({{"partnerBack", "5"}}) << 200 << 5
                                      << "PARSE_FAILED";
        QTest::newRow("a back code leaves the front") << front << QByteArray("image") << object({{"partnerBack", "5"}})
                                                      << 200 << 0 << "SUCCESS";
        QTest::newRow("liveness refused") << verify << QByteArray("video") << object({{"partnerLiveness", "8"}}) << 200
                                          << 8 << "FACE_MISMATCH";
        QTest::newRow("a liveness code leaves face id") << faceId << QByteArray("video")
                                                        << object({{"partnerLiveness", "8"}}) << 200 << 0 << "SUCCESS";
        QTest::newRow("face id refused") << faceId << QByteArray("video") << object({{"partnerFaceId", "7"}}) << 200 << 7
                                         << "FACE_NOT_FOUND";
        // The key "partner" is not tied to one kind of upload, unlike partnerBack or
        // partnerLiveness.
        QTest::newRow("every upload refused") << front << QByteArray("image") << object({{"partner", "9"}}) << 200 << 9
                                              << "SYSTEM_BUSY";
        // The part name "file" works for the ID photos of the other service, but here a photo must
        // be sent as "image" and a video as "video".
        QTest::newRow("no image part") << front << QByteArray("file") << QJsonObject() << 400 << 3 << "FILE_MISSING";
        QTest::newRow("no video part") << verify << QByteArray("image") << QJsonObject() << 400 << 3 << "FILE_MISSING";
    }
    void partnerUploads()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, part);
        QFETCH(QJsonObject, codes);
        QFETCH(int, httpStatus);
        QFETCH(int, statusCode);
        QFETCH(QString, key);
        if (!codes.isEmpty()) scenario({{"codes", codes}});
        // File name and content type follow the part's name, so a row only has to say which part
        // it sends.
        const FilePart file{part, part == "video" ? "liveness.mp4" : "front.jpeg",
                            part == "video" ? "file/mp4" : "image/jpeg", QByteArray(1500, 'b')};
        // These uploads carry the partner's own headers in place of the bearer token used
        // elsewhere.
        const Answer answer = client->upload(path, file, {{"TokenKey", "sandbox-token-key"},
                                                          {"x-csrf-token", "sandbox-csrf-token"}, {"ChannelType", "Web"}});
        QCOMPARE(answer.status, httpStatus);
        const QJsonObject reply = answer.json();
        // keys() returns the names sorted, so the expected list is alphabetical. Comparing whole
        // lists rules out both missing and extra keys.
        QCOMPARE(QStringList(reply.keys()),
                 QStringList({"cifNo", "errorDetail", "errorType", "statusCode", "statusMessage", "statusMessageKey"}));
        QCOMPARE(reply["statusCode"].toInt(), statusCode);
        QCOMPARE(reply["statusMessageKey"].toString(), key);
        QVERIFY(!reply["statusMessage"].toString().isEmpty());
        // cifNo is filled exactly when statusCode is 0. With a refusal such as 5, or with a
        // missing file, it must be empty.
        QCOMPARE(reply["cifNo"].toString().isEmpty(), statusCode != 0);
    }

    // The generic faults work on a multipart path: one check per kind.
    void genericFaultsOnAnUploadPath_data()
    {
        // clientWaitMs is how long the client waits before it gives up. status is 0 when no reply
        // headers had arrived by then.
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<int>("clientWaitMs");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("bodyStart");
        const QString path = kPrivate + "pid/front";
        QTest::newRow("HTTP 500, not JSON") << object({{"path", path}, {"status", 500}, {"body", "<html>down</html>"}, {"contentType", "text/html"}})
                                            << 5000 << 500 << int(QNetworkReply::InternalServerError) << QByteArray("<html>down");
        // The patch turns name into the number 5. The rest of the reply stays a normal success, so
        // only a client that checks types will notice.
        QTest::newRow("wrong types by merge patch") << object({{"path", path}, {"patch", object({{"data", object({{"name", 5}})}})}})
                                                   << 5000 << 200 << int(QNetworkReply::NoError) << QByteArray("{\"status\":\"SUCCESS\"");
        // The reply is due after 1500 ms and the client leaves after 300, so it has neither a
        // status nor a body.
        QTest::newRow("reply later than the client waits") << object({{"path", path}, {"delayMs", 1500}}) << 300 << 0
                                                          << int(QNetworkReply::OperationCanceledError) << QByteArray();
        // The headers come at once and only the body is held back, so the status is 200 although
        // the request ends in the same error as the row above. The client must not take the 200
        // alone for a complete reply.
        QTest::newRow("body stalls after the headers") << object({{"path", path}, {"bodyDelayMs", 1500}}) << 400 << 200
                                                      << int(QNetworkReply::OperationCanceledError) << QByteArray();
    }
    void genericFaultsOnAnUploadPath()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(int, clientWaitMs);
        QFETCH(int, status);
        QFETCH(int, error);
        QFETCH(QByteArray, bodyStart);
        // Limits the fault to one request, which the second upload at the end of the test depends
        // on.
        fault["times"] = 1;
        sandbox.fault(fault);
        const Answer answer = client->upload(kPrivate + "pid/front", kPhoto, SandboxClient::bearer(token), clientWaitMs);
        QCOMPARE(answer.status, status);
        QCOMPARE(int(answer.error), error);
        // An empty bodyStart matches any body, so for the two waiting rows the status and the
        // error are the real checks.
        QVERIFY2(answer.body.startsWith(bodyStart), answer.body.constData());
        if (fault.contains("patch")) QVERIFY(answer.data()["name"].isDouble());
        // the fault is spent: the next upload is read normally
        QCOMPARE(upload("pid/front", kPhoto).data()["name"].toString(), kName);
    }

    // Covers both ways a refusal can end: by an explicit DELETE and by its time running out.
    void refusedConnectionsUntilTheListenerReopens()
    {
        sandbox.admin("POST", "/refuse", {{"ms", 10000}});
        QCOMPARE(int(upload("pid/front", kPhoto).error), int(QNetworkReply::ConnectionRefusedError));
        // Ends the ten-second refusal early; otherwise the next upload would still be refused.
        sandbox.admin("DELETE", "/refuse");
        QCOMPARE(upload("pid/front", kPhoto).status, 200);
        sandbox.admin("POST", "/refuse", {{"ms", 300}});
        // The macro evaluates get() again on each try, so new requests go out until one returns
        // 200 or three seconds have passed.
        QTRY_COMPARE_WITH_TIMEOUT(get("get-lead").status, 200, 3000);   // a short refusal ends by itself
    }

    void recordKeepsPartsQueryValuesAndTheReply()
    {
        const FilePart photo{"image", "front.jpeg", "image/jpeg", QByteArray(3000, 'p')};
        // The value "CCCD&x=1" is sent encoded. If the query were decoded before being split, a
        // third parameter x would appear and the list compared below would not match.
        const Answer answer = client->upload("rest/v1/services/parse?parseType=LegalIdFront&faceIdType=CCCD%26x%3D1", photo,
                                             {{"TokenKey", "sandbox-token-key"}, {"x-csrf-token", "sandbox-csrf-token"}});
        QCOMPARE(answer.status, 200);
        const QJsonObject request = sandbox.lastRequest();
        const QJsonObject part = request["parts"].toArray().first().toObject();
        // The record describes the file by its size and SHA-256. The hash is worked out here from
        // the bytes sent, so a part that was cut short or altered on the way would be noticed.
        QCOMPARE(part, object({{"name", "image"}, {"filename", "front.jpeg"}, {"contentType", "image/jpeg"}, {"size", 3000},
                               {"sha256", QString(QCryptographicHash::hash(photo.bytes, QCryptographicHash::Sha256).toHex())}}));
        // raw keeps the value as sent and value holds it decoded. The order of the parameters
        // counts, because arrays are compared.
        QCOMPARE(request["query"].toArray(),
                 QJsonArray({object({{"name", "parseType"}, {"value", "LegalIdFront"}, {"raw", "LegalIdFront"}}),
                             object({{"name", "faceIdType"}, {"value", "CCCD&x=1"}, {"raw", "CCCD%26x%3D1"}})}));
        QCOMPARE(request["reply"].toObject()["body"].toString().toUtf8(), answer.body);
    }

    // Each row has a single setting the sandbox must reject: an unknown operation, a partner code
    // that cannot become a number, two values outside the allowed choices, and a patch of the
    // wrong type.
    void scenarioRefusesWhatItCannotDo_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::newRow("unknown operation") << object({{"codes", object({{"pidSide", "OCR-02"}})}});
        QTest::newRow("partner code not a number") << object({{"codes", object({{"partnerFront", "PARSE"}})}});
        QTest::newRow("four cards") << object({{"cards", "four"}});
        QTest::newRow("a passport") << object({{"idCardKind", "passport"}});
        QTest::newRow("lead patch not an object") << object({{"leadPatch", 5}});
    }
    void scenarioRefusesWhatItCannotDo()
    {
        QFETCH(QJsonObject, changes);
        // Taken before the attempt so that the whole scenario can be compared afterwards. A
        // refused change must leave nothing behind, not even in part.
        const QJsonObject before = sandbox.admin("GET", "/scenario").toObject();
        // Posts through admin() and not through the scenario() wrapper, because the reply with its
        // "error" key is what is checked.
        QVERIFY(sandbox.admin("POST", "/scenario", changes).toObject().contains("error"));
        QCOMPARE(sandbox.admin("GET", "/scenario").toObject(), before);
    }
};

// Creates a QCoreApplication, which gives the network calls their event loop without needing a
// display. The .moc include after it is required because a class with Q_OBJECT is defined in a
// .cpp file.
QTEST_GUILESS_MAIN(TestSandboxSteps)
#include "test_sandbox_steps.moc"
