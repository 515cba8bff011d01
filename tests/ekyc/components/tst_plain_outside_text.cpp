// Every text element of the module's QML that shows a bound text (a service's message, a host's
// value, a name read from the ID card) lays it out as plain text: with Qt's default format a text
// that looks like markup ("<b>", "<img src=…>", "<a href=…>") would be rendered as rich text.
// A text made of string literals only is the module's own and may be styled; a styled element
// whose bound parts are escaped in C++ says so in a comment ("outside parts escaped").
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

struct Finding {
    int line = 0;
    QString kind;
    QString text;
};

// The direct properties of a block: nested blocks (children, delegates) taken out.
QString directLevel(const QString &block)
{
    QString out;
    int depth = 0;
    for (const QChar c : block) {
        if (c == u'{') ++depth;
        if (depth == 0) out += c;
        if (c == u'}') --depth;
    }
    return out;
}

bool literalOnly(QString binding)
{
    static const QRegularExpression literals(QStringLiteral("\"(?:[^\"\\\\]|\\\\.)*\""));
    binding.remove(literals);
    binding = binding.section(u';', 0, 0);
    return binding.trimmed().remove(u'+').trimmed().isEmpty();
}

// The text elements of one QML source whose bound text may be laid out as markup.
QList<Finding> richBoundTexts(const QString &source)
{
    static const QRegularExpression element(QStringLiteral("(?m)^\\s*(Text|TextEdit|TextArea|Label)\\s*\\{"));
    static const QRegularExpression textBinding(QStringLiteral("(?m)^\\s*text:\\s*(.*(?:\\n\\s*\\+.*)*)"));
    static const QRegularExpression plain(QStringLiteral("(?m)^\\s*textFormat:\\s*(Text|TextEdit)\\.PlainText\\s*;?\\s*$"));
    QList<Finding> found;
    for (auto it = element.globalMatch(source); it.hasNext();) {
        const auto match = it.next();
        qsizetype end = match.capturedEnd();
        for (int depth = 1; depth > 0 && end < source.size(); ++end) {
            if (source.at(end) == u'{') ++depth;
            if (source.at(end) == u'}') --depth;
        }
        const QString block = source.mid(match.capturedEnd(), end - match.capturedEnd() - 1);
        const QString own = directLevel(block);
        if (plain.match(own).hasMatch() || own.contains(QLatin1String("outside parts escaped"))) continue;
        const auto binding = textBinding.match(own);
        if (binding.hasMatch() && literalOnly(binding.captured(1))) continue;
        found.append({int(source.left(match.capturedStart(1)).count(u'\n')) + 1, match.captured(1),
                      binding.hasMatch() ? binding.captured(1).left(60) : QStringLiteral("(set by its user)")});
    }
    return found;
}

} // namespace

class TestPlainOutsideText : public QObject {
    Q_OBJECT
private slots:
    // The walk itself: what it must find and what it must let pass.
    void walkFindsRichBoundTexts_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<int>("found");
        QTest::newRow("bound, no format") << "Item {\n Text {\n  text: root.message\n }\n}" << 1;
        QTest::newRow("bound, plain") << "Text {\n  textFormat: Text.PlainText\n  text: root.message\n}" << 0;
        QTest::newRow("bound, styled") << "Text {\n  textFormat: Text.StyledText\n  text: modelData.title\n}" << 1;
        QTest::newRow("bound, auto") << "Label {\n  textFormat: Text.AutoText\n  text: reply.message\n}" << 1;
        QTest::newRow("literals only, styled") << "Text {\n  textFormat: Text.StyledText\n  text: \"<b>A</b>\"\n    + \" b\"\n}" << 0;
        QTest::newRow("literal joined to a value") << "Text {\n  text: \"Phí: \"\n    + fee\n}" << 1;
        QTest::newRow("a child's plain format is not its parent's")
            << "Text {\n  text: root.title\n  Text {\n   textFormat: Text.PlainText\n   text: root.sub\n  }\n}" << 1;
        QTest::newRow("set by its user (no text binding)") << "Text {\n  color: \"red\"\n}" << 1;
        QTest::newRow("styled, outside parts escaped")
            << "Text {\n  // outside parts escaped: the phone is escaped in C++\n  textFormat: Text.StyledText\n  text: c.info(phone)\n}"
            << 0;
        QTest::newRow("TextEdit plain") << "TextEdit {\n  textFormat: TextEdit.PlainText\n  text: value\n}" << 0;
    }
    void walkFindsRichBoundTexts()
    {
        QFETCH(QString, qml);
        QFETCH(int, found);
        QCOMPARE(richBoundTexts(qml).size(), found);
    }

    // Every QML file of the module.
    void everyBoundTextIsPlain()
    {
        QStringList offenders;
        int files = 0;
        QDirIterator it(QStringLiteral(EKYC_QML_SOURCE_DIR), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            ++files;
            for (const Finding &finding : richBoundTexts(QString::fromUtf8(file.readAll())))
                offenders << QStringLiteral("%1:%2 %3 { text: %4 }")
                                 .arg(QDir(QStringLiteral(EKYC_QML_SOURCE_DIR)).relativeFilePath(path))
                                 .arg(finding.line)
                                 .arg(finding.kind, finding.text);
        }
        QVERIFY2(files > 50, "the module's QML files were not found");
        QVERIFY2(offenders.isEmpty(), qPrintable("not plain: " + offenders.join(QStringLiteral("; "))));
    }
};

QTEST_APPLESS_MAIN(TestPlainOutsideText)
#include "tst_plain_outside_text.moc"
