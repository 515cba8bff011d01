// The sandbox on its own, spoken to over real TLS with a plain Qt client that trusts only the
// test CA: the lead's journey, token and partner checks, the raw header record, faults and the
// reference data.
#include <QSslSocket>
#include <QTcpSocket>
#include <QtTest>

#include "data/catalogue.h"
#include "sandbox_client.h"

using ekyc::test::Answer;
using ekyc::test::FilePart;
using ekyc::test::Headers;
using ekyc::test::SandboxClient;
using ekyc::test::SandboxProcess;
using ekyc::test::headerValue;

namespace {

// Two paths start with a slash and two do not. Appended to a base URL that ends in one, the
// confirmations go out as "//user-api/...", so the tests exercise both spellings.
const QString kRegister = "user-api/lead-auth/public/api/register";
const QString kConfirm = "/user-api/lead-auth/public/api/confirmOTP";
const QString kFinalRegister = "user-api/lead-auth/private/api/registerOTP";
const QString kFinalConfirm = "/user-api/lead-auth/private/api/confirmOTP";

// Names no phone or ID number: the callers send the lead's bearer token along with it.
QByteArray finalConfirmation(const QString &session, const QString &otp)
{
    return "{\"sessionToConfirmed\":\"" + session.toUtf8() + "\",\"otp\":\"" + otp.toUtf8() + "\"}";
}

} // namespace

// One sandbox process serves the whole suite and is reset before each test, so a test must set up
// the leads, faults and forced codes it needs and may reuse none from another.
class TestSandbox : public QObject {
    Q_OBJECT
    SandboxProcess sandbox;
    // Built only after the sandbox has started, because its constructor reads the CA path. It
    // holds a reference to the sandbox, and being declared after it, is destroyed first.
    std::unique_ptr<SandboxClient> client;

    Answer send(const QByteArray &method, const QString &path, const QByteArray &body = {}, const Headers &headers = {})
    {
        return client->send(method, path, body, headers);
    }
    // Registers and returns the session without confirming it, so that a test can hold several
    // open sessions. The result is empty when the reply carries none.
    QString registerFor(const QString &phone, const QString &pid)
    {
        return client->post(kRegister, SandboxClient::registration(phone, pid)).data()["sessionToConfirmed"].toString();
    }
    // Sends the session and OTP exactly as given, so a test can pass a wrong OTP or a closed
    // session and look at the refusal.
    Answer confirm(const QString &phone, const QString &pid, const QString &session, const QString &otp)
    {
        return client->post(kConfirm, SandboxClient::confirmation(phone, pid, session, otp));
    }
    QString confirmedToken(const QString &phone, const QString &pid) { return client->signUp(phone, pid); }
    // The bytes are no real picture; the upload that uses them still expects a 200, so the test
    // needs no image data.
    static FilePart jpeg(const QByteArray &field) { return {field, "front.jpeg", "file/jpeg", "jpeg bytes"}; }

private slots:
    void initTestCase()
    {
        // The fixed OTP lets tests write "246810" as the right code and "000000" as a wrong one.
        QVERIFY(sandbox.start({"--otp", "246810"}));
        client = std::make_unique<SandboxClient>(sandbox);
    }
    // Qt Test calls this before each test function and before each row of a data-driven one, so
    // rows do not see each other's leads either.
    void init() { sandbox.reset(); }

    // Walks one lead through registration, account choice and front upload, then registers the
    // same customer again to see that the progress was kept.
    void journeyIsRecordedAndAReturningLeadResumes()
    {
        const QString phone = "0987654321", pid = "079123456789";
        const auto registered = send("POST", kRegister, SandboxClient::registration(phone, pid));
        QCOMPARE(registered.status, 200);
        QCOMPARE(registered.json()["code"].toString(), QString("LEAD-01"));
        QCOMPARE(sandbox.lastOtp(), QString("246810"));

        // This registers a second time before confirming, since signUp does both steps; the
        // session from the registration above stays unused.
        const QString token = confirmedToken(phone, pid);
        QVERIFY(!token.isEmpty());
        const Headers auth{{"Authorization", "Bearer " + token.toUtf8()}};
        QCOMPARE(send("POST", "user-api/lead-auth/private/api/select/special-account",
                      "{\"accountNumber\":\"8886868\",\"isPhone\":false}", auth).status, 200);
        QCOMPARE(client->upload("user-api/lead-auth/private/api/pid/front", jpeg("file"), auth).status,
                 200);

        // the same customer comes back: a new OTP, and the confirmation names the recorded step
        const auto again = send("POST", kRegister, SandboxClient::registration(phone, pid)).json();
        QCOMPARE(again["code"].toString(), QString("LEAD-01"));
        const auto confirmed =
            confirm(phone, pid, again["data"].toObject()["sessionToConfirmed"].toString(), "246810").json();
        QCOMPARE(confirmed["status"].toString(), QString("SUCCESS"));
        // Both values come from the private calls above: the front upload leaves the lead at step
        // 3-1, and the choice of a special account makes its type SPECIAL.
        QCOMPARE(confirmed["data"].toObject()["lastStep"].toString(), QString("3-1"));
        QCOMPARE(confirmed["data"].toObject()["type"].toString(), QString("SPECIAL"));
    }

    // A lead the admin interface placed at a recorded step and type: the same customer registers
    // again, gets an OTP, and the confirmation names that step and type.
    void aLeadPlacedAtAStepResumesThere()
    {
        const QString phone = "0912000010", pid = "001090000010";
        // Creates the lead directly, with no registration or OTP, so the step does not depend on
        // the uploads that would normally lead to it.
        sandbox.admin("POST", "/session", {{"phone", phone}, {"pid", pid}, {"lastStep", "4-1"}, {"type", "SPECIAL"}});
        const auto again = send("POST", kRegister, SandboxClient::registration(phone, pid)).json();
        QCOMPARE(again["code"].toString(), QString("LEAD-01"));
        const auto confirmed =
            confirm(phone, pid, again["data"].toObject()["sessionToConfirmed"].toString(), "246810").json();
        QCOMPARE(confirmed["data"].toObject()["lastStep"].toString(), QString("4-1"));
        QCOMPARE(confirmed["data"].toObject()["type"].toString(), QString("SPECIAL"));
        // without a type the lead keeps the one it has
        sandbox.admin("POST", "/session", {{"phone", phone}, {"pid", pid}, {"lastStep", "4"}});
        // Taking the first lead is enough: the reset before the test emptied the list, and the
        // same phone and ID number are used throughout.
        const QJsonObject lead = sandbox.admin("GET", "/leads").toArray().first().toObject();
        QCOMPARE(lead["lastStep"].toString(), QString("4"));
        QCOMPARE(lead["type"].toString(), QString("SPECIAL"));
    }

    // Each registration code is provoked by a different history: a recorded ID number with another
    // phone, a customer known to the bank, and a code forced through the scenario.
    void registrationCodesFollowTheLeadsHistory()
    {
        // The lead has to exist before the next call, which repeats its ID number with a phone
        // ending in 2 instead of 1.
        confirmedToken("0912000001", "001090000001");
        // the same ID number with another phone: LEAD-02 naming the recorded phone
        const auto other = send("POST", kRegister, SandboxClient::registration("0912000002", "001090000001")).json();
        QCOMPARE(other["code"].toString(), QString("LEAD-02"));
        QCOMPARE(other["data"].toObject()["phoneDB"].toString(), QString("0912000001"));
        // a customer the core banking knows: LEAD-09 with the bank's phone
        const auto known = send("POST", kRegister, SandboxClient::registration("0912000003", "001099000009")).json();
        QCOMPARE(known["code"].toString(), QString("LEAD-09"));
        QVERIFY(!known["data"].toObject()["phoneT24"].toString().isEmpty());
        // a forced code that resumes without an OTP hands the token back at once
        sandbox.scenario({{"codes", QJsonObject{{"register", "LEAD-03"}}}});
        // The same customer would otherwise get LEAD-01 and a new OTP, as the journey test shows,
        // so the token in this reply is due to the forced code.
        const auto resumed = send("POST", kRegister, SandboxClient::registration("0912000001", "001090000001")).json();
        QCOMPARE(resumed["code"].toString(), QString("LEAD-03"));
        QVERIFY(!resumed["data"].toObject()["jwt"].toString().isEmpty());
    }

    // The same session serves both confirmations: a wrong OTP does not use it up.
    void wrongOtpAndForcedConfirmationCodes()
    {
        const QString session = registerFor("0912000004", "001090000004");
        const auto wrong = confirm("0912000004", "001090000004", session, "000000").json();
        QCOMPARE(wrong["status"].toString(), QString("FAIL"));
        QVERIFY(!wrong["message"].toString().isEmpty());
        sandbox.scenario({{"codes", QJsonObject{{"confirmOtp", "LEAD-04"}}}});
        const auto owned = confirm("0912000004", "001090000004", session, "246810").json();
        // The forced code leaves the status at SUCCESS, so a caller has to read the code as well
        // to notice this case.
        QCOMPARE(owned["status"].toString(), QString("SUCCESS"));
        QCOMPARE(owned["code"].toString(), QString("LEAD-04"));
    }

    // A resend issues a new session; the module keeps confirming with the first one. Every session
    // issued since the last successful confirmation is open; the others are closed by it.
    void resendThenConfirmWithAnyOpenSession_data()
    {
        // The column is an index into the two sessions of the test, oldest first; 1 - used then
        // picks the other one.
        QTest::addColumn<int>("used");
        QTest::newRow("the first session, as the module sends it") << 0;
        QTest::newRow("the latest session") << 1;
    }
    void resendThenConfirmWithAnyOpenSession()
    {
        QFETCH(int, used);
        const QString phone = "0912000005", pid = "001090000005";
        // A braced list is evaluated from left to right, so sessions[0] is surely the one issued
        // first.
        const QStringList sessions{registerFor(phone, pid), registerFor(phone, pid)};
        QVERIFY(sessions[0] != sessions[1]);
        // A wrong OTP on an open session is answered with LEAD-06 and leaves it open, which the
        // successful confirmation below depends on.
        QCOMPARE(confirm(phone, pid, sessions[used], "000000").json()["code"].toString(), QString("LEAD-06"));

        const auto confirmed = confirm(phone, pid, sessions[used], sandbox.lastOtp()).json();
        QCOMPARE(confirmed["status"].toString(), QString("SUCCESS"));
        QCOMPARE(confirmed["code"].toString(), QString("LEAD-00"));
        QVERIFY(!confirmed["data"].toObject()["jwt"].toString().isEmpty());
        // the other session was issued before this confirmation: it is closed now
        const auto closed = confirm(phone, pid, sessions[1 - used], sandbox.lastOtp()).json();
        QCOMPARE(closed["status"].toString(), QString("FAIL"));
        // LEAD-07 marks a closed session. The OTP sent here is the right one, so the refusal can
        // only be about the session.
        QCOMPARE(closed["code"].toString(), QString("LEAD-07"));
    }

    // Covers a client that gave up waiting and repeats its confirmation: the repeat must succeed,
    // and the session stays usable until the customer registers again.
    void aConfirmationWhoseReplyWasLostCanBeAskedAgain()
    {
        const QString phone = "0912000006", pid = "001090000006";
        const QString session = registerFor(phone, pid);
        // The reply is held for 1500 ms while the client waits 300 ms, so it gives up first. With
        // times at 1 the delay is spent on that call, and the repeat below is answered normally.
        sandbox.fault({{"path", kConfirm}, {"delayMs", 1500}, {"times", 1}});
        const Answer lost = client->send("POST", kConfirm, SandboxClient::confirmation(phone, pid, session, "246810"),
                                         {}, 300);
        QCOMPARE(lost.status, 0);   // the client gave up before the reply came

        const auto again = confirm(phone, pid, session, "246810").json();
        QCOMPARE(again["status"].toString(), QString("SUCCESS"));
        // The lead has done nothing since its confirmation, so it is still at step 1.
        QCOMPARE(again["data"].toObject()["lastStep"].toString(), QString("1"));
        const QString token = again["data"].toObject()["jwt"].toString();
        // The token from the repeated confirmation has to work on a private path, not merely be
        // present.
        QCOMPARE(client->get("user-api/lead-auth/private/api/get-lead", token).status, 200);
        // Even after a success the session still checks the OTP: a wrong one gives LEAD-06, not
        // the LEAD-07 of a closed session.
        QCOMPARE(confirm(phone, pid, session, "000000").json()["code"].toString(), QString("LEAD-06"));
        // a new registration starts a new round: the confirmed session is spent
        registerFor(phone, pid);
        QCOMPARE(confirm(phone, pid, session, "246810").json()["code"].toString(), QString("LEAD-07"));
    }

    // Applies the session rules of the first OTP to the final one, which opens the account: an
    // earlier session still works after a resend, a repeat is answered alike, and success closes
    // the other session.
    void finalOtpSessionsFollowTheSameRule()
    {
        const QString token = confirmedToken("0912000007", "001090000007");
        // The empty body means that no Content-Type is added either; the token alone tells the
        // sandbox which lead is meant.
        const auto first = client->post(kFinalRegister, {}, token).json();
        QCOMPARE(first["code"].toString(), QString("LEAD-01"));
        const QString session = first["data"].toObject()["sessionToConfirmed"].toString();
        const QString resent = client->post(kFinalRegister, {}, token).data()["sessionToConfirmed"].toString();
        QVERIFY(!session.isEmpty() && resent != session);

        // Confirms with the first session although a second was issued since.
        const auto opened = client->post(kFinalConfirm, finalConfirmation(session, "246810"), token);
        QCOMPARE(opened.json()["status"].toString(), QString("SUCCESS"));
        const QString account = opened.data()["accountNumber"].toString();
        QVERIFY(!account.isEmpty());
        // the same confirmation again (its reply was lost): the same account, not a second one
        const auto repeated = client->post(kFinalConfirm, finalConfirmation(session, "246810"), token);
        // Compares the whole data object, so a repeat that opened another account or changed any
        // other member would fail here.
        QCOMPARE(repeated.data(), opened.data());
        QCOMPARE(client->post(kFinalConfirm, finalConfirmation(resent, "246810"), token).json()["code"].toString(),
                 QString("LEAD-07"));
    }

    void privatePathsRefuseAMissingOrWrongToken_data()
    {
        QTest::addColumn<QByteArray>("authorization");
        QTest::newRow("none") << QByteArray();
        QTest::newRow("unknown token") << QByteArray("Bearer eyJhbGciOiJIUzI1NiJ9.forged");
        // VALID is a marker, not a header value: a real token exists only once the test has asked
        // for one, so the test replaces the marker with it.
        QTest::newRow("token without Bearer") << QByteArray("VALID");
    }
    void privatePathsRefuseAMissingOrWrongToken()
    {
        QFETCH(QByteArray, authorization);
        const QString token = sandbox.session();
        Headers headers;
        if (authorization == "VALID") headers << qMakePair(QByteArray("Authorization"), token.toUtf8());
        else if (!authorization.isEmpty()) headers << qMakePair(QByteArray("Authorization"), authorization);
        // An empty authorization adds no header at all, which is the "none" row.
        QCOMPARE(send("GET", "user-api/lead-auth/private/api/get-lead", {}, headers).status, 401);
        headers = {{"Authorization", "Bearer " + token.toUtf8()}};
        // The counter-check: the same token with the Bearer prefix is accepted, so the refusal
        // above was due to the header and not to the lead or the path.
        QCOMPARE(send("GET", "user-api/lead-auth/private/api/get-lead", {}, headers).status, 200);
    }

    // The partner service authenticates by two headers of its own instead of the bearer token, and
    // a fault in either one is enough for a 401.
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
        Headers headers{{"TokenKey", tokenKey}, {"ChannelType", "Web"}};
        // The missing row leaves the header out rather than sending it empty.
        if (!csrf.isEmpty()) headers << qMakePair(QByteArray("x-csrf-token"), csrf);
        const auto answer = client->upload("rest/v1/services/parse?parseType=LegalIdFront&faceIdType=CCCD",
                                           {"image", "front.jpeg", "image/jpeg", "jpeg bytes"}, headers);
        QCOMPARE(answer.status, status);
        // The body has its own status code: 0 for success where HTTP says 200, but 401 in both
        // places for a refusal.
        QCOMPARE(answer.json()["statusCode"].toInt(), status == 200 ? 0 : 401);
    }

    // Checks that the record keeps headers with empty values and the order in which they were
    // sent.
    void recordKeepsTheHeaderBlockAsSentWithEmptyValues()
    {
        send("GET", "tutorial", {}, {{"partnerCode", ""}, {"lang", "vi"}, {"campaignCode", ""}});
        const auto request = sandbox.lastRequest();
        bool present = false;
        QCOMPARE(headerValue(request, "partnerCode", &present), QString());
        // The value alone proves nothing, because headerValue returns an empty string for an
        // absent header too. The flag is set anew by each call, so one variable serves both
        // checks.
        QVERIFY(present);
        headerValue(request, "campaignCode", &present);
        QVERIFY(present);
        const QStringList names = ekyc::test::headerNames(request);
        // An absent name has index -1, so a lost lang fails this comparison and a lost
        // campaignCode the next one.
        QVERIFY(names.indexOf("partnerCode") < names.indexOf("lang"));
        QVERIFY(names.indexOf("lang") < names.indexOf("campaignCode"));
        // The client did not send this header, so it must not appear in a record of what the
        // client sent.
        QVERIFY(!names.contains("X-Sandbox-Front"));
    }

    // Shows the two kinds of fault: one that replaces the reply outright and one that patches
    // single members of the normal reply.
    void faultsReplaceOrPatchRepliesAndRunOut()
    {
        sandbox.fault({{"path", "tutorial"}, {"status", 500}, {"body", "not json"}, {"contentType", "text/plain"},
                       {"times", 1}});
        const auto broken = send("GET", "tutorial");
        QCOMPARE(broken.status, 500);
        QCOMPARE(broken.body, QByteArray("not json"));
        // With times at 1 the fault was used up by the call before, so the normal page is back.
        QCOMPARE(send("GET", "tutorial").status, 200);

        const QString token = sandbox.session();
        sandbox.fault({{"path", "/user-api/lead-auth/private/api/cardInfo"}, {"patch", QJsonObject{{"code", 7}}}});
        const auto patched = send("GET", "user-api/lead-auth/private/api/cardInfo", {},
                                  {{"Authorization", "Bearer " + token.toUtf8()}});
        QCOMPARE(patched.json()["code"].toInt(), 7);
        // The patch changed the code to 7 but left the rest of the reply alone: the cards are
        // still in it.
        QVERIFY(patched.json()["data"].toObject()["cards"].toArray().size() >= 2);
    }

    // Found by fuzzing: a reply that echoes bytes which are not UTF-8 (the path, a header value)
    // could not be encoded, and the request got an HTTP 500 with no body instead of its answer.
    void repliesEchoBytesThatAreNotUtf8()
    {
        // The bytes FF and FE cannot occur in UTF-8, so the echoed path has to carry the
        // replacement character U+FFFD in their place.
        const auto unknown = send("GET", "no-such-path/%FF%FE");
        QCOMPARE(unknown.status, 404);
        QCOMPARE(unknown.json()["code"].toString(), QString("NOT_FOUND"));
        QVERIFY(unknown.json()["path"].toString().contains(QChar(0xFFFD)));
        // Passing a Content-Type keeps send from adding application/json, so the service sees the
        // wrong type with the raw byte FF in it.
        const auto wrongType = send("POST", kRegister, SandboxClient::registration("0912345678", "001090001234"),
                                    {{"Content-Type", "text/plain; charset=\xff"}});
        QCOMPARE(wrongType.status, 400);
        QCOMPARE(wrongType.json()["code"].toString(), QString("BAD_REQUEST"));
    }

    // Stopping while clients keep connections open: an idle keep-alive connection to the admin
    // interface and an HTTPS request whose reply is held back. The process ends by itself, rather
    // than after the keep-alive time or the held reply (or never).
    void terminateEndsTheProcessWithConnectionsOpen()
    {
        // A process of its own, since the test ends it and the shared one is still needed by the
        // tests that follow.
        SandboxProcess own;
        QVERIFY(own.start());
        // Ten minutes is far beyond the five seconds that stop allows, so the process has to
        // abandon the held reply in order to pass.
        own.fault({{"path", "tutorial"}, {"delayMs", 600000}, {"times", -1}});

        QTcpSocket admin;
        const QUrl adminUrl(own.adminUrl());
        admin.connectToHost(adminUrl.host(), quint16(adminUrl.port()));
        QVERIFY(admin.waitForConnected(5000));
        // One full exchange comes first, so that the connection is an idle HTTP/1.1 keep-alive one
        // and not merely an open socket.
        admin.write("GET /health HTTP/1.1\r\nHost: sandbox\r\n\r\n");
        QVERIFY(admin.waitForReadyRead(5000));
        QVERIFY(admin.readAll().startsWith("HTTP/1.1 200"));

        QSslSocket held;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // The CA comes from this test's own process, not from the shared sandbox.
        tls.setCaCertificates(QSslCertificate::fromPath(own.caPath()));
        held.setSslConfiguration(tls);
        const QUrl base(own.baseUrl());
        held.connectToHostEncrypted(base.host(), quint16(base.port()));
        QVERIFY2(held.waitForEncrypted(10000), qPrintable(held.errorString()));
        held.write("GET /tutorial HTTP/1.1\r\nHost: sandbox\r\n\r\n");
        // Polls the record until the request has arrived; stopping earlier could end the process
        // before it holds any reply.
        QTRY_VERIFY_WITH_TIMEOUT(!own.requests().isEmpty(), 10000);   // the request waits for its reply

        // True only if the process ended by itself in time; having to kill it gives false and
        // fails the test.
        QVERIFY(own.stop());
    }

    // Both paths exist on the admin interface, where the test helpers call them, so a 404 here
    // shows that the public port does not route to it.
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
        // Each ward is flattened to "province/district/ward", so one lookup checks the spelling of
        // all three names and that they belong together.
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

        // The flag in the query controls the branch lists: with false, each province comes with an
        // empty one.
        const auto plain = send("GET", "user-api/static/province/find-all?hasBranch=false").json();
        for (const auto &p : plain["data"].toObject()["provinceInfos"].toArray())
            QVERIFY(p.toObject()["branchInfos"].toArray().isEmpty());
    }

    void countryCatalogueHasTheCountrysSize()
    {
        // Read from code linked into the test, not over HTTP. The member called sandbox does not
        // hide the namespace, because a name before :: is looked up only among namespaces, types
        // and templates.
        const auto &catalogue = sandbox::countryCatalogue();
        int districts = 0, wards = 0;
        for (const auto &p : catalogue) {
            districts += int(p.districts.size());
            for (const auto &d : p.districts) wards += int(d.wards.size());
        }
        QCOMPARE(int(catalogue.size()), 63);
        // Districts and wards are checked by range, so small corrections to the data pass while a
        // truncated or doubled catalogue fails.
        QVERIFY(districts >= 650 && districts <= 750);
        QVERIFY(wards >= 10000 && wards <= 11000);
    }

    // Codes name one place each: the pickers find a district or a ward by its code alone.
    void catalogueCodesAreUnique()
    {
        for (const auto *catalogue : {&sandbox::realCatalogue(), &sandbox::countryCatalogue()}) {
            // Declared inside the loop, so each catalogue is checked by itself and the two may
            // share codes. Within one catalogue the sets span all provinces, so a code repeated in
            // another district or province is caught as well.
            QSet<std::string> provinces, districts, wards;
            int wardCount = 0, districtCount = 0;
            for (const auto &p : *catalogue) {
                provinces.insert(p.code);
                for (const auto &d : p.districts) {
                    districts.insert(d.code);
                    ++districtCount;
                    for (const auto &w : d.wards) {
                        // Checked before the insert, so that the failure message names the
                        // repeated ward code.
                        QVERIFY2(!wards.contains(w.code), w.code.c_str());
                        wards.insert(w.code);
                        ++wardCount;
                    }
                }
            }
            QCOMPARE(provinces.size(), qsizetype(catalogue->size()));
            // A set drops repeats, so two districts with one code among 700 would leave 699
            // entries against a count of 700.
            QCOMPARE(districts.size(), qsizetype(districtCount));
            QCOMPARE(wards.size(), qsizetype(wardCount));
        }
    }
};

// Runs the tests with a QCoreApplication: the network calls need an event loop but no display.
QTEST_GUILESS_MAIN(TestSandbox)
#include "test_sandbox.moc"
