// The sandbox on its own, spoken to over real TLS with a plain Qt client that trusts only the
// test CA: the lead's journey, token and partner checks, the raw header record, faults and the
// reference data.
#include <QtTest>

#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>

#include "data/catalogue.h"
#include "sandbox_process.h"

using ekyc::test::SandboxProcess;
using ekyc::test::headerValue;

namespace {

struct Answer {
    int status = 0;
    QByteArray body;
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

const QByteArray kRegistrationTail =
    "\"channel\":\"MOBILE_TKA/android\",\"partnerCode\":\"\",\"referralCode\":\"\",\"campaignId\":\"\",\"adjustAdid\":\"\","
    "\"adjustNetworkName\":\"\",\"adjustCampaignName\":\"\",\"adjustTrackerName\":\"\",\"adjustAdgroupName\":\"\",\"adjustCreativeName\":\"\"";

QByteArray registration(const QString &phone, const QString &pid)
{
    return "{\"phone\":\"" + phone.toUtf8() + "\",\"pid\":\"" + pid.toUtf8() + "\"," + kRegistrationTail + "}";
}

QByteArray confirmation(const QString &phone, const QString &pid, const QString &session, const QString &otp)
{
    return "{\"phone\":\"" + phone.toUtf8() + "\",\"pid\":\"" + pid.toUtf8()
           + "\",\"channel\":\"MOBILE_TKA/android\",\"sessionToConfirmed\":\"" + session.toUtf8() + "\",\"otp\":\""
           + otp.toUtf8()
           + "\",\"partnerCode\":\"\",\"referralCode\":\"\",\"campaignId\":\"\",\"adjustAdid\":\"\",\"adjustNetworkName\":\"\","
             "\"adjustCampaignName\":\"\",\"adjustTrackerName\":\"\",\"adjustAdgroupName\":\"\",\"adjustCreativeName\":\"\"}";
}

} // namespace

class TestSandbox : public QObject {
    Q_OBJECT
    SandboxProcess sandbox;
    QNetworkAccessManager nam;
    QSslConfiguration tls;

    Answer send(const QByteArray &method, const QString &path, const QByteArray &body = {},
                const QList<QPair<QByteArray, QByteArray>> &headers = {}, QHttpMultiPart *multipart = nullptr)
    {
        QNetworkRequest request(QUrl(sandbox.baseUrl() + path));
        request.setSslConfiguration(tls);
        for (const auto &[name, value] : headers) request.setRawHeader(name, value);
        if (!body.isEmpty() && !request.hasRawHeader("Content-Type")) request.setRawHeader("Content-Type", "application/json");
        QNetworkReply *reply = multipart ? nam.post(request, multipart) : nam.sendCustomRequest(request, method, body);
        if (multipart) multipart->setParent(reply);
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
        if (reply->error() != QNetworkReply::NoError && answer.status == 0) qWarning() << reply->errorString();
        delete reply;
        return answer;
    }

    QString confirmedToken(const QString &phone, const QString &pid)
    {
        const auto registered = send("POST", "user-api/lead-auth/public/api/register", registration(phone, pid)).json();
        const QString session = registered["data"].toObject()["sessionToConfirmed"].toString();
        const auto confirmed = send("POST", "/user-api/lead-auth/public/api/confirmOTP",
                                    confirmation(phone, pid, session, sandbox.lastOtp()))
                                   .json();
        return confirmed["data"].toObject()["jwt"].toString();
    }

    static QHttpMultiPart *filePart(const QByteArray &field, const QByteArray &bytes)
    {
        auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"" + field + "\"; filename=\"front.jpeg\"");
        part.setRawHeader("Content-Type", "file/jpeg");
        part.setBody(bytes);
        multipart->append(part);
        return multipart;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(sandbox.start({"--otp", "246810"}));
        tls = QSslConfiguration::defaultConfiguration();
        // trust nothing but the sandbox's test CA
        tls.setCaCertificates(QSslCertificate::fromPath(sandbox.caPath()));
    }
    void init() { sandbox.reset(); }

    void journeyIsRecordedAndAReturningLeadResumes()
    {
        const QString phone = "0987654321", pid = "079123456789";
        const auto registered = send("POST", "user-api/lead-auth/public/api/register", registration(phone, pid));
        QCOMPARE(registered.status, 200);
        QCOMPARE(registered.json()["code"].toString(), QString("LEAD-01"));
        QCOMPARE(sandbox.lastOtp(), QString("246810"));

        const QString token = confirmedToken(phone, pid);
        QVERIFY(!token.isEmpty());
        const QList<QPair<QByteArray, QByteArray>> auth{{"Authorization", "Bearer " + token.toUtf8()}};
        QCOMPARE(send("POST", "user-api/lead-auth/private/api/select/special-account",
                      "{\"accountNumber\":\"8886868\",\"isPhone\":false}", auth).status, 200);
        QCOMPARE(send("POST", "user-api/lead-auth/private/api/pid/front", {}, auth, filePart("file", "jpeg bytes")).status,
                 200);

        // the same customer comes back: a new OTP, and the confirmation names the recorded step
        const auto again = send("POST", "user-api/lead-auth/public/api/register", registration(phone, pid)).json();
        QCOMPARE(again["code"].toString(), QString("LEAD-01"));
        const auto confirmed = send("POST", "/user-api/lead-auth/public/api/confirmOTP",
                                    confirmation(phone, pid, again["data"].toObject()["sessionToConfirmed"].toString(),
                                                 "246810")).json();
        QCOMPARE(confirmed["status"].toString(), QString("SUCCESS"));
        QCOMPARE(confirmed["data"].toObject()["lastStep"].toString(), QString("3-1"));
        QCOMPARE(confirmed["data"].toObject()["type"].toString(), QString("SPECIAL"));
    }

    void registrationCodesFollowTheLeadsHistory()
    {
        confirmedToken("0912000001", "001090000001");
        // the same ID number with another phone: LEAD-02 naming the recorded phone
        const auto other = send("POST", "user-api/lead-auth/public/api/register", registration("0912000002", "001090000001")).json();
        QCOMPARE(other["code"].toString(), QString("LEAD-02"));
        QCOMPARE(other["data"].toObject()["phoneDB"].toString(), QString("0912000001"));
        // a customer the core banking knows: LEAD-09 with the bank's phone
        const auto known = send("POST", "user-api/lead-auth/public/api/register", registration("0912000003", "001099000009")).json();
        QCOMPARE(known["code"].toString(), QString("LEAD-09"));
        QVERIFY(!known["data"].toObject()["phoneT24"].toString().isEmpty());
        // a forced code that resumes without an OTP hands the token back at once
        sandbox.scenario({{"codes", QJsonObject{{"register", "LEAD-03"}}}});
        const auto resumed = send("POST", "user-api/lead-auth/public/api/register", registration("0912000001", "001090000001")).json();
        QCOMPARE(resumed["code"].toString(), QString("LEAD-03"));
        QVERIFY(!resumed["data"].toObject()["jwt"].toString().isEmpty());
    }

    void wrongOtpAndForcedConfirmationCodes()
    {
        const auto registered = send("POST", "user-api/lead-auth/public/api/register", registration("0912000004", "001090000004")).json();
        const QString session = registered["data"].toObject()["sessionToConfirmed"].toString();
        const auto wrong = send("POST", "/user-api/lead-auth/public/api/confirmOTP",
                                confirmation("0912000004", "001090000004", session, "000000")).json();
        QCOMPARE(wrong["status"].toString(), QString("FAIL"));
        QVERIFY(!wrong["message"].toString().isEmpty());
        sandbox.scenario({{"codes", QJsonObject{{"confirmOtp", "LEAD-04"}}}});
        const auto owned = send("POST", "/user-api/lead-auth/public/api/confirmOTP",
                                confirmation("0912000004", "001090000004", session, "246810")).json();
        QCOMPARE(owned["status"].toString(), QString("SUCCESS"));
        QCOMPARE(owned["code"].toString(), QString("LEAD-04"));
    }

    void privatePathsRefuseAMissingOrWrongToken_data()
    {
        QTest::addColumn<QByteArray>("authorization");
        QTest::newRow("none") << QByteArray();
        QTest::newRow("unknown token") << QByteArray("Bearer eyJhbGciOiJIUzI1NiJ9.forged");
        QTest::newRow("token without Bearer") << QByteArray("VALID");
    }
    void privatePathsRefuseAMissingOrWrongToken()
    {
        QFETCH(QByteArray, authorization);
        const QString token = sandbox.session();
        QList<QPair<QByteArray, QByteArray>> headers;
        if (authorization == "VALID") headers << qMakePair(QByteArray("Authorization"), token.toUtf8());
        else if (!authorization.isEmpty()) headers << qMakePair(QByteArray("Authorization"), authorization);
        QCOMPARE(send("GET", "user-api/lead-auth/private/api/get-lead", {}, headers).status, 401);
        headers = {{"Authorization", "Bearer " + token.toUtf8()}};
        QCOMPARE(send("GET", "user-api/lead-auth/private/api/get-lead", {}, headers).status, 200);
    }

    void partnerPathsCheckBothTokens_data()
    {
        QTest::addColumn<QByteArray>("tokenKey");
        QTest::addColumn<QByteArray>("csrf");
        QTest::addColumn<int>("status");
        QTest::newRow("both right") << QByteArray("sandbox-token-key") << QByteArray("sandbox-csrf-token") << 200;
        QTest::newRow("wrong key") << QByteArray("other") << QByteArray("sandbox-csrf-token") << 401;
        QTest::newRow("missing csrf") << QByteArray("sandbox-token-key") << QByteArray() << 401;
    }
    void partnerPathsCheckBothTokens()
    {
        QFETCH(QByteArray, tokenKey);
        QFETCH(QByteArray, csrf);
        QFETCH(int, status);
        QList<QPair<QByteArray, QByteArray>> headers{{"TokenKey", tokenKey}, {"ChannelType", "Web"}};
        if (!csrf.isEmpty()) headers << qMakePair(QByteArray("x-csrf-token"), csrf);
        const auto answer = send("POST", "rest/v1/services/parse?parseType=LegalIdFront&faceIdType=CCCD", {}, headers,
                                 filePart("image", "jpeg bytes"));
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.json()["statusCode"].toInt(), status == 200 ? 0 : 401);
    }

    void recordKeepsTheHeaderBlockAsSentWithEmptyValues()
    {
        send("GET", "tutorial", {}, {{"partnerCode", ""}, {"lang", "vi"}, {"campaignCode", ""}});
        const auto request = sandbox.lastRequest();
        bool present = false;
        QCOMPARE(headerValue(request, "partnerCode", &present), QString());
        QVERIFY(present);
        headerValue(request, "campaignCode", &present);
        QVERIFY(present);
        const QStringList names = ekyc::test::headerNames(request);
        QVERIFY(names.indexOf("partnerCode") < names.indexOf("lang"));
        QVERIFY(names.indexOf("lang") < names.indexOf("campaignCode"));
        QVERIFY(!names.contains("X-Sandbox-Front"));
    }

    void faultsReplaceOrPatchRepliesAndRunOut()
    {
        sandbox.fault({{"path", "tutorial"}, {"status", 500}, {"body", "not json"}, {"contentType", "text/plain"},
                       {"times", 1}});
        const auto broken = send("GET", "tutorial");
        QCOMPARE(broken.status, 500);
        QCOMPARE(broken.body, QByteArray("not json"));
        QCOMPARE(send("GET", "tutorial").status, 200);

        const QString token = sandbox.session();
        sandbox.fault({{"path", "/user-api/lead-auth/private/api/cardInfo"}, {"patch", QJsonObject{{"code", 7}}}});
        const auto patched = send("GET", "user-api/lead-auth/private/api/cardInfo", {},
                                  {{"Authorization", "Bearer " + token.toUtf8()}});
        QCOMPARE(patched.json()["code"].toInt(), 7);
        QVERIFY(patched.json()["data"].toObject()["cards"].toArray().size() >= 2);
    }

    void adminIsNotOnThePublicPort()
    {
        QCOMPARE(send("GET", "requests").status, 404);
        QCOMPARE(send("POST", "reset").status, 404);
    }

    void catalogueHasRealNamesWithDiacritics()
    {
        const auto withBranches = send("GET", "user-api/static/province/find-all?hasBranch=true").json();
        const auto provinces = withBranches["data"].toObject()["provinceInfos"].toArray();
        QCOMPARE(provinces.size(), 63);
        QStringList found;
        for (const auto &p : provinces) {
            const auto province = p.toObject();
            for (const auto &d : province["districtsInfos"].toArray())
                for (const auto &w : d.toObject()["wardsInfos"].toArray())
                    found << province["provinceName"].toString() + "/" + d.toObject()["districtName"].toString() + "/"
                                 + w.toObject()["wardName"].toString();
            if (province["provinceName"] == "Đà Nẵng") QVERIFY(!province["branchInfos"].toArray().isEmpty());
        }
        QVERIFY(found.contains("Hà Nội/Quận Ba Đình/Phường Phúc Xá"));
        QVERIFY(found.contains("Thành phố Hồ Chí Minh/Quận 1/Phường Bến Nghé"));
        QVERIFY(found.contains("Đà Nẵng/Quận Hải Châu/Phường Hải Châu I"));

        const auto plain = send("GET", "user-api/static/province/find-all?hasBranch=false").json();
        for (const auto &p : plain["data"].toObject()["provinceInfos"].toArray())
            QVERIFY(p.toObject()["branchInfos"].toArray().isEmpty());
    }

    void countryCatalogueHasTheCountrysSize()
    {
        const auto &catalogue = sandbox::countryCatalogue();
        int districts = 0, wards = 0;
        for (const auto &p : catalogue) {
            districts += int(p.districts.size());
            for (const auto &d : p.districts) wards += int(d.wards.size());
        }
        QCOMPARE(int(catalogue.size()), 63);
        QVERIFY(districts >= 650 && districts <= 750);
        QVERIFY(wards >= 10000 && wards <= 11000);
    }
};

QTEST_GUILESS_MAIN(TestSandbox)
#include "test_sandbox.moc"
