// StepOneApi, StepTwoApi and StepFourApi against the sandbox over TLS: the paths and bodies on
// the wire, the records decoded from the service's replies, and the failure rules.
#include "api_test_base.h"
#include "console_capture.h"
#include "apis/step_four_api.h"
#include "apis/step_one_api.h"
#include "apis/step_two_api.h"

#include <QTemporaryFile>

using namespace ekyc;
using namespace ekyc::test;

namespace {

// stepFourReads() expects this number in the lead it reads after signIn(), so it cannot be changed
// here alone.
const QString kPhone = "0912345678";
const QString kPid = "001090001234";

FourPointOneRequestModel fourPointOne()
{
    FourPointOneRequestModel r;
    r.gender = "1";
    r.isUSCitizen = false;
    r.residentialProvince = "Đà Nẵng";
    r.residentialProvinceCode = "48";
    r.residentialDistrict = "Quận Hải Châu";
    r.residentialDistrictCode = "492";
    r.residentialWard = "Phường Hải Châu I";
    r.residentialWardCode = "20248";
    r.residentialAddress = "112 Phan Châu Trinh";
    r.isUseCurAddress = true;
    // With isUseCurAddress set, the current address repeats the residential one field by field.
    // The copies come after the residential fields are filled in; earlier they would copy empty
    // strings.
    r.currentProvince = r.residentialProvince;
    r.currentDistrict = r.residentialDistrict;
    r.currentWard = r.residentialWard;
    r.currentProvinceCode = r.residentialProvinceCode;
    r.currentDistrictCode = r.residentialDistrictCode;
    r.currentWardCode = r.residentialWardCode;
    r.currentAddress = r.residentialAddress;
    r.uses = "PERSONAL";
    return r;
}

} // namespace

// Each test calls an endpoint, waits for its decoded record, and then reads the sandbox's last
// request to see what was sent. That request is replaced by the next call, so the checks on it
// stand directly after the call they belong to. The step two and step four tests need a session
// first, from signIn() or, in the last test, from a confirmed OTP.
class TestEndpointGroups : public ApiTestBase {
    Q_OBJECT
private slots:
    void initTestCase() { startSandbox(); }
    void init() { prepare(); }
    void cleanup() { finish(); }

    void stepOneRegistrationAndConfirmationOnTheWire()
    {
        AppConfigValues values;
        values.env = "pilot";
        values.adjustAdid = "adid-1";
        values.adjustCreativeName = "Tết";
        context().config().setConfig(values);
        // Set before the call because the request's channel is built from it: iOS gives
        // "MOBILE_TKA/ios".
        context().platform().setCurrent(Platform::iOS);

        const auto registered = ekyc::waitFor(StepOneApi(context()).stepOneSubmit(kPhone, kPid, "PARTNER", "R&1", "CAMP"));
        auto request = sandbox.lastRequest();
        QCOMPARE(request["target"].toString(), QString("/user-api/lead-auth/public/api/register"));
        // Compares the whole body, which fixes the order of the keys as well. The adjust values
        // left unset above are sent as empty strings, not dropped, and "R&1" stays as it is
        // because "&" needs no escaping in JSON.
        QCOMPARE(request["body"].toString(),
                 QString("{\"phone\":\"0912345678\",\"pid\":\"001090001234\",\"channel\":\"MOBILE_TKA/ios\","
                         "\"partnerCode\":\"PARTNER\",\"referralCode\":\"R&1\",\"campaignId\":\"CAMP\",\"adjustAdid\":\"adid-1\","
                         "\"adjustNetworkName\":\"\",\"adjustCampaignName\":\"\",\"adjustTrackerName\":\"\","
                         "\"adjustAdgroupName\":\"\",\"adjustCreativeName\":\"Tết\"}"));
        QCOMPARE(registered.code, QString("LEAD-01"));
        QVERIFY(!registered.data.sessionToConfirmed.isEmpty());
        // Registration alone brings no token. It gives a sessionToConfirmed, which the
        // confirmation below sends back with the OTP to get the jwt.
        QCOMPARE(registered.data.jwt, QString());

        const auto confirmed = ekyc::waitFor(StepOneApi(context()).stepOneConfirmOtp(
            kPhone, kPid, registered.data.sessionToConfirmed, sandbox.lastOtp(), "PARTNER", "R&1", "CAMP"));
        request = sandbox.lastRequest();
        // The confirmation path starts with two slashes and must reach the service that way;
        // joining the address must not fold them into one.
        QCOMPARE(request["target"].toString(), QString("//user-api/lead-auth/public/api/confirmOTP"));
        // Compares only the start of the body, up to partnerCode; the fields after it are not
        // checked here.
        QVERIFY(request["body"].toString().startsWith(
            "{\"phone\":\"0912345678\",\"pid\":\"001090001234\",\"channel\":\"MOBILE_TKA/ios\",\"sessionToConfirmed\":\""
            + registered.data.sessionToConfirmed + "\",\"otp\":\"" + sandbox.lastOtp() + "\",\"partnerCode\":\"PARTNER\""));
        QCOMPARE(confirmed.status, QString("SUCCESS"));
        QVERIFY(!confirmed.data.jwt.isEmpty());
        QCOMPARE(confirmed.data.lastStep, QString("1"));
        QVERIFY(confirmed.data.id > 0);
        QCOMPARE(confirmed.path, QString("//user-api/lead-auth/public/api/confirmOTP"));
    }

    void phoneChangeAndBusinessFailures()
    {
        // Puts the ID number on record with the first phone. Without this call the next one would
        // be an ordinary first registration and not the LEAD-02 clash, which reports the phone
        // already on record.
        ekyc::waitFor(StepOneApi(context()).stepOneSubmit(kPhone, kPid, "", "", ""));
        const auto other = ekyc::waitFor(StepOneApi(context()).stepOneSubmit("0987000111", kPid, "", "", ""));
        QCOMPARE(other.code, QString("LEAD-02"));
        QCOMPARE(other.data.phoneDB, kPhone);
        // The change answers like a new registration, LEAD-01 with a session of its own, and the
        // OTP attempt below uses that session and not an earlier one.
        const auto changed = ekyc::waitFor(StepOneApi(context()).stepOneSubmitChangePhoneNumber("0987000111", kPid, "", "", ""));
        QCOMPARE(sandbox.lastRequest()["target"].toString(), QString("/user-api/lead-auth/public/api/update-phone"));
        QCOMPARE(changed.code, QString("LEAD-01"));

        // a wrong OTP is a reply, not an error; the HTTP client shows its message
        const auto wrong = ekyc::waitFor(StepOneApi(context()).stepOneConfirmOtp("0987000111", kPid, changed.data.sessionToConfirmed,
                                                                  "000000", "", "", ""));
        QCOMPARE(wrong.status, QString("FAIL"));
        // Only the last toast is compared, so whatever the earlier calls showed does not matter
        // here.
        QCOMPARE(toasts().last(), Toast({wrong.message, true}));
    }

    void nonOkRepliesToastAndFail_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kind");   // "500" or "timeout"
        QTest::addColumn<QList<Toast>>("expected");
        // The flag tells the toasts apart where the text cannot: this one, from the endpoint, and
        // clientTimeOut, from the HTTP client, read the same, but only the client's carries true.
        // The client's text for a 500 differs in wording as well.
        const Toast plain{"Đã có lỗi xảy ra vui lòng thử lại sau", false};
        const Toast post500{"Đã có lỗi xảy ra, vui lòng thử lại", true};
        const Toast clientTimeOut{"Đã có lỗi xảy ra vui lòng thử lại sau", true};
        // the client's toast where it shows one, and no second one from the endpoint for the same failure
        QTest::newRow("register 500") << "register" << "user-api/lead-auth/public/api/register" << "500" << QList<Toast>{post500};
        QTest::newRow("register time-out") << "register" << "user-api/lead-auth/public/api/register" << "timeout" << QList<Toast>{clientTimeOut};
        QTest::newRow("search 500") << "search" << "user-api/lead-auth/private/api/search/special-account" << "500" << QList<Toast>{post500};
        // The client stays silent for a failed get, so the endpoint's own toast is the one
        // expected. In the other rows the client has already spoken and the endpoint must add
        // nothing.
        QTest::newRow("lead 4.1 500 (get: no client toast)") << "lead41" << "user-api/lead-auth/private/api/get-lead" << "500" << QList<Toast>{plain};
        QTest::newRow("cards time-out") << "cards" << "user-api/lead-auth/private/api/cardInfo" << "timeout" << QList<Toast>{clientTimeOut};
        QTest::newRow("final OTP 500") << "finalOtp" << "user-api/lead-auth/private/api/registerOTP" << "500" << QList<Toast>{post500};
    }
    void nonOkRepliesToastAndFail()
    {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        QFETCH(QString, kind);
        QFETCH(QList<Toast>, expected);
        // Comes before the fault and the short deadlines, so that neither can disturb signing in.
        signIn();
        if (kind == "500") {
            // the usual deadlines: a short one could run out first on a slow machine (or a sanitizer build)
            sandbox.fault({{"path", path}, {"status", 500}, {"times", 1}});
        } else {
            // a reply held three times the deadline is a time-out however slow the machine
            shortenTimeouts(400, 400, 400, 400);
            sandbox.fault({{"path", path}, {"delayMs", 1200}, {"times", 1}});
        }
        // Stays empty if the call does not throw, and also if a row names an operation that no
        // branch below knows. Either way the comparison after the try block fails.
        QString message;
        try {
            if (operation == "register") ekyc::waitFor(StepOneApi(context()).stepOneSubmit(kPhone, kPid, "", "", ""));
            else if (operation == "search") ekyc::waitFor(StepTwoApi(context()).searchSpecialAccount({"3-6", "68", false}));
            else if (operation == "lead41") ekyc::waitFor(StepFourApi(context()).getLeadInfo41());
            else if (operation == "cards") ekyc::waitFor(StepFourApi(context()).getListCards());
            else if (operation == "finalOtp") ekyc::waitFor(StepFourApi(context()).registerOTPFinalStep());
        } catch (const ApiException &error) {
            message = error.message();
        }
        // The caller gets this one text for every row, whichever toast the customer saw.
        QCOMPARE(message, QString("Đã có lỗi xảy ra vui lòng thử lại sau"));
        QCOMPARE(toasts(), expected);
    }

    // Failures the HTTP client shows nothing for reach the caller as errors and tell the customer
    // once, with the general text; a "FAIL" reply's own message is not followed by a second toast.
    void failuresWithoutAnHttpErrorToastOnce_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QJsonObject>("fault");   // empty: nothing listens on the service address
        QTest::addColumn<QString>("error");       // "transport" or "decode"
        QTest::addColumn<QList<Toast>>("expected");
        const Toast general{"Đã có lỗi xảy ra vui lòng thử lại sau", false};
        const QString reg = "user-api/lead-auth/public/api/register";
        // Balanced brackets, 200000 deep. A reader that recursed once per level could exhaust the
        // stack on this; the row expects an ordinary DecodeError.
        const QString deep = "{\"status\":\"SUCCESS\",\"data\":" + QString(200000, '[') + QString(200000, ']') + "}";
        QTest::newRow("refused connection") << "register" << QJsonObject() << "transport" << QList<Toast>{general};
        QTest::newRow("registration without data")
            << "register" << QJsonObject{{"path", reg}, {"patch", QJsonObject{{"data", QJsonValue::Null}}}} << "decode"
            << QList<Toast>{general};
        QTest::newRow("registration: not JSON") << "register" << QJsonObject{{"path", reg}, {"body", "<html>maintenance</html>"}}
                                                << "decode" << QList<Toast>{general};
        QTest::newRow("registration: nested 200000 levels")
            << "register" << QJsonObject{{"path", reg}, {"body", deep}} << "decode" << QList<Toast>{general};
        // Two rules meet here: the client shows the reply's message "M" because the status is
        // FAIL, and decoding then fails on the number in data. The error still reaches the caller,
        // but the general toast is left out.
        QTest::newRow("registration: FAIL with a wrongly typed data")
            << "register" << QJsonObject{{"path", reg}, {"body", "{\"status\":\"FAIL\",\"message\":\"M\",\"data\":5}"}}
            << "decode" << QList<Toast>{{"M", true}};
        // A string where true or false belongs counts as a decoding error; "yes" is not converted.
        QTest::newRow("lead 4.2: wrongly typed field")
            << "lead42"
            << QJsonObject{{"path", "user-api/lead-auth/private/api/leadInfo"}, {"patch", QJsonObject{{"data", QJsonObject{{"isRegisterCard", "yes"}}}}}}
            << "decode" << QList<Toast>{general};
        QTest::newRow("cards: not JSON") << "cards" << QJsonObject{{"path", "user-api/lead-auth/private/api/cardInfo"}, {"body", "<html>x</html>"}}
                                         << "decode" << QList<Toast>{general};
        QTest::newRow("provinces: not JSON")
            << "provinces" << QJsonObject{{"path", "user-api/static/province/find-all"}, {"body", "oops"}} << "decode" << QList<Toast>{general};
    }
    void failuresWithoutAnHttpErrorToastOnce()
    {
        QFETCH(QString, operation);
        QFETCH(QJsonObject, fault);
        QFETCH(QString, error);
        QFETCH(QList<Toast>, expected);
        // Has to happen while the service address still works: the rows without a fault point it
        // at a dead port next.
        signIn();
        // Declared outside the branch so that the temporary file exists until the test ends and is
        // not removed with the inner block.
        QTemporaryFile settings;
        if (fault.isEmpty()) {
            settings.open();
            settings.write("{\"serviceBaseUrl\":{\"dev\":\"https://127.0.0.1:1/\"}}");
            // loadOverride() opens the file by name, so the text must have left this object's
            // buffer first.
            settings.flush();
            QVERIFY(context().settings().loadOverride(settings.fileName()));
        } else {
            fault.insert("times", 1);
            sandbox.fault(fault);
        }
        // Wraps the chosen call so that the same code can be handed to either exception check
        // below. Any operation not named here runs the province list, which is how the "provinces"
        // row gets there.
        auto run = [&] {
            if (operation == "register") ekyc::waitFor(StepOneApi(context()).stepOneSubmit(kPhone, kPid, "", "", ""));
            else if (operation == "lead42") ekyc::waitFor(StepFourApi(context()).getLeadInfo42());
            else if (operation == "cards") ekyc::waitFor(StepFourApi(context()).getListCards());
            else ekyc::waitFor(StepFourApi(context()).getProvinceNotHasBranch());
        };
        // The type of the error tells the caller what happened: TransportError when no reply came
        // at all, DecodeError when one came but could not be turned into a record.
        if (error == "transport") QVERIFY_THROWS_EXCEPTION(TransportError, run());
        else QVERIFY_THROWS_EXCEPTION(DecodeError, run());
        QCOMPARE(toasts(), expected);
    }

    void stepTwoOnTheWire()
    {
        signIn();
        // The third member is true here, yet the search is expected to go out with isPhone false.
        // The selection further down is the call that sends true.
        const auto found = ekyc::waitFor(StepTwoApi(context()).searchSpecialAccount({"3-6", "68", true}));
        auto request = sandbox.lastRequest();
        QCOMPARE(request["target"].toString(), QString("/user-api/lead-auth/private/api/search/special-account"));
        QCOMPARE(request["body"].toString(), QString("{\"range\":\"3-6\",\"suffix\":\"68\",\"isPhone\":false}"));
        QCOMPARE(found.status, QString("SUCCESS"));
        // Checked before first() is used below, since first() must not be called on an empty list.
        QVERIFY(!found.data.vip5.isEmpty());
        QVERIFY(found.data.vip5.first().account.endsWith("68"));
        QVERIFY(found.data.vip9.isEmpty());   // outside the range: the service leaves the key out

        const auto selected = ekyc::waitFor(StepTwoApi(context()).selectSpecialAccount(kPhone, true));
        QCOMPARE(sandbox.lastRequest()["body"].toString(), QString("{\"accountNumber\":\"0912345678\",\"isPhone\":true}"));
        QCOMPARE(selected.data.accountNumber, kPhone);

        const auto released = ekyc::waitFor(StepTwoApi(context()).uselectedSpecialAccount());
        request = sandbox.lastRequest();
        QCOMPARE(request["target"].toString(), QString("/user-api/lead-auth/private/api/un-selected/special-account"));
        // Releasing the number sends no body at all, not even an empty JSON object; the service
        // has only the session to go by.
        QCOMPARE(request["bodySize"].toInt(), 0);
        QCOMPARE(released.status, QString("SUCCESS"));
    }

    void stepFourReads()
    {
        signIn();
        ConsoleCapture console;
        const auto lead41 = ekyc::waitFor(StepFourApi(context()).getLeadInfo41());
        QCOMPARE(lead41.data.isUseCurAddress, true);
        QCOMPARE(lead41.data.residentialProvince, QString("Hà Nội"));
        const auto lead42 = ekyc::waitFor(StepFourApi(context()).getLeadInfo42());
        QCOMPARE(lead42.data.phone, kPhone);
        QCOMPARE(lead42.data.secretQuestion, QString("SQM"));
        // Compared as an optional so that a missing value fails too: unset and false are different
        // answers here.
        QCOMPARE(lead42.data.isReceiveAtHome, std::optional<bool>(true));

        const auto referrer = ekyc::waitFor(StepFourApi(context()).getDAO("DAO&01"));
        // The number is encoded as one query value: "&" becomes %26, and in the second lookup the
        // blank becomes %20, not a plus sign.
        QCOMPARE(sandbox.lastRequest()["target"].toString(), QString("/user-api/lead-auth/private/api/daoInfo?daoNumber=DAO%2601"));
        QCOMPARE(referrer.data.name, QString("Lê Hoàng Anh"));
        const auto nobody = ekyc::waitFor(StepFourApi(context()).getDAO("NO ONE"));
        // An unknown number is not an error. The call returns normally with an empty name, so
        // callers have to check the name themselves.
        QCOMPARE(nobody.data.name, QString());
        QCOMPARE(sandbox.lastRequest()["target"].toString(), QString("/user-api/lead-auth/private/api/daoInfo?daoNumber=NO%20ONE"));

        const auto plain = ekyc::waitFor(StepFourApi(context()).getProvinceNotHasBranch());
        QCOMPARE(sandbox.lastRequest()["target"].toString(), QString("/user-api/static/province/find-all?hasBranch=false"));
        // Both lists come from the same endpoint and differ only in hasBranch. With it, branches
        // hang on the province and on its districts; without it, the province's branch list is
        // empty.
        const auto branches = ekyc::waitFor(StepFourApi(context()).getProvinceHasBranch());
        QCOMPARE(plain.data.provinceInfos.size(), 63);
        const auto hanoi = branches.data.provinceInfos.first();
        QCOMPARE(hanoi.provinceName, QString("Hà Nội"));
        QVERIFY(!hanoi.branchInfos.isEmpty());
        QVERIFY(!hanoi.districtsInfos.first().branchInfos.isEmpty());
        QVERIFY(plain.data.provinceInfos.first().branchInfos.isEmpty());
        QVERIFY(!console.mentions("Phường Phúc Xá"));   // catalogue replies are not printed

        const auto cards = ekyc::waitFor(StepFourApi(context()).getListCards());
        QCOMPARE(cards.data.lstCard.size(), 2);
        QCOMPARE(cards.data.lstCard.first().cardType, QString("DEBIT_NAPAS"));
        QCOMPARE(cards.data.lstCard.first().descriptionNew.size(), 2);
    }

    void stepFourSubmissionsAndFinalOtp()
    {
        const QString token = signIn();
        sandbox.scenario({{"otp", "730519"}});   // digits no phone number or id of the test contains
        // Starts after signIn(), so this test covers only what the step four calls print.
        // wholeJourneyPrintsNoSecret() covers registration and confirmation.
        ConsoleCapture console;
        const auto one = fourPointOne();
        const auto first = ekyc::waitFor(StepFourApi(context()).submitFourPointOne(one));
        QCOMPARE(first.status, QString("SUCCESS"));
        // Compared as UTF-8 bytes with the model's own JSON, so the accented address fields must
        // arrive exactly as toJson() wrote them.
        QCOMPARE(sandbox.lastRequest()["body"].toString().toUtf8(), one.toJson());

        FourPointTwoRequestModel two;   // no card chosen
        two.isRegisterCard = false;
        two.isReceiveAtHome = true;
        two.isRegisterCardVirtual = false;
        two.secretQuestion = "SQM";
        two.userNameRegisterOmbra = "nguyenvanan";
        two.emailRegisterOmbra = "an@example.com";
        QCOMPARE(ekyc::waitFor(StepFourApi(context()).submitFourPointTwo(two)).status, QString("SUCCESS"));
        const QString sent = sandbox.lastRequest()["body"].toString();
        // With no card chosen, the key is still sent, holding an empty string.
        QVERIFY(sent.contains("\"cardRegister\":\"\""));
        QVERIFY(sent.contains("\"isRegisterCard\":false"));

        const auto otp = ekyc::waitFor(StepFourApi(context()).registerOTPFinalStep());
        QCOMPARE(sandbox.lastRequest()["bodySize"].toInt(), 0);
        QVERIFY(!otp.data.sessionToConfirmed.isEmpty());

        // A wrong code does not use up the session: the same sessionToConfirmed is accepted with
        // the right code straight afterwards.
        const auto wrong = ekyc::waitFor(StepFourApi(context()).stepFourConfirmOtp(otp.data.sessionToConfirmed, "999999"));
        QCOMPARE(wrong.status, QString("FAIL"));   // returned for the OTP screen to count
        const auto finish = ekyc::waitFor(StepFourApi(context()).stepFourConfirmOtp(otp.data.sessionToConfirmed, sandbox.lastOtp()));
        const auto request = sandbox.lastRequest();
        QCOMPARE(request["target"].toString(), QString("//user-api/lead-auth/private/api/confirmOTP"));
        QCOMPARE(request["body"].toString(),
                 "{\"sessionToConfirmed\":\"" + otp.data.sessionToConfirmed + "\",\"otp\":\"" + sandbox.lastOtp() + "\"}");
        QCOMPARE(finish.status, QString("SUCCESS"));
        QVERIFY(!finish.data.accountNumber.isEmpty());
        // This is the user name sent with step 4.2 above, so that submission has to come before
        // the final confirmation.
        QCOMPARE(finish.data.zntUserName, QString("nguyenvanan"));
        QVERIFY(!console.mentions(token));
        // Searches for the key as well as the code, so a printed confirmation body would be caught
        // even with its value hidden.
        QVERIFY(!console.mentions("\"otp\""));
        QVERIFY(!console.mentions(sandbox.lastOtp()));
    }

    void wholeJourneyPrintsNoSecret()
    {
        sandbox.scenario({{"otp", "730519"}});
        // Begins before the first call, and the test registers and confirms by hand instead of
        // using signIn(), so that the replies carrying the session and the jwt are captured too.
        ConsoleCapture console;
        const auto registered = ekyc::waitFor(StepOneApi(context()).stepOneSubmit("0903111222", "079090009999", "", "", ""));
        const QString otp = sandbox.lastOtp();
        const auto confirmed = ekyc::waitFor(StepOneApi(context()).stepOneConfirmOtp("0903111222", "079090009999",
                                                                      registered.data.sessionToConfirmed, otp, "", "", ""));
        // From here on the calls are made with the real token from the confirmation, the very
        // value that must not turn up in the console.
        context().session().setValue(confirmed.data.jwt);
        ekyc::waitFor(StepTwoApi(context()).selectSpecialAccount("0903111222", true));
        ekyc::waitFor(StepFourApi(context()).getLeadInfo42());
        // These two checks give the next two their meaning: replies really were printed while
        // capturing, and there is a real token to search for.
        QVERIFY(console.mentions("API_RESPONSE: "));
        QVERIFY(!confirmed.data.jwt.isEmpty());
        QVERIFY(!console.mentions(confirmed.data.jwt));
        QVERIFY(!console.mentions(otp));
    }
};

// Like the tests of the partner helper, this needs no display, and the .moc include must follow
// because the Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(TestEndpointGroups)
#include "test_endpoint_groups.moc"
