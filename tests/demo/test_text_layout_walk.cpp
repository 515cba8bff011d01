#include "text_layout_walk.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <algorithm>
#include <memory>

// Each scene is a 200 x 200 window's content; a finding must name the text it is about.
class TextLayoutWalkTest : public QObject {
    Q_OBJECT
private slots:
    void findings_data();
    void findings();
};

void TextLayoutWalkTest::findings_data()
{
    QTest::addColumn<QByteArray>("scene");
    QTest::addColumn<QString>("expected");   // empty: no finding at all
    QTest::addColumn<int>("readable");       // the body text's size, for texts that shrink to fit

    // a long label cut short is found; an elided field hint is not (the field announces it)
    QTest::newRow("elided label") << QByteArray(R"(
        Text { width: 60; elide: Text.ElideRight; text: "a label much wider than its box" })")
                                  << QStringLiteral("cut off") << 0;
    QTest::newRow("elided placeholder") << QByteArray(R"(
        TextField { width: 80; placeholderText: "a hint much wider than the field itself" })")
                                        << QString() << 0;

    // a text past the end of a lone scroll view is out of reach
    QTest::newRow("beyond a scroll view") << QByteArray(R"(
        Flickable { width: 200; height: 100; contentHeight: 100
            Text { y: 150; text: "unreachable" } })")
                                          << QStringLiteral("beyond what") << 0;
    // a sideways row inside a page that scrolls down: the row scrolls its own texts into sight
    QTest::newRow("nested sideways row") << QByteArray(R"(
        Flickable { width: 200; height: 200; contentHeight: 300
            Flickable { width: 200; height: 40; contentWidth: 400; clip: true
                Text { x: 320; text: "far right" } } })")
                                         << QString() << 0;
    // but the page must still reach the row
    QTest::newRow("nested row out of reach") << QByteArray(R"(
        Flickable { width: 200; height: 200; contentHeight: 200
            Flickable { y: 250; width: 200; height: 40; contentWidth: 400; clip: true
                Text { text: "far down" } } })")
                                             << QStringLiteral("beyond what") << 0;
    // a clipping box holding a scroll view: the view's later lines are scrolled to, not cut off
    QTest::newRow("box holding a scroll view") << QByteArray(R"(
        Rectangle { width: 200; height: 60; clip: true
            Flickable { anchors.fill: parent; contentHeight: 200
                Text { y: 150; text: "further down" } } })")
                                               << QString() << 0;
    // ...unless the box hides part of the view itself
    QTest::newRow("scroll view taller than its box") << QByteArray(R"(
        Rectangle { width: 200; height: 60; clip: true
            Flickable { width: 200; height: 120; contentHeight: 120
                Text { y: 100; text: "never in sight" } } })")
                                                     << QStringLiteral("scroll view cut off by") << 0;
    // a clipping box without one hides what it cuts off
    // a fee beside a button that runs under the button's face
    QTest::newRow("text under a button") << QByteArray(R"(
        Row { Column { width: 60; Text { text: "1,000,000 VND" } }
            Rectangle { width: 60; height: 30; color: "green"
                Text { anchors.centerIn: parent; text: "Chọn" }
                MouseArea { anchors.fill: parent } } })")
                                         << QStringLiteral("runs under the control") << 0;
    // the same with room for the fee, and a back link whose tap area is laid over its label and
    // reaches around its icon
    QTest::newRow("labels of tap areas") << QByteArray(R"(
        Column {
            Row { Column { width: 110; Text { text: "1,000,000 VND" } }
                Rectangle { width: 60; height: 30; color: "green"
                    Text { anchors.centerIn: parent; text: "Chọn" }
                    MouseArea { anchors.fill: parent } } }
            Item { width: 200; height: 40
                Row { Rectangle { width: 24; height: 24 } Text { text: "Quay lại" } }
                MouseArea { anchors.fill: parent } }
            Item { width: 200; height: 30
                Rectangle { x: 8; width: 24; height: 24; MouseArea { anchors.fill: parent; anchors.margins: -8 } }
                Text { x: 36; text: "title" } } })")
                                         << QString() << 0;
    // a text behind a filled button that is not its own
    QTest::newRow("text hidden by a button") << QByteArray(R"(
        Item { Text { text: "behind" }
            Rectangle { width: 120; height: 40; color: "green"; MouseArea { anchors.fill: parent } } })")
                                             << QStringLiteral("runs under the control") << 0;
    // a title that shrinks to fit: not below the body text's size
    QTest::newRow("title shrinking too far") << QByteArray(R"(
        Text { width: 100; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 14; font.pixelSize: 21; text: "Step two: the title" })")
                                             << QStringLiteral("may shrink below") << 18;
    QTest::newRow("title shrinking to body size") << QByteArray(R"(
        Text { width: 200; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 18; font.pixelSize: 21; text: "Step two" })")
                                                  << QString() << 18;
    QTest::newRow("clipping box") << QByteArray(R"(
        Rectangle { width: 200; height: 60; clip: true
            Text { y: 50; text: "half hidden" } })")
                                  << QStringLiteral("cut off by") << 0;
}

void TextLayoutWalkTest::findings()
{
    QFETCH(QByteArray, scene);
    QFETCH(QString, expected);
    QFETCH(int, readable);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Controls.Basic\nItem { width: 200; height: 200\n" + scene + "\n}",
                      QUrl(QStringLiteral("qrc:/scene.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QQuickWindow window;
    window.resize(200, 200);
    auto *root = qobject_cast<QQuickItem *>(object.get());
    root->setParentItem(window.contentItem());

    const QStringList findings = textLayoutFindings(root, readable);
    if (expected.isEmpty()) {
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
    } else {
        const bool found = std::any_of(findings.cbegin(), findings.cend(), [&](const QString &line) { return line.startsWith(expected); });
        QVERIFY2(found, qPrintable(QStringLiteral("no \"%1\" in:\n%2").arg(expected, findings.join(QLatin1Char('\n')))));
    }
}

QTEST_MAIN(TextLayoutWalkTest)
#include "test_text_layout_walk.moc"
