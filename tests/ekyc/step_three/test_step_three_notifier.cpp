// Step three's state holder against the sandbox over TLS: both uploads with what goes on the
// wire, the reply rules of each side, every failure kind, the review actions and the
// introduction's actions, on a fresh module context per test.
#include <QCryptographicHash>
#include <QtTest>

#include "flow_test_support.h"
#include "helpers/app_data.h"
#include "helpers/build_settings.h"
#include "platform/temporary_files.h"
#include "step_three/ekyc_step_three_notifier.h"

using namespace ekyc;
using namespace ekyc::test;

namespace {

const QString kPid = QStringLiteral("001090012345");   // the specimen card's number
// The general error text. The failure table expects it in the message box, as a toast or in both,
// depending on the kind of failure.
const QString kGeneral = QStringLiteral("Đã có lỗi xảy ra vui lòng thử lại sau");

// Each call builds an equal picture, so a test can upload one and compare the review with another.
// Its size, 753 x 480, is found again in the uploaded JPEG.
QImage cardPicture()
{
    QImage picture(753, 480, QImage::Format_RGBA8888);
    picture.fill(QColor(210, 190, 160));
    return picture;
}

// What the capture screen sees of one side while an upload runs.
struct SideSeen {
    // The upload helper fills the two members by position, so their order must stay: loading
    // first, picture second.
    bool loading = false;
    bool pictureShown = false;
};

} // namespace

// Needed for the data tables that have a column of card sides.
Q_DECLARE_METATYPE(ekyc::CardSide)

class TestStepThreeNotifier : public FlowTest {
    Q_OBJECT

    EKycStepThreeNotifier &stepThree() { return module->holder<EKycStepThreeNotifier>(); }

    // Uploads one side for a capture screen; returns how often the camera was released.
    int upload(CardSide side, QObject *screen, QList<SideSeen> *seen = nullptr)
    {
        int released = 0;
        // The lambda holds this call's parameters by reference and the connection has no context
        // object to end it. It has to be cut before the function returns, or a later change signal
        // would use variables that are gone.
        auto connection = connect(&stepThree(), &EKycStepThreeNotifier::changed, [&] {
            if (seen)
                seen->append({stepThree().isLoading(), side == CardSide::front ? stepThree().isCapturedFrontImage()
                                                                               : stepThree().isCapturedBackImage()});
        });
        auto onSuccess = [&released] { ++released; };
        // finish() runs the upload to its end, so when this helper returns the reply has been
        // handled and the count is final.
        finish(side == CardSide::front ? stepThree().uploadImageFront(screen, cardPicture(), onSuccess)
                                       : stepThree().uploadImageBack(screen, cardPicture(), onSuccess));
        disconnect(connection);
        return released;
    }
    static QString captureRoute(CardSide side)
    {
        return side == CardSide::front ? QStringLiteral("/step_three_front_camera") : QStringLiteral("/step_three_back_camera");
    }
    QString message(CardSide side)
    {
        return side == CardSide::front ? stepThree().captureFrontCameraErrorMessage() : stepThree().captureBackCameraErrorMessage();
    }
    bool isError(CardSide side)
    {
        return side == CardSide::front ? stepThree().isCaptureFrontCameraError() : stepThree().isCaptureBackCameraError();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startSandbox());
        // short deadlines, so that a reply that never begins or a body that stops coming is a
        // time-out here
        QVERIFY(shortenDeadlines(3000, 500));
    }
    void init()
    {
        // Also drops the scenario and faults of the test before, so each test starts with a
        // service that accepts everything.
        sandbox->reset();
        newModule();
        // The module is new for each test and so is its session, so the token has to be set again
        // each time.
        context().session().setValue(sandbox->session("0912345678", kPid, "2").value("token").toString());
    }
    void cleanup() { module.reset(); }
    void cleanupTestCase() { sandbox.reset(); }

    void anAcceptedPictureIsUploadedAndReviewed_data()
    {
        QTest::addColumn<CardSide>("side");
        QTest::newRow("front") << CardSide::front;
        QTest::newRow("back") << CardSide::back;
    }
    void anAcceptedPictureIsUploadedAndReviewed()
    {
        QFETCH(CardSide, side);
        const bool front = side == CardSide::front;
        // The review takes the place of the current route, so the capture route must be there
        // first for the history check to mean anything.
        navigation().pushNamed(captureRoute(side));
        // Stands in for the capture screen. The upload only acts on the screen while this object
        // lives, so it must outlast the call.
        QObject screen;
        QList<SideSeen> seen;
        // The success callback is where the capture screen lets go of its camera. It must run once
        // for an accepted picture and, as the other tests check, not at all otherwise.
        QCOMPARE(upload(side, &screen, &seen), 1);

        // while it uploads the control spins and the window shows the picture; then both stop
        QVERIFY(std::any_of(seen.begin(), seen.end(), [](const SideSeen &s) { return s.loading && s.pictureShown; }));
        QVERIFY(!stepThree().isLoading());
        // The flag covers only the time of the upload. The picture itself stays in the review
        // image, which the next line compares pixel by pixel.
        QVERIFY(!(front ? stepThree().isCapturedFrontImage() : stepThree().isCapturedBackImage()));
        QCOMPARE(front ? stepThree().reviewFrontImage() : stepThree().reviewBackImage(), cardPicture());
        QVERIFY(!isError(side));
        QCOMPARE(navigation().routingHistory(),
                 QStringList({front ? EKycStepThreeNotifier::frontReviewRoute : EKycStepThreeNotifier::backReviewRoute}));

        // one multipart part "file" holding the JPEG (see thePictureIsKeptOnlyWhileItUploads)
        const QString name = front ? "front" : "back";
        const QJsonArray sent = sandbox->requestsTo("private/api/pid/" + name);
        QCOMPARE(sent.size(), 1);
        const QJsonArray parts = sent.first().toObject().value("parts").toArray();
        QCOMPARE(parts.size(), 1);
        const QJsonObject part = parts.first().toObject();
        QCOMPARE(part.value("name").toString(), QString("file"));
        QCOMPARE(part.value("filename").toString(), name + ".jpeg");
        // Compared as the exact string, so sending the usual image/jpeg would fail here.
        QCOMPARE(part.value("contentType").toString(), QString("file/jpeg"));

        // the review reads what the service read
        if (front) {
            QCOMPARE(stepThree().frontName(), QString("NGUYỄN VĂN AN"));
            QCOMPARE(stepThree().frontPid(), kPid);
            QCOMPARE(stepThree().frontDob(), QString("01/01/1990"));
            QCOMPARE(stepThree().frontDoe(), QString("01/01/2040"));
        } else {
            QCOMPARE(stepThree().backIssueDate(), QString("01/01/2025"));
            // The place of issue is only required to be there, while the other fields are compared
            // with the specimen's values.
            QVERIFY(!stepThree().backIssueLoc().isEmpty());
            // True for the sandbox's default card; anOldIdCardHasNoExpiryRow covers the opposite
            // case.
            QVERIFY(stepThree().showsExpiryDate());
        }
    }

    // A front reply fails in any letter case; a back reply only as "FAIL" exactly.
    // The JPEG written to the temporary folder is what is sent, in a folder only its owner reads,
    // and it is deleted once the service has answered.
    void thePictureIsKeptOnlyWhileItUploads()
    {
        navigation().pushNamed(captureRoute(CardSide::front));
        // Holds one reply for 300 ms. In that gap the request has arrived but the upload is not
        // over, so the file can be read while it should still exist.
        sandbox->addFault({{"path", EKycStepThreeNotifier::frontPath}, {"delayMs", 300}, {"times", 1}});
        QObject screen;
        // The task is kept in a local and not passed to finish(), because the test has to look at
        // the disk while it is still running.
        QCoro::Task<void> running = stepThree().uploadImageFront(&screen, cardPicture(), [] {});
        QTRY_VERIFY_WITH_TIMEOUT(!sandbox->requestsTo("private/api/pid/front").isEmpty(), 10000);   // the reply is held
        // The file on disk ends in .jpg although the part is sent as front.jpeg, so the two names
        // cannot be used for each other.
        const QString path = context().temporaryFiles().filePath("front.jpg");
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        const QJsonObject part = sandbox->requestsTo("private/api/pid/front").first().toObject().value("parts").toArray().first().toObject();
        // The sandbox reports the hash of what it received. Equal hashes mean that the bytes sent
        // are those on disk, with no second encoding between.
        QCOMPARE(part.value("sha256").toString(), QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
        // JPEG loses detail, so the pixels cannot be compared with cardPicture(). Only the size
        // is.
        QCOMPARE(QImage::fromData(bytes, "JPG").size(), QSize(753, 480));
        const QFileInfo folder(QFileInfo(path).absolutePath());
        QCOMPARE(folder.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::ExeOther | QFileDevice::ExeGroup),
                 QFileDevice::Permissions());
        QTRY_VERIFY_WITH_TIMEOUT(running.isReady(), 10000);
        // Checked once the task is done. The deletion is part of the upload, so nobody else has to
        // clean up.
        QVERIFY(!QFile::exists(path));
        QCOMPARE(navigation().routingHistory(), QStringList({EKycStepThreeNotifier::frontReviewRoute}));
    }

    void replyRules_data()
    {
        QTest::addColumn<CardSide>("side");
        QTest::addColumn<QString>("failStatus");
        QTest::addColumn<bool>("reviewed");
        QTest::newRow("front FAIL") << CardSide::front << "FAIL" << false;
        QTest::newRow("front fail") << CardSide::front << "fail" << false;
        QTest::newRow("back FAIL") << CardSide::back << "FAIL" << false;
        // The only row that reaches the review: a back reply with "fail" in small letters is not
        // taken as a failure, while the front row with the same word is.
        QTest::newRow("back fail") << CardSide::back << "fail" << true;
    }
    void replyRules()
    {
        QFETCH(CardSide, side);
        QFETCH(QString, failStatus);
        QFETCH(bool, reviewed);
        const bool front = side == CardSide::front;
        // Sets the code for the side under test alone. The code picks the text of the message box
        // and failStatus is the word the reply rules are tried with.
        sandbox->setScenario({{"codes", QJsonObject{{front ? "pidFront" : "pidBack", "OCR-06"}}}, {"failStatus", failStatus}});
        navigation().pushNamed(captureRoute(side));
        QObject screen;
        QCOMPARE(upload(side, &screen), reviewed ? 1 : 0);
        // Can name the back review without asking for the side, because the one row with reviewed
        // set is a back row.
        QCOMPARE(navigation().routingHistory().last(),
                 reviewed ? EKycStepThreeNotifier::backReviewRoute : captureRoute(side));
        QCOMPARE(isError(side), !reviewed);
        // A reply taken as accepted must leave the box empty even though it carried an error code.
        QCOMPARE(message(side), reviewed ? QString() : QString("Ảnh chụp bị mờ hoặc lóa, vui lòng chụp lại"));
        QVERIFY(!stepThree().isLoading());
        QVERIFY(!(front ? stepThree().isCapturedFrontImage() : stepThree().isCapturedBackImage()));
    }

    // Whatever goes wrong, the capture screen stays with its camera, the control stops spinning and
    // the message box says what happened.
    void failuresLeaveTheCaptureScreenUsable_data()
    {
        QTest::addColumn<CardSide>("side");
        QTest::addColumn<QJsonObject>("fault");   // empty: nothing listens on the service address
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("toasts");
        const QString timedOut = "Không thể kết nối được máy chủ, vui lòng thử lại sau";
        // Seven kinds of failure on two sides give 14 rows, with the same texts and toasts
        // expected on both.
        for (const CardSide side : {CardSide::front, CardSide::back}) {
            const QString name = side == CardSide::front ? "front" : "back";
            const QString path = "user-api/lead-auth/private/api/pid/" + name;
            // A number where the reply has a string, in a field that belongs to the side: valid
            // JSON that still cannot be read into the model.
            const QJsonObject wrongType = side == CardSide::front ? QJsonObject{{"data", QJsonObject{{"pid", 5}}}}
                                                                  : QJsonObject{{"data", QJsonObject{{"issueDate", 5}}}};
            // Returns the row by reference so that the columns can be streamed into it. The
            // temporary name lives until newRow() has copied it.
            auto row = [&](const char *kind) -> QTestData & { return QTest::newRow(qPrintable(name + " " + kind)); };
            // The box shows the message from the body although the status is 500, and the toast
            // shows the general text. The 502 row has no body to read, so both show the general
            // text.
            row("HTTP 500 with a FAIL body") << side
                << QJsonObject{{"path", path}, {"status", 500}, {"patch", QJsonObject{{"status", "FAIL"}, {"message", "Hệ thống bận"}}}}
                << "Hệ thống bận" << QStringList{kGeneral};
            row("HTTP 502 not JSON") << side << QJsonObject{{"path", path}, {"status", 502}, {"body", "<html>Bad gateway</html>"}}
                                     << kGeneral << QStringList{kGeneral};
            // No status is set here, so the request itself succeeds and only reading it fails.
            // That gives the message box without a toast, as in the next row.
            row("not JSON") << side << QJsonObject{{"path", path}, {"body", "OK"}} << kGeneral << QStringList();
            row("wrong type") << side << QJsonObject{{"path", path}, {"patch", wrongType}} << kGeneral << QStringList();
            row("time-out of the body") << side << QJsonObject{{"path", path}, {"bodyDelayMs", 3000}} << timedOut
                                        << QStringList{kGeneral};
            // a service that never begins its reply: the general deadline ends the wait
            row("reply never begins") << side << QJsonObject{{"path", path}, {"delayMs", 6000}} << timedOut
                                      << QStringList{kGeneral};
            // The refused connection also stays without a toast, unlike the two time-outs above.
            row("refused") << side << QJsonObject() << kGeneral << QStringList();
        }
    }
    void failuresLeaveTheCaptureScreenUsable()
    {
        QFETCH(CardSide, side);
        QFETCH(QJsonObject, fault);
        QFETCH(QString, message);
        QFETCH(QStringList, toasts);
        navigation().pushNamed(captureRoute(side));
        // Set up before the upload starts and kept in a named local, so the failure is in force
        // until the test ends.
        InjectedFailure failure(*sandbox, context(), fault);
        QObject screen;
        QCOMPARE(upload(side, &screen), 0);
        // Looks at the whole folder, not one file name, so it holds for either side and for any
        // partly written file.
        QVERIFY(QDir(context().temporaryFiles().directory()).isEmpty());   // the picture is not kept
        QCOMPARE(navigation().routingHistory(), QStringList({captureRoute(side)}));
        QVERIFY(!stepThree().isLoading());
        QVERIFY(!(side == CardSide::front ? stepThree().isCapturedFrontImage() : stepThree().isCapturedBackImage()));
        QVERIFY(isError(side));
        // The fetched column hides the member function of the same name, hence this->.
        QCOMPARE(this->message(side), message);
        QCOMPARE(toastMessages(module->navigator), toasts);
    }

    // The customer left the capture screen (its back icon cleared the side) before the reply came:
    // the reply is kept, and nothing moves or shows.
    void aReplyForAClosedScreenChangesNothing()
    {
        navigation().pushNamed("/step_three");
        navigation().pushNamed("/step_three_front_camera");
        // On the heap because it must be destroyed in the middle of the upload, which a local
        // could not be.
        auto *screen = new QObject;
        int released = 0;
        QCoro::Task<void> running = stepThree().uploadImageFront(screen, cardPicture(), [&released] { ++released; });
        // True at once: the upload has run up to its first wait before control comes back, so the
        // screen is deleted while a request is under way.
        QVERIFY(stepThree().isLoading());
        delete screen;
        // These three lines repeat by hand what leaving the screen does. They come before the
        // reply is handled, so any flag or route the late reply changed would show below.
        stepThree().setIsLoading(false);
        stepThree().setIsCapturedFrontImage(false);
        navigation().goBackTo("/step_three");
        // Only now does the reply get handled. The task is moved in, so running must not be used
        // afterwards.
        finish(std::move(running));
        QCOMPARE(released, 0);
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_three"}));
        QVERIFY(!stepThree().isLoading());
        QVERIFY(!stepThree().isCaptureFrontCameraError());
        // The data is stored even without a screen; only the camera callback, the navigation and
        // the flags are held back.
        QCOMPARE(stepThree().frontName(), QString("NGUYỄN VĂN AN"));
    }

    void anOldIdCardHasNoExpiryRow()
    {
        sandbox->setScenario({{"idCardKind", "old"}});
        QObject screen;
        // Both sides are needed: the date of expiry is read from the front reply and the type of
        // the card from the back one.
        upload(CardSide::front, &screen);
        upload(CardSide::back, &screen);
        QCOMPARE(stepThree().captureBackResponseModel().data.type, QString("old_back"));
        QCOMPARE(stepThree().frontDoe(), QString());
        QVERIFY(!stepThree().showsExpiryDate());
    }

    void introductionActions()
    {
        navigation().pushNamed("/step_two");
        navigation().pushNamed("/step_three");
        stepThree().start();
        QCOMPARE(navigation().routingHistory().last(), QString("/step_three_front_camera"));
        // Takes the front camera off again, which leaves step two and step three in the history
        // for the next action.
        navigation().pop();
        stepThree().backToStepTwo();   // step two is in the history: back to it
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_two"}));
        navigation().pushReplacementNamed("/step_three");
        // The history holds step three alone. Going back would find nothing, so the route is
        // replaced and the result is the same single entry as before.
        stepThree().backToStepTwo();   // it is not: step two replaces step three
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_two"}));
    }

    void generalConditionsOpenInTheBrowser_data()
    {
        QTest::addColumn<bool>("openable");
        QTest::newRow("the system can open it") << true;
        QTest::newRow("it cannot") << false;
    }
    void generalConditionsOpenInTheBrowser()
    {
        QFETCH(bool, openable);
        // The module's opener only records links, so no browser starts. The flag decides whether
        // it claims to be able to open one.
        module->urlOpener.openable = openable;
        stepThree().openGeneralConditions();
        const QUrl link(context().settings().document("generalTransactionConditions"));
        QVERIFY(link.scheme() == "https");
        // When the link cannot be opened, nothing may be recorded and the customer gets the toast
        // in its place.
        QCOMPARE(module->urlOpener.opened, openable ? QList<QUrl>{link} : QList<QUrl>{});
        QCOMPARE(toastMessages(module->navigator), openable ? QStringList() : QStringList{"Lỗi không tìm thấy trang web"});
    }

    void reviewActions()
    {
        HostRecorder host(context().channels());
        navigation().pushNamed("/step_three");
        navigation().pushReplacementNamed(EKycStepThreeNotifier::frontReviewRoute);
        // Sets the flag as well as the picture, so the retake below has something to clear.
        stepThree().setCapturedFrontImage(cardPicture());
        stepThree().retakeFront();
        QVERIFY(!stepThree().isCapturedFrontImage());
        QCOMPARE(stepThree().reviewFrontImage(), cardPicture());   // kept until the next upload
        // The retake replaces the review and does not stack on it, so repeated retakes do not make
        // the history longer.
        QCOMPARE(navigation().routingHistory(), QStringList({"/step_three_front_camera"}));
        navigation().pushReplacementNamed(EKycStepThreeNotifier::frontReviewRoute);
        // Confirming pushes the back camera on top of the front review, so the customer can still
        // return to that review.
        stepThree().confirmFront();
        QCOMPARE(navigation().routingHistory().last(), QString("/step_three_back_camera"));
        navigation().pushReplacementNamed(EKycStepThreeNotifier::backReviewRoute);
        stepThree().retakeBack();
        QCOMPARE(navigation().routingHistory().last(), QString("/step_three_back_camera"));
        navigation().pushReplacementNamed(EKycStepThreeNotifier::backReviewRoute);
        stepThree().confirmBack();
        // One entry is left for each confirmed review, with the next step on top. Both capture
        // routes are gone, because each review took the place of its camera.
        QCOMPARE(navigation().routingHistory(),
                 QStringList({"/step_three_front_camera_review", "/step_three_back_camera_review", "/step_three_liveeness_instruction"}));
        // Compared in order: a retake and then a confirmation for each side, with one event for
        // each action and none from the route changes between them.
        QCOMPARE(host.events(), QStringList({"REGISTER_eKYC_OCR_CMND_F_RETRY {\"dataArray\": []}",
                                             "REGISTER_eKYC_OCR_CMND_F {\"dataArray\": []}",
                                             "REGISTER_eKYC_OCR_CMND_B_RETRY {\"dataArray\": []}",
                                             "REGISTER_eKYC_OCR_CMND_B {\"dataArray\": []}"}));
    }
};

QTEST_MAIN(TestStepThreeNotifier)
#include "test_step_three_notifier.moc"
