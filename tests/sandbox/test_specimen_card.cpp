// The sandbox's copy of the specimen ID card agrees with the card that the scene maker's painter
// draws for the simulated camera: every value the service "reads" from a photo is printed on the
// picture. The painter is found by its file name anywhere under src/ or tools/.
#include <QtTest>

#include <QDirIterator>
#include <QRegularExpression>

#include "data/catalogue.h"
#include "data/specimen_card.h"

namespace {

QString painterSource()
{
    const QDir root(qEnvironmentVariable("EKYC_SOURCE_DIR"));
    for (const char *top : {"tools", "src"}) {
        QDirIterator it(root.filePath(top), {"id_card_painter.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        if (it.hasNext()) return it.next();
    }
    return {};
}

// The text of every string literal of a C++ source.
QStringList stringLiterals(const QString &source)
{
    // a double quote, then anything but a quote, backslash or line end, or an escaped character
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    QStringList texts;
    for (auto it = literal.globalMatch(source); it.hasNext();) texts << it.next().captured(1);
    return texts;
}

QString qs(const std::string &text) { return QString::fromStdString(text); }

// "01/01/1990" -> "900101", as the machine-readable zone writes dates.
QString mrzDate(const std::string &date)
{
    const QString d = qs(date);
    return d.mid(8, 2) + d.mid(3, 2) + d.mid(0, 2);
}

} // namespace

class TestSpecimenCard : public QObject {
    Q_OBJECT
    QStringList literals;

    bool printed(const QRegularExpression &pattern) const
    {
        for (const QString &literal : literals)
            if (pattern.match(literal).hasMatch()) return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        const QString path = painterSource();
        QVERIFY2(!path.isEmpty(), "no id_card_painter.cpp under src/ or tools/ (EKYC_SOURCE_DIR)");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        literals = stringLiterals(QString::fromUtf8(file.readAll()));
        QVERIFY(literals.size() > 20);
    }

    void everyValueReadIsPrintedOnTheCard_data()
    {
        const sandbox::SpecimenCard &card = sandbox::specimenCard();
        QTest::addColumn<QString>("pattern");
        auto text = [](const QString &t) { return QRegularExpression::escape(t); };
        QTest::newRow("ID number") << text(qs(card.pid));
        QTest::newRow("name") << text(qs(card.fullName));
        QTest::newRow("birth date") << text(qs(card.dob));
        QTest::newRow("sex") << text("Sex:") + "\\s+" + text(qs(card.sex)) + "\\s";
        QTest::newRow("nationality") << text("Nationality:") + "\\s+" + text(qs(card.nationality));
        QTest::newRow("place of origin") << text(qs(card.placeOfOrigin));
        QTest::newRow("place of residence") << text(qs(card.placeOfResidence));
        QTest::newRow("expiry") << text("giá trị đến: " + qs(card.expiry));
        QTest::newRow("date of issue") << text(qs(card.issueDate));
        QTest::newRow("issuer") << text(qs(card.issuer));
        const QStringList names = qs(card.nameWithoutMarks).split(' ');
        QTest::newRow("name in the machine-readable zone") << text(names.first() + "<<" + names.mid(1).join('<') + "<");
        // birth date, check digit, sex, expiry
        QTest::newRow("dates in the machine-readable zone")
            << mrzDate(card.dob) + "\\d" + (card.sex == "Nam" ? "M" : "F") + mrzDate(card.expiry);
    }
    void everyValueReadIsPrintedOnTheCard()
    {
        QFETCH(QString, pattern);
        QVERIFY2(printed(QRegularExpression(pattern)), qPrintable("the painter prints nothing like " + pattern));
    }

    void theAddressSplitsIntoTheCardsOwnParts()
    {
        const sandbox::SpecimenCard &card = sandbox::specimenCard();
        QCOMPARE(qs(card.placeOfResidence), qs(card.street + ", " + card.ward + ", " + card.province));
        QVERIFY(qs(card.placeOfOrigin).contains(qs(card.ward + ", " + card.district + ", " + card.province)));
    }

    // The address read from the card can be chosen from both catalogues.
    void bothCataloguesHoldTheCardsWard_data()
    {
        QTest::addColumn<bool>("country");
        QTest::newRow("real") << false;
        QTest::newRow("country size") << true;
    }
    void bothCataloguesHoldTheCardsWard()
    {
        QFETCH(bool, country);
        const sandbox::SpecimenCard &card = sandbox::specimenCard();
        int found = 0;
        for (const auto &province : country ? sandbox::countryCatalogue() : sandbox::realCatalogue())
            for (const auto &district : province.districts)
                for (const auto &ward : district.wards)
                    if (ward.code == card.wardCode) {
                        ++found;
                        QCOMPARE(qs(province.name + "/" + district.name + "/" + district.code + "/" + ward.name),
                                 qs(card.province + "/" + card.district + "/" + card.districtCode + "/" + card.ward));
                        QCOMPARE(qs(province.code), qs(card.provinceCode));
                    }
        QCOMPARE(found, 1);
    }
};

QTEST_GUILESS_MAIN(TestSpecimenCard)
#include "test_specimen_card.moc"
