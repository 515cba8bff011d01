// The module as its features build it: the state holders in their fixed order whatever the order
// of the features, made only when first needed and reading each other through their interfaces;
// every route a feature declares opens a screen of the QML module whose root is an EKycPage.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include "app/ekyc_module.h"
#include "context/feature.h"
#include "context/state_container.h"
#include "navigation/route_table.h"
#include "platform/camera_service.h"
#include "step_one/ekyc_step_one_notifier.h"
#include "step_two/ekyc_step_two_notifier.h"

using namespace ekyc;

namespace {

std::unique_ptr<ModuleContext> bareContext()
{
    ModuleContext::Options options;
    options.cameraService = std::make_shared<NoCameraService>();
    return std::make_unique<ModuleContext>(std::move(options));
}

} // namespace

class TestFeatures : public QObject {
    Q_OBJECT
private slots:
    void holdersKeepTheFixedOrder_data()
    {
        QTest::addColumn<bool>("reversed");
        QTest::newRow("features as listed") << false;
        QTest::newRow("features listed backwards") << true;
    }
    void holdersKeepTheFixedOrder()
    {
        QFETCH(bool, reversed);
        auto context = bareContext();
        std::vector<Feature> features = moduleFeatures();
        if (reversed) std::reverse(features.begin(), features.end());
        installFeatures(*context, features);
        QCOMPARE(context->holders().registrationOrder(),
                 QStringList({"SplashScreenNotifier", "EKycStepOneNotifier", "EKycOTPNotifier", "FeeDetailModalNotifier",
                              "EKycStepTwoNotifier", "EKycStepFourNotifier",
                              "EKycStepThreeNotifier", "EKycStepThreeLivenessNotifier",
                              "CaptureFrontIDNotifier", "CaptureBackIDNotifier", "CaptureLivenessNotifier"}));
    }

    void holdersAreMadeWhenFirstNeededAndReadEachOther()
    {
        auto context = bareContext();
        installFeatures(*context, moduleFeatures());
        StateContainer &holders = context->holders();
        QVERIFY(!holders.isCreated(typeid(EKycStepOneNotifier)));
        EKycStepTwoNotifier &stepTwo = holders.get<EKycStepTwoNotifier>();
        QVERIFY(!holders.isCreated(typeid(EKycStepOneNotifier)));   // a reference, not yet used
        // step two reads step one's phone number through StepOneSession
        holders.get<EKycStepOneNotifier>().setPhoneNumber("0912345678");
        QCOMPARE(&holders.get<StepOneSession>(), static_cast<StepOneSession *>(&holders.get<EKycStepOneNotifier>()));
        QCOMPARE(&holders.get<LastStepHolder>(), static_cast<LastStepHolder *>(&stepTwo));
        QCOMPARE(&holders.get<EKycStepTwoNotifier>(), &stepTwo);   // one per module
    }

    void aPlaceOrRouteTakenTwiceIsRefused()
    {
        auto context = bareContext();
        installFeatures(*context, moduleFeatures());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, installFeatures(*context, {moduleFeatures().front()}));
    }

    void everyRouteOpensAPageOfTheModule()
    {
        auto context = bareContext();
        installFeatures(*context, moduleFeatures());
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        const auto &routes = context->routes().routes();
        QVERIFY(routes.contains("/") && routes.contains("/step_one") && routes.contains("/otp_step_one"));
        for (const RouteDeclaration &route : routes) {
            QQmlComponent component(&engine, RouteTable::screenUrl(route.qmlFile));
            std::unique_ptr<QObject> page(component.createWithInitialProperties(route.properties));
            QVERIFY2(page, qPrintable(route.name + ": " + component.errorString()));
            // the navigator gives every page these two
            QVERIFY2(page->metaObject()->indexOfProperty("routeName") >= 0, qPrintable(route.qmlFile));
            QVERIFY2(page->metaObject()->indexOfProperty("routeArguments") >= 0, qPrintable(route.qmlFile));
        }
    }
};

QTEST_MAIN(TestFeatures)
#include "test_features.moc"
