// The sandbox's copy of the specimen ID card agrees with the card that the simulated camera
// shows: every value the service "reads" from a photo is printed on the picture. The pictures are
// drawn from the values of tools/demo_pictures/specimen_card.h (the machine-readable zone too),
// which this test reads as plain C++ constants; the sandbox shares no code with it.
#include <QtTest>

#include <string_view>

#include "data/catalogue.h"
#include "data/specimen_card.h"
#include "specimen_card.h"

namespace {

QString qs(const std::string &text) { return QString::fromStdString(text); }
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

class TestSpecimenCard : public QObject {
    Q_OBJECT

private slots:
    void everyValueReadIsPrintedOnTheCard_data()
    {
        namespace printed = demo_pictures::specimen_card;
        const sandbox::SpecimenCard &card = sandbox::specimenCard();
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("onTheCard");
        QTest::newRow("ID number") << qs(card.pid) << qs(printed::idNumber);
        QTest::newRow("name") << qs(card.fullName) << qs(printed::fullName);
        QTest::newRow("birth date") << qs(card.dob) << qs(printed::dateOfBirth);
        QTest::newRow("sex") << qs(card.sex) << qs(printed::sex);
        QTest::newRow("nationality") << qs(card.nationality) << qs(printed::nationality);
        QTest::newRow("place of origin") << qs(card.placeOfOrigin) << qs(printed::placeOfOrigin);
        QTest::newRow("place of residence") << qs(card.placeOfResidence) << qs(printed::placeOfResidence);
        QTest::newRow("expiry") << qs(card.expiry) << qs(printed::dateOfExpiry);
        QTest::newRow("date of issue") << qs(card.issueDate) << qs(printed::dateOfIssue);
        QTest::newRow("issuer") << qs(card.issuer) << qs(printed::issuedBy);
        QTest::newRow("name in the machine-readable zone")
            << qs(card.nameWithoutMarks) << qs(printed::mrzSurname) + QLatin1Char(' ') + qs(printed::mrzGivenNames);
        QTest::newRow("sex in the machine-readable zone")
            << QString(card.sex == "Nam" ? QStringLiteral("M") : QStringLiteral("F")) << QString(QLatin1Char(printed::mrzSex));
    }
    void everyValueReadIsPrintedOnTheCard()
    {
        QFETCH(QString, read);
        QFETCH(QString, onTheCard);
        QCOMPARE(read, onTheCard);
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
