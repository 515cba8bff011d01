// Step 4.1 against the sandbox over TLS: the load, the form's checks, what is sent, and what the
// customer is left with when a call fails.
#include <QtTest>

#include "flow_test_support.h"
#include "helpers/app_data.h"
#include "step_four/ekyc_step_four_notifier.h"

using namespace ekyc;
using namespace ekyc::test;

namespace {

// The free helpers below cannot reach the fixture's members, so init() points this at the new
// module and cleanup() clears it. They may be called only while a test is running.
TestContext *g_module = nullptr;   // the test's module
// Tests load through one call and check through another, so within a test this has to reach the
// same notifier each time.
EKycStepFourNotifier &holder() { return g_module->holder<EKycStepFourNotifier>(); }

// Runs the load to its end and hands back its result. The lambda is kept in a named variable
// because a coroutine reads its captures through the closure, which must still exist whenever the
// coroutine resumes.
bool load()
{
    bool loaded = false;
    auto run = [&]() -> QCoro::Task<void> { loaded = co_await holder().loadLeadInfo41(); };
    finish(run());
    return loaded;
}

// A place of the loaded catalogue, as a picker reports it.
EKycSearchableListModel province(const QString &code)
{
    const ProvinceInfos *p = holder().provinceCatalogue().province(code);
    // A code missing from the sandbox's catalogue is a mistake in the test's data, so the run
    // stops here with the code in the message instead of reading through a null pointer.
    if (!p) qFatal("no province %s", qPrintable(code));
    return EKycSearchableListModel::of(p->provinceCode, p->provinceName);
}

// The district is looked up inside its province, so both codes must belong together. The catalogue
// has to be loaded first, as for the other two place helpers.
EKycSearchableListModel district(const QString &provinceCode, const QString &code)
{
    const DistrictsInfos *d = holder().provinceCatalogue().district(provinceCode, code);
    if (!d) qFatal("no district %s", qPrintable(code));
    return EKycSearchableListModel::of(d->districtCode, d->districtName);
}

// The index counts the district's wards in catalogue order, from 0. The caller names a district
// that exists and an index within its list.
EKycSearchableListModel ward(const QString &provinceCode, const QString &districtCode, int index)
{
    const WardsInfos &w = holder().provinceCatalogue().district(provinceCode, districtCode)->wardsInfos.at(index);
    return EKycSearchableListModel::of(w.wardCode, w.wardName);
}

// The specimen card's permanent address, as the lead carries it.
QJsonObject cardAddress(const QString &group)
{
    // The group is the key prefix: "residential" gives residentialProvince,
    // residentialProvinceCode and so on, "current" the same six for the other address. The detail
    // line is left out because tests change it.
    return {{group + "Province", "Hà Nội"}, {group + "ProvinceCode", "01"}, {group + "District", "Quận Minh Họa"},
            {group + "DistrictCode", "999"}, {group + "Ward", "Phường Mẫu"}, {group + "WardCode", "99901"}};
}

} // namespace

// Step 4.1's state holder against the sandbox over TLS, signed in as a customer who has come
// through the face video, on a fresh module context per test (whose clock stands still, so
// toasts stay up).
class TestStepFourPointOne : public FlowTest {
    Q_OBJECT

    QJsonObject sentBody()
    {
        // Gives the last submission, so a test that sends twice sees the second. With none sent it
        // is an empty object, and a comparison then fails on its values.
        const QJsonArray sent = sandbox->requestsTo("additional/information");
        return sent.isEmpty() ? QJsonObject() : SandboxFixture::bodyOf(sent.last());
    }
    // The body exactly as sent: its keys in order.
    QStringList sentKeys()
    {
        // QJsonObject sorts its keys and would hide the order on the wire, so the recorded bytes
        // are decoded and parsed again with ordered_json, which keeps it. At least one submission
        // must have been sent.
        const QJsonArray sent = sandbox->requestsTo("additional/information");
        QStringList keys;
        const QByteArray raw = QByteArray::fromBase64(sent.last().toObject().value("bodyBase64").toString().toLatin1());
        const auto object = nlohmann::ordered_json::parse(raw.toStdString());
        for (const auto &item : object.items()) keys << QString::fromStdString(item.key());
        return keys;
    }
    void submit() { finish(holder().submitFourPointOne()); }

private slots:
    void initTestCase() { QVERIFY(startSandbox()); }
    void init()
    {
        // Tests count the recorded requests, exactly three after a load, so each starts from a
        // reset sandbox. The module is made before g_module points to it, and the session token
        // goes into that new module's context, before the test makes its first call.
        sandbox->reset();
        newModule();
        g_module = module.get();
        const QJsonObject session = sandbox->session("0912345678", "001090012345", "3-3");
        context().session().setValue(session.value("token").toString());
    }
    void cleanup()
    {
        // Cleared before the module is destroyed, so that holder() cannot reach a dead one.
        g_module = nullptr;
        module.reset();
    }
    // The sandbox is shared by all the tests and goes last, after cleanup() has released the final
    // module.
    void cleanupTestCase() { sandbox.reset(); }

    void loadFillsTheFormFromTheLeadAndBothCatalogues()
    {
        QSignalSpy changes(&holder(), &EKycStepFourNotifier::changed);
        QVERIFY(load());
        QVERIFY(holder().leadInfo41Loaded());
        // One lead call and two catalogue calls, in this order. The two catalogues differ only in
        // hasBranch, so the full target is compared and not just the path.
        QCOMPARE(sandbox->requests().size(), 3);
        QCOMPARE(sandbox->requests().at(0).toObject().value("target").toString(), QString("/user-api/lead-auth/private/api/get-lead"));
        QCOMPARE(sandbox->requests().at(1).toObject().value("target").toString(),
                 QString("/user-api/static/province/find-all?hasBranch=false"));
        QCOMPARE(sandbox->requests().at(2).toObject().value("target").toString(),
                 QString("/user-api/static/province/find-all?hasBranch=true"));
        const FourPointOneRequestModel &request = holder().fourPointOneRequestModel();
        QCOMPARE(request.gender, QString("0"));   // the card says "Nam"
        QCOMPARE(holder().genderIndex(), 0);
        QCOMPARE(holder().usCitizenIndex(), 0);
        QCOMPARE(QStringList({request.residentialProvinceCode, request.residentialDistrictCode, request.residentialWardCode}),
                 QStringList({"01", "999", "99901"}));
        // The box starts checked, in the holder and in the request alike. Other tests rely on
        // this: a single toggle unchecks it.
        QVERIFY(holder().usePermantAddressAsCurrentAddress());
        QVERIFY(request.isUseCurAddress);
        QCOMPARE(holder().residentialAddress(), QString("Số 1 Đường Ví Dụ"));
        // the card's district is in the catalogue the pickers get; the branches only in the other
        QCOMPARE(holder().provinceCatalogue().district("01", "999")->wardsInfos.first().wardName, QString("Phường Mẫu"));
        // The two catalogues must not be swapped or merged: the same province 01 has no branches
        // in the first and some in the second.
        QVERIFY(holder().provinceCatalogue().province("01")->branchInfos.isEmpty());
        QVERIFY(!holder().provinceCatalogueHasBranch().province("01")->branchInfos.isEmpty());
        // A lower bound only, so the load may signal further steps without breaking the test.
        QVERIFY(changes.size() >= 2);
        QVERIFY(toastMessages(module->navigator).isEmpty());
    }

    void purposeFromTheLead_data()
    {
        QTest::addColumn<QString>("uses");
        QTest::addColumn<int>("index");
        QTest::newRow("SALARY") << "SALARY" << 1;
        QTest::newRow("INTERNATIONAL_PAYMENT") << "INTERNATIONAL_PAYMENT" << 3;
        // Index 0 stands for "nothing recognised" as well as for the first purpose, so the index
        // alone does not tell what will be sent.
        QTest::newRow("empty: the first, sent empty") << "" << 0;
        QTest::newRow("unknown: the first, sent as it is") << "SAVINGS" << 0;
    }
    void purposeFromTheLead()
    {
        QFETCH(QString, uses);
        QFETCH(int, index);
        // The patch changes the lead the sandbox returns, so it has to be set before load().
        sandbox->setScenario({{"leadPatch", QJsonObject{{"uses", uses}}}});
        QVERIFY(load());
        QCOMPARE(holder().selectedUsesIndex(), index);
        submit();
        // Showing the first purpose must not write it into the request: "SAVINGS" is shown as
        // index 0 and still goes out as "SAVINGS".
        QCOMPARE(sentBody().value("uses").toString(), uses);
    }

    // The box checked: the permanent address goes in both groups, with the edited detail line.
    void sameAddressSendsThePermanentOneTwice()
    {
        // Made before the load, so an event reported too early would show up in the comparison
        // below.
        HostRecorder host(context().channels());
        QVERIFY(load());
        holder().residentialAddressEdited("Số 9 Ngõ Mới");
        submit();
        // Six place keys for each address and six others make the 18 keys of the body. The whole
        // objects are compared, so a key too many fails as surely as one missing.
        QJsonObject expected = cardAddress("residential");
        const QJsonObject current = cardAddress("current");
        for (auto it = current.begin(); it != current.end(); ++it) expected.insert(it.key(), it.value());
        expected.insert("gender", "0");
        expected.insert("isUSCitizen", false);
        expected.insert("residentialAddress", "Số 9 Ngõ Mới");
        expected.insert("isUseCurAddress", true);
        // The edit was made to the permanent line only. It reaches currentAddress because the box
        // is checked.
        expected.insert("currentAddress", "Số 9 Ngõ Mới");
        expected.insert("uses", "");
        QCOMPARE(sentBody(), expected);
        // The groups are not ordered alike: the permanent one pairs each name with its code, the
        // current one has three names and then three codes. The object comparison above cannot see
        // this.
        QCOMPARE(sentKeys(), QStringList({"gender", "isUSCitizen", "residentialProvince", "residentialProvinceCode",
                                          "residentialDistrict", "residentialDistrictCode", "residentialWard",
                                          "residentialWardCode", "residentialAddress", "isUseCurAddress", "currentProvince",
                                          "currentDistrict", "currentWard", "currentProvinceCode", "currentDistrictCode",
                                          "currentWardCode", "currentAddress", "uses"}));
        // The host gets a word, not the code: gender "0" is reported as Male, and "1" as Female in
        // the next test.
        QCOMPARE(host.events(), QStringList({"REGISTER_eKYC_INFORMATION_CONFIRM {\"dataArray\": [{\"gender\": \"Male\"}]}"}));
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_four_point_two"}));
        QVERIFY(!holder().isLoading());
        // the request itself keeps what the customer gave
        QCOMPARE(holder().fourPointOneRequestModel().currentAddress, QString());
    }

    void separateCurrentAddressAndEveryAnswer()
    {
        HostRecorder host(context().channels());
        QVERIFY(load());
        holder().chooseGender("1");
        // The choice arrives as text and must leave as a JSON boolean; toBool() gives false for
        // the string "true", so the check below would catch it.
        holder().chooseUSCitizen("true");
        holder().chooseUses(3);
        // This toggles rather than sets: the load leaves the box checked, so one call unchecks it.
        holder().checkUsePermantAddressAsCurrentAddress();
        QVERIFY(!holder().usePermantAddressAsCurrentAddress());
        holder().currentProvinceChosen(province("48"));
        // The district code is read from the catalogue instead of being written here, so the test
        // does not depend on which district the sandbox lists first.
        const QString danangDistrict = holder().provinceCatalogue().province("48")->districtsInfos.first().districtCode;
        holder().currentDistrictChosen(district("48", danangDistrict));
        // Ward 1 is the second of the district, so the test would notice if the first were taken
        // regardless of the choice.
        holder().currentWardChosen(ward("48", danangDistrict, 1));
        holder().currentAddressEdited("12 Bạch Đằng");
        submit();
        const QJsonObject body = sentBody();
        QCOMPARE(body.value("gender").toString(), QString("1"));
        QCOMPARE(body.value("isUSCitizen").toBool(), true);
        QCOMPARE(body.value("uses").toString(), QString("INTERNATIONAL_PAYMENT"));
        QCOMPARE(body.value("isUseCurAddress").toBool(), false);
        // The permanent address keeps the card's values: with the box unchecked, neither group
        // flows into the other.
        QCOMPARE(body.value("residentialWardCode").toString(), QString("99901"));
        QCOMPARE(body.value("residentialAddress").toString(), QString("Số 1 Đường Ví Dụ"));
        QCOMPARE(body.value("currentProvinceCode").toString(), QString("48"));
        QCOMPARE(body.value("currentProvince").toString(), province("48").name);
        QCOMPARE(body.value("currentDistrictCode").toString(), danangDistrict);
        QCOMPARE(body.value("currentDistrict").toString(), district("48", danangDistrict).name);
        QCOMPARE(body.value("currentWardCode").toString(), ward("48", danangDistrict, 1).code);
        QCOMPARE(body.value("currentWard").toString(), ward("48", danangDistrict, 1).name);
        QCOMPARE(body.value("currentAddress").toString(), QString("12 Bạch Đằng"));
        QCOMPARE(host.events(), QStringList({"REGISTER_eKYC_INFORMATION_CONFIRM {\"dataArray\": [{\"gender\": \"Female\"}]}"}));
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_four_point_two"}));
    }

    // What stops the submission, and what does not.
    void checks_data()
    {
        // The text in this column is an instruction that checks() turns into steps; an empty one
        // changes nothing. The last column is true only where the gender itself is missing, since
        // an incomplete address is refused without that mark.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("genderError");
        QTest::newRow("as loaded") << "" << true << false;
        QTest::newRow("no gender") << "no gender" << false << true;
        QTest::newRow("unknown gender from the service is sent as it is") << "gender 2" << true << false;
        // The lead fills only the permanent address. Once the box is unchecked the current one
        // counts, and it is empty.
        QTest::newRow("current address unchecked, no current province") << "uncheck" << false << false;
        // The old ward code 99901 is still in the request at this point, so it is the missing
        // district that has to stop the form.
        QTest::newRow("new permanent province, no district yet") << "new province" << false << false;
        QTest::newRow("new permanent district, no ward yet") << "new district" << false << false;
        QTest::newRow("new province, district and ward") << "new place" << true << false;
        // The empty line marks its field but does not block the form, and it is sent empty.
        QTest::newRow("empty permanent detail line") << "empty line" << true << false;
    }
    void checks()
    {
        QFETCH(QString, change);
        QFETCH(bool, valid);
        QFETCH(bool, genderError);
        QJsonObject patch;
        // Null stands for a lead without a gender. Rows that do not touch the lead pass an empty
        // patch.
        if (change == "no gender") patch.insert("gender", QJsonValue::Null);
        if (change == "gender 2") patch.insert("gender", "2");
        sandbox->setScenario({{"leadPatch", patch}});
        QVERIFY(load());
        if (change == "uncheck") holder().checkUsePermantAddressAsCurrentAddress();
        // The three "new" rows build on each other: all choose the province, "new district" and
        // "new place" go on to the district, and "new place" alone reaches the ward. The order
        // matters because each choice clears something below it.
        if (change.startsWith("new")) holder().residentialProvinceChosen(province("48"));
        const QString danangDistrict = holder().provinceCatalogue().province("48")->districtsInfos.first().districtCode;
        if (change == "new district" || change == "new place") holder().residentialDistrictChosen(district("48", danangDistrict));
        if (change == "new place") holder().residentialWardChosen(ward("48", danangDistrict, 0));
        if (change == "empty line") {
            holder().residentialAddressEdited("");
            // The field's mark is read after it loses focus, as when a customer leaves it empty
            // and moves on.
            holder().residentialAddressLostFocus();
            QVERIFY(holder().residentalFourPointOneAddressError());
        }
        // Validated directly first, for the result and the gender mark, then again through
        // submit(), which must come to the same decision.
        QCOMPARE(holder().validateFourPointOne(), valid);
        QCOMPARE(holder().errorGender(), genderError);
        submit();
        if (valid) {
            QCOMPARE(sandbox->requestsTo("additional/information").size(), 1);
            QCOMPARE(navigation().routingHistory(), QStringList({"/step_four_point_two"}));
            QVERIFY(toastMessages(module->navigator).isEmpty());
        } else {
            // A refused form stops before the network: no request, one toast and no change of
            // screen.
            QCOMPARE(sandbox->requestsTo("additional/information").size(), 0);
            QCOMPARE(toastMessages(module->navigator), QStringList({"Vui lòng nhập đầy đủ thông tin"}));
            QVERIFY(navigation().routingHistory().isEmpty());
        }
        if (change == "gender 2") QCOMPARE(sentBody().value("gender").toString(), QString("2"));
        if (change == "empty line") QCOMPARE(sentBody().value("residentialAddress").toString(), QString());
        if (change == "new place") {
            QCOMPARE(sentBody().value("residentialProvinceCode").toString(), QString("48"));
            // With the box still checked, the newly chosen permanent ward is also sent as the
            // current one.
            QCOMPARE(sentBody().value("currentWardCode").toString(), ward("48", danangDistrict, 0).code);
        }
    }

    // A new province clears the district (code and name) and keeps the ward until a district
    // is chosen; the lead record, from which a re-created picker starts, follows.
    void placesClearTheLevelBelow()
    {
        QVERIFY(load());
        holder().residentialProvinceChosen(province("48"));
        // A reference to the holder's live model, not a copy, so the checks further down see
        // choices made after this line.
        const FourPointOneRequestModel &request = holder().fourPointOneRequestModel();
        QCOMPARE(QStringList({request.residentialProvince, request.residentialDistrict, request.residentialDistrictCode}),
                 QStringList({province("48").name, "", ""}));
        // The ward code outlives the change of province while the district code does not.
        // Validation therefore cannot rely on the ward code alone.
        QCOMPARE(request.residentialWardCode, QString("99901"));
        // These three read the lead record and the lines above the request. Both have to move
        // together, or a picker made again would start from a place the form no longer holds.
        QCOMPARE(QStringList({holder().residentialProvinceCode(), holder().residentialDistrictCode(), holder().residentialWardCode()}),
                 QStringList({"48", "", "99901"}));
        const QString danangDistrict = holder().provinceCatalogue().province("48")->districtsInfos.first().districtCode;
        holder().residentialDistrictChosen(district("48", danangDistrict));
        // Choosing the district is what finally clears the ward, in the request by name and code
        // and in the lead record by code.
        QCOMPARE(QStringList({request.residentialWard, request.residentialWardCode, holder().residentialWardCode()}),
                 QStringList({"", "", ""}));
        holder().currentProvinceChosen(province("01"));
        QCOMPARE(QStringList({holder().currentProvinceCode(), request.currentProvince}), QStringList({"01", "Hà Nội"}));
    }

    void detailLinesLosingFocus()
    {
        QVERIFY(load());
        // The lead gives no current line, so leaving the field at once marks it, even though the
        // box is checked. The permanent line came filled with the lead and stays unmarked at the
        // end.
        holder().currentAddressLostFocus();
        QVERIFY(holder().currentFourPointOneAddressError());
        holder().currentAddressEdited("1 Tràng Tiền");
        holder().currentAddressLostFocus();
        // The mark goes once the field is left with text in it.
        QVERIFY(!holder().currentFourPointOneAddressError());
        holder().residentialAddressLostFocus();
        QVERIFY(!holder().residentalFourPointOneAddressError());
    }

    // Each call of the load failing: its toast, nothing loaded, and the load can be tried again.
    void failedLoads_data()
    {
        // A fault names the path and how the reply goes wrong: a status, a patch over the normal
        // JSON, or a raw body. The expected toast is the service's own message for a FAIL reply
        // and the general text for the others.
        QTest::addColumn<QJsonObject>("fault");   // empty: nothing listens on the service address
        QTest::addColumn<QStringList>("toasts");
        const QString general = "Đã có lỗi xảy ra vui lòng thử lại sau";
        const QString lead = "user-api/lead-auth/private/api/get-lead";
        const QString provinces = "user-api/static/province/find-all";
        QTest::newRow("lead HTTP 500") << QJsonObject{{"path", lead}, {"status", 500}} << QStringList{general};
        QTest::newRow("lead FAIL") << QJsonObject{{"path", lead}, {"patch", QJsonObject{{"status", "FAIL"}, {"message", "Hồ sơ không tồn tại"}}}}
                                   << QStringList{"Hồ sơ không tồn tại"};
        QTest::newRow("lead of the wrong type")
            << QJsonObject{{"path", lead}, {"patch", QJsonObject{{"data", QJsonObject{{"gender", 1}}}}}} << QStringList{general};
        // Both catalogue calls share this path, and the fault strikes once, so it hits the first
        // of them.
        QTest::newRow("catalogue HTTP 500") << QJsonObject{{"path", provinces}, {"status", 500}} << QStringList{general};
        QTest::newRow("catalogue not JSON") << QJsonObject{{"path", provinces}, {"body", "<html>"}} << QStringList{general};
        QTest::newRow("refused connection") << QJsonObject() << QStringList{general};
    }
    void failedLoads()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(QStringList, toasts);
        {
            // Limited to one request, so a reply that fails does not spoil the retry after the
            // block.
            if (!fault.isEmpty()) fault.insert("times", 1);
            // The failure lasts as long as this object: the inner braces end it, and the second
            // load then finds the service working.
            InjectedFailure failure(*sandbox, context(), fault);
            QVERIFY(!load());
            QVERIFY(!holder().leadInfo41Loaded());
            // The exact list means one toast per failed load, even when the connection is refused
            // and any further call would fail as well.
            QCOMPARE(toastMessages(module->navigator), toasts);
        }
        // The retry uses the same holder, so a failed load must leave nothing behind that blocks
        // the next.
        QVERIFY(load());
        QVERIFY(holder().leadInfo41Loaded());
    }

    // A failed or refused submission: the spinner stops, the customer stays with the answers.
    void failedSubmissions_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<QStringList>("toasts");
        const QString path = "user-api/lead-auth/private/api/additional/information";
        const QString general = "Đã có lỗi xảy ra vui lòng thử lại sau";
        // The text for an HTTP error differs from the general one, with a comma and no "sau" at
        // the end. The two must not be merged.
        QTest::newRow("HTTP 500") << QJsonObject{{"path", path}, {"status", 500}}
                                  << QStringList{"Đã có lỗi xảy ra, vui lòng thử lại"};
        QTest::newRow("FAIL reply") << QJsonObject{{"path", path}, {"patch", QJsonObject{{"status", "FAIL"}, {"message", "Địa chỉ chưa hợp lệ"}}}}
                                    << QStringList{"Địa chỉ chưa hợp lệ"};
        QTest::newRow("refused connection") << QJsonObject() << QStringList{general};
    }
    void failedSubmissions()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(QStringList, toasts);
        HostRecorder host(context().channels());
        // The form is loaded before the fault is set, so the failure strikes the submission alone.
        QVERIFY(load());
        // An answer that differs from the lead's "0", so the check below can tell a kept answer
        // from one reset to the loaded value.
        holder().chooseGender("1");
        {
            if (!fault.isEmpty()) fault.insert("times", 1);
            InjectedFailure failure(*sandbox, context(), fault);
            submit();
        }
        QVERIFY(!holder().isLoading());
        QCOMPARE(module->navigator.toastsShown(), toasts);
        QVERIFY(navigation().routingHistory().isEmpty());
        // The host hears of the confirmation only when the service has accepted it, so a failed
        // call reports nothing.
        QVERIFY(host.events().isEmpty());
        QCOMPARE(holder().fourPointOneRequestModel().gender, QString("1"));
        // and the customer can send again
        submit();
        // The history holds one entry after two submissions, as the failed one added none.
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_four_point_two"}));
    }

    void backGoesToTheLivenessInstructions()
    {
        HostRecorder host(context().channels());
        // Nothing is loaded first: going back has to work without a lead. The event's dataArray is
        // empty, unlike the one for confirming, which carries the gender.
        holder().backFromFourPointOne();
        QCOMPARE(host.events(), QStringList({"REGISTER_eKYC_INFORMATION_BACK {\"dataArray\": []}"}));
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_three_liveeness_instruction"}));
    }
};

QTEST_MAIN(TestStepFourPointOne)
#include "test_step_four_point_one.moc"
