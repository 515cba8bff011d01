// The QML preview item: declared from the Ekyc module, drawing the controller's live picture
// centred and scaled to cover the screen.
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "platform/camera/camera_preview_item.h"
#include "camera_test_support.h"

Q_IMPORT_QML_PLUGIN(EkycPlugin)

using namespace ekyc;
using namespace camera_test;

class CameraPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void scaling_data()
    {
        QTest::addColumn<QSizeF>("item");
        QTest::addColumn<QRectF>("expected");
        // a = 390/844, c = 1280/720: s = 1 / (a × c) = 1.2172, the picture spans the height.
        QTest::newRow("phone") << QSizeF(390, 844) << QRectF(-42.375, 0, 474.75, 844);
        // a × c above 1: scaled by a × c, the picture spans the width.
        QTest::newRow("wide window") << QSizeF(800, 600) << QRectF(0, -411.11, 800, 1422.22);
        QTest::newRow("exact fit") << QSizeF(720, 1280) << QRectF(0, 0, 720, 1280);
    }

    void scaling()
    {
        QFETCH(QSizeF, item);
        QFETCH(QRectF, expected);
        const QRectF rect = CameraPreviewItem::pictureRect(item, QSizeF(720, 1280), 1280.0 / 720.0);
        QVERIFY2(std::abs(rect.x() - expected.x()) < 0.05 && std::abs(rect.y() - expected.y()) < 0.05
                     && std::abs(rect.width() - expected.width()) < 0.05 && std::abs(rect.height() - expected.height()) < 0.05,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())));
        QVERIFY(rect.contains(QRectF(QPointF(0, 0), item)));   // always covers the screen
    }

    void drawsTheLivePictureFromQml()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import QtQuick.Window
            import Ekyc
            Window {
                width: 390; height: 844; visible: true; color: "black"
                property alias preview: preview
                CameraPreview { id: preview; anchors.fill: parent }
            })", QUrl(QStringLiteral("qrc:/test/Preview.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY(window);
        auto *preview = qobject_cast<CameraPreviewItem *>(root->property("preview").value<QObject *>());
        QVERIFY(preview);

        auto service = customerScene();
        auto controller = service->createController(run(service->availableCameras())[0], ResolutionPreset::high, false);
        preview->setProperty("controller", QVariant::fromValue(static_cast<CameraController *>(controller.get())));
        QCOMPARE(preview->controller(), controller.get());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QImage shot = window->grabWindow();
        QCOMPARE(shot.pixel(195, 422), qRgb(0, 0, 0));   // nothing before the camera runs

        run(controller->initialize());
        QTRY_VERIFY(window->grabWindow().pixel(195, 422) != qRgb(0, 0, 0));
        shot = window->grabWindow().scaled(390, 844);
        // Screen point (x, y) shows point (x + 42.375, y) of the picture scaled to 474.75 x 844.
        const QImage picture = controller->previewImage().scaled(475, 844, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int total = 0, samples = 0;
        for (int y = 40; y < 844; y += 50)
            for (int x = 20; x < 390; x += 30) {
                total += colourDistance(shot.pixel(x, y), picture.pixel(x + 42, y));
                ++samples;
            }
        QVERIFY2(total / samples < 8, qPrintable(QString::number(total / samples)));

        // A released controller shows nothing more; the item holds no dangling pointer.
        controller.reset();
        QTRY_VERIFY(!preview->controller());
    }
};

QTEST_MAIN(CameraPreviewTest)
#include "test_camera_preview.moc"
