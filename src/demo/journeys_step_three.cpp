// Step three: both sides of the ID card photographed, checked on the device, read by the service
// and reviewed; and what the customer sees when a picture is refused, the service cannot read it,
// or the camera does not start.
#include "capture_journey_support.h"
#include "demo_host.h"
#include "journey_support.h"
#include "journeys.h"
#include "scripted_customer.h"

#include "context/module_context.h"
#include "platform/camera/simulated_camera_service.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <stdexcept>

namespace {

// Takes a customer through photographing both sides of the ID card with a simulated camera, and
// checks the screens and the uploads the sandbox received. The journeys start through
// resumeAtFrontCamera, which brings a returning customer to the front's capture screen, and most
// then pass a refusal with expectMessage before reachFrontReview. frontUploads separates the two
// kinds of refusal: one made on the device leaves no upload, one made by the service does.
// resumeAtStepThree and throughStepThree are visible outside and can be used by longer journeys.
const QString kSpecimenPid = QStringLiteral("001090012345");   // the number on the simulated camera's card

// One side of the ID card: the capture screen films the card, the customer taps the capture
// control, and the review shows what the service read; returns the review screen.
QCoro::Task<QQuickItem *> captureSide(ScriptedCustomer &customer, QString side)
{
    // `side` selects the routes and the screens and also goes into the picture names. Anything
    // other than "front" is treated as the back.
    const bool front = side == QLatin1String("front");
    co_await customer.waitForRoute(front ? QStringLiteral("/step_three_front_camera") : QStringLiteral("/step_three_back_camera"));
    co_await customer.waitForItem(front ? QStringLiteral("frontCameraScreen") : QStringLiteral("backCameraScreen"));
    co_await customer.pause(400);   // the camera starts
    shot(customer, QStringLiteral("step_three_%1_camera").arg(side));
    // The control must be enabled before the tap, because being on the screen does not yet mean
    // that the camera can take a picture.
    customer.tap(co_await customer.waitForEnabled(QStringLiteral("captureButton")));
    co_await customer.waitForRoute(front ? QStringLiteral("/step_three_front_camera_review") : QStringLiteral("/step_three_back_camera_review"));
    QQuickItem *review = co_await customer.waitForItem(front ? QStringLiteral("frontReviewScreen") : QStringLiteral("backReviewScreen"));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_three_%1_review").arg(side));
    co_return review;
}

// The value a review row shows.
QString rowValue(QQuickItem *review, const QString &label)
{
    // Rows are named after their label, so "Họ và tên" is found as "reviewRow_Họ và tên". A label
    // changed on the screen has to be changed in the callers as well.
    QQuickItem *row = descendant(review, QStringLiteral("reviewRow_") + label);
    // A missing row gives an empty list, so the loop is skipped. Otherwise the first visible child
    // that holds a "value" decides, and hidden ones are passed over.
    for (QQuickItem *info : row ? row->childItems() : QList<QQuickItem *>())
        if (info->isVisible() && descendant(info, QStringLiteral("value"))) return textOf(descendant(info, QStringLiteral("value")));
    // Reached when the row or a visible value is missing; the empty string then fails the caller's
    // comparison.
    return QString();
}

// On step three's introduction, "Bắt đầu" leads to the front's capture screen.
QCoro::Task<void> resumeAtFrontCamera(JourneyContext &context, SandboxAdmin &admin)
{
    ScriptedCustomer &customer = context.customer;
    co_await resumeAtStepThree(context, admin);
    customer.tap(co_await customer.waitForItem(QStringLiteral("startButton")));
    co_await customer.waitForRoute(QStringLiteral("/step_three_front_camera"));
    co_await customer.waitForItem(QStringLiteral("frontCameraScreen"));
    co_await customer.pause(400);   // the camera starts
}

// The front uploads the sandbox received, each checked to be one part "file" named front.jpeg
// of type "file/jpeg".
QCoro::Task<int> frontUploads(SandboxAdmin &admin)
{
    // The whole log is read each time, so the number is a running total: a journey that sees 0,
    // then uploads once, sees 1.
    const QJsonValue requests = co_await admin.call("GET", QStringLiteral("requests"));
    int uploads = 0;
    for (const QJsonValue &entry : requests.toArray()) {
        const QJsonObject request = entry.toObject();
        // Matching the end of the path keeps the uploads of the back and other requests out of the
        // count.
        if (!request.value(QStringLiteral("path")).toString().endsWith(QStringLiteral("pid/front"))) continue;
        ++uploads;
        const QJsonArray parts = request.value(QStringLiteral("parts")).toArray();
        const QJsonObject part = parts.first().toObject();
        expect(parts.size() == 1 && part.value(QStringLiteral("name")).toString() == QStringLiteral("file")
                   && part.value(QStringLiteral("filename")).toString() == QStringLiteral("front.jpeg")
                   && part.value(QStringLiteral("contentType")).toString() == QStringLiteral("file/jpeg"),
               QStringLiteral("front upload %1 is one part \"file\" named front.jpeg of type file/jpeg").arg(uploads));
    }
    co_return uploads;
}

// The capture control stops turning and the message box says `message`.
QCoro::Task<void> expectMessage(ScriptedCustomer &customer, QString message, QString shotName)
{
    QQuickItem *box = co_await customer.waitForItem(QStringLiteral("messageBox"));
    // `waited` adds up the pauses and does not measure real time: at most 15000 / 50 = 300 looks.
    // Running out is not reported here; the last check below does that.
    for (int waited = 0; customer.findVisible(QStringLiteral("captureProgress")) && waited < 15000; waited += 50)
        co_await customer.pause(50);
    co_await settle(customer);
    shot(customer, shotName);
    // The text is read only after the control has stopped turning, when the outcome of the capture
    // is known.
    expect(textOf(descendant(box, QStringLiteral("messageText"))) == message, QStringLiteral("the message box says \"%1\"").arg(message));
    expect(!customer.findVisible(QStringLiteral("captureProgress")), QStringLiteral("the capture control is idle again"));
}

QCoro::Task<void> reachFrontReview(ScriptedCustomer &customer, QString shotName)
{
    customer.tap(co_await customer.waitForEnabled(QStringLiteral("captureButton")));
    // The route changes first and the screen is awaited next, so the picture taken for the record
    // shows the review and not the camera.
    co_await customer.waitForRoute(QStringLiteral("/step_three_front_camera_review"));
    co_await customer.waitForItem(QStringLiteral("frontReviewScreen"));
    co_await settle(customer);
    shot(customer, shotName);
}

// The screen refuses the first picture; the customer then shows the card's front, well lit.
QCoro::Task<int> cardRefusedThenAccepted(JourneyContext context, QString message, QString shotName)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    // Nothing here chooses the first picture, so the simulated camera must already be showing one
    // that leads to `message`.
    co_await resumeAtFrontCamera(context, admin);
    shot(customer, shotName + QStringLiteral("_camera"));
    customer.tap(co_await customer.waitForEnabled(QStringLiteral("captureButton")));
    co_await expectMessage(customer, message, shotName);
    // The refusal is made on the device, so the service must not have heard of the picture.
    expect((co_await frontUploads(admin)) == 0, QStringLiteral("nothing was uploaded"));
    // The camera is switched to the good front while the screen stays open; the short pause gives
    // it time to deliver the new picture.
    simulatedCamera(context).showShot(0, QStringLiteral("id_front"));
    co_await customer.pause(200);
    co_await reachFrontReview(customer, QStringLiteral("front_review"));
    expect((co_await frontUploads(admin)) == 1, QStringLiteral("the accepted front was uploaded once"));
    journeyLine(QStringLiteral("RESULT the front was accepted after \"%1\"").arg(message));
    co_return 0;
}

// Not a coroutine: it returns the task of cardRefusedThenAccepted, which takes its texts by value
// and so keeps its own copies after this function has returned.
QCoro::Task<int> wrongSideFirst(JourneyContext context)
{
    return cardRefusedThenAccepted(context, QStringLiteral("Hãy sử dụng đúng mặt giấy tờ tùy thân"), QStringLiteral("wrong_side"));
}

// Differs from the journey with the wrong side only in the message and the picture name; both run
// the same steps.
QCoro::Task<int> rejectedPicture(JourneyContext context)
{
    return cardRefusedThenAccepted(context, QStringLiteral("Tránh để giấy tờ bị chói sáng hoặc che khuất thông tin"),
                                   QStringLiteral("glare"));
}

// The service cannot read the first front; the customer captures again and goes on.
QCoro::Task<int> failedUploadThenRetry(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    co_await resumeAtFrontCamera(context, admin);
    const QJsonObject unreadable{{QStringLiteral("codes"), QJsonObject{{QStringLiteral("pidFront"), QStringLiteral("OCR-06")}}}};
    // Set after the capture screen is reached and before the tap, so the first upload is the one
    // refused.
    co_await admin.call("POST", QStringLiteral("scenario"), unreadable);
    customer.tap(co_await customer.waitForEnabled(QStringLiteral("captureButton")));
    co_await expectMessage(customer, QStringLiteral("Ảnh chụp bị mờ hoặc lóa, vui lòng chụp lại"), QStringLiteral("upload_failed"));
    // The refusal must not move the customer on, because the retry below taps the same screen's
    // capture control.
    expect(customer.currentRoute() == QStringLiteral("/step_three_front_camera"), QStringLiteral("the capture screen stays"));
    const QJsonObject readable{{QStringLiteral("codes"), QJsonObject{{QStringLiteral("pidFront"), QJsonValue::Null}}}};
    // Null lifts the forced code. It has to be gone before the next tap, or the second picture
    // would be refused too.
    co_await admin.call("POST", QStringLiteral("scenario"), readable);
    co_await reachFrontReview(customer, QStringLiteral("front_review_after_retry"));
    // Here the refused picture counts, since it was the service that turned it down: one refused
    // and one read make 2.
    expect((co_await frontUploads(admin)) == 2, QStringLiteral("two front uploads reached the service"));
    journeyLine(QStringLiteral("RESULT the front was read on the second try"));
    co_return 0;
}

// The camera does not start: the screen says so, nothing turns, and the customer can leave.
QCoro::Task<int> cameraFailure(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    ekyc::CameraFaults faults;
    faults.initializeError = true;
    // The fault is set before the capture screen opens, because the camera is started when that
    // screen appears.
    simulatedCamera(context).setFaults(faults);
    co_await resumeAtFrontCamera(context, admin);
    QQuickItem *message = co_await customer.waitForItem(QStringLiteral("cameraMessage"));
    co_await settle(customer);
    shot(customer, QStringLiteral("camera_failed"));
    expect(textOf(message) == QStringLiteral("Không mở được camera, vui lòng thử lại"), QStringLiteral("the screen says the camera did not open"));
    // waitForItem and not waitForEnabled: the control need not become enabled without a camera,
    // and the tap has to be made either way.
    customer.tap(co_await customer.waitForItem(QStringLiteral("captureButton")));
    co_await settle(customer);
    expect(!customer.findVisible(QStringLiteral("captureProgress")), QStringLiteral("a tap without a camera starts nothing"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("captureBackIcon")));
    // The capture screen must be gone and the introduction back before the journey ends, which
    // shows that the failure does not trap the customer.
    co_await waitForGone(customer, QStringLiteral("frontCameraScreen"));
    co_await customer.waitForItem(QStringLiteral("stepThreeScreen"));
    shot(customer, QStringLiteral("back_at_step_three"));
    journeyLine(QStringLiteral("RESULT back on /step_three after the camera failed"));
    co_return 0;
}

// Built before main runs. The names are the way to start these functions, which are local to this
// source file.
static const JourneyRegistration registered{{QStringLiteral("step-three-wrong-side"), wrongSideFirst},
                                            {QStringLiteral("step-three-rejected-picture"), rejectedPicture},
                                            {QStringLiteral("step-three-upload-retry"), failedUploadThenRetry},
                                            {QStringLiteral("step-three-camera-failure"), cameraFailure}};

} // namespace

// Brings a returning customer to step three's introduction. The sandbox answers the registration
// with "LEAD-03" and last step "2", so entering the identity opens step two, and declining there
// leads on. The ID number entered is the one on the simulated card, so that it agrees with what is
// read from the picture later.
QCoro::Task<void> resumeAtStepThree(JourneyContext &context, SandboxAdmin &admin)
{
    ScriptedCustomer &customer = context.customer;
    const QJsonObject resumed{{QStringLiteral("codes"), QJsonObject{{QStringLiteral("register"), QStringLiteral("LEAD-03")}}},
                              {QStringLiteral("lastStep"), QStringLiteral("2")}};
    co_await startFresh(context, &admin, QStringLiteral("scenario"), resumed);
    co_await enterIdentity(customer, QStringLiteral("0912345678"), kSpecimenPid, QString());
    co_await customer.waitForItem(QStringLiteral("stepTwoScreen"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("declineLink")));
    co_await customer.waitForRoute(QStringLiteral("/step_three"));
}

// Expects the introduction of step three on the screen, with the simulated camera showing the
// front and then the back, and stops at the liveness instruction without starting it.
QCoro::Task<void> throughStepThree(ScriptedCustomer &customer)
{
    customer.tap(co_await customer.waitForItem(QStringLiteral("startButton")));
    QQuickItem *front = co_await captureSide(customer, QStringLiteral("front"));
    expect(rowValue(front, QStringLiteral("Họ và tên")) == QStringLiteral("NGUYỄN VĂN AN"), QStringLiteral("the front review shows the card's name"));
    expect(rowValue(front, QStringLiteral("Số CMND/ CCCD")) == kSpecimenPid, QStringLiteral("the front review shows the card's number"));
    // The button is searched for below the review just returned, so one of the same name on
    // another screen cannot be tapped.
    customer.tap(descendant(front, QStringLiteral("confirmButton")));
    QQuickItem *back = co_await captureSide(customer, QStringLiteral("back"));
    expect(rowValue(back, QStringLiteral("Ngày hết hạn")) == QStringLiteral("01/01/2040"), QStringLiteral("the back review shows the expiry read from the front"));
    customer.tap(descendant(back, QStringLiteral("confirmButton")));
    co_await customer.waitForRoute(QStringLiteral("/step_three_liveeness_instruction"));
    co_await settle(customer);
    shot(customer, QStringLiteral("liveness_instruction"));
}
