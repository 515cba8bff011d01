// The partner capture's wording of the card check's refusals, in both host languages, for every
// outcome kind (a valid side keeps its fixed text whatever the language).
#include <QtTest>

#include "capture/partner_card_messages.h"
#include "helpers/app_config.h"
#include "helpers/i18n_helper.h"
#include "test_context.h"

using namespace ekyc;
using ekyc_sdk::CardValidationClass;

// Test table columns are stored by metatype, so the optional is registered here, at global scope
// and ahead of the addColumn that uses it.
Q_DECLARE_METATYPE(std::optional<ekyc_sdk::CardValidationClass>)

class TestPartnerCardMessages : public QObject {
    Q_OBJECT
private slots:
    void refusalsAreWordedInTheHostLanguage_data()
    {
        QTest::addColumn<std::optional<CardValidationClass>>("outcome");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        // An empty background and a cut edge are expected to give the same sentence, so one pair
        // of texts serves both kinds.
        const QString intoFrameVi = "Vui lòng đưa CMND/ CCCD vào khung", intoFrameEn = "Please bring your ID card into the frame";
        const QString coverVi = "Tránh để giấy tờ bị chói sáng hoặc che khuất thông tin", coverEn = "Avoid to cover your ID card";
        using O = std::optional<CardValidationClass>;
        // The outcome is wrapped in O(...) because a row value must have exactly its column's
        // type; a bare enum value would stop the test run.
        QTest::newRow("no card, vi") << O(CardValidationClass::invalid_background) << "vi" << intoFrameVi;
        QTest::newRow("no card, en") << O(CardValidationClass::invalid_background) << "en" << intoFrameEn;
        // The two cut edge rows differ in document and side as well as language, so the wording is
        // seen not to hang on one enum value.
        QTest::newRow("cut edge, vi") << O(CardValidationClass::invalid_cut_edge_CHIP_back) << "vi" << intoFrameVi;
        QTest::newRow("cut edge, en") << O(CardValidationClass::invalid_cut_edge_CMND_front) << "en" << intoFrameEn;
        QTest::newRow("hand cover, vi") << O(CardValidationClass::invalid_hand_cover_CCCD_front) << "vi" << coverVi;
        QTest::newRow("spotlight, en") << O(CardValidationClass::invalid_spotlight_CHIP_front) << "en" << coverEn;
        QTest::newRow("wrong side, vi") << O(CardValidationClass::invalid_SIDE) << "vi" << "Vui lòng sử dụng mặt giấy tờ tùy thân";
        QTest::newRow("wrong side, en") << O(CardValidationClass::invalid_SIDE) << "en" << "Please use the correct side of your ID card";
        // An empty optional is a case of its own: it has its own text and does not fall back to
        // the one for invalid_background.
        QTest::newRow("no outcome, vi") << O() << "vi" << "Không tồn tại";
        QTest::newRow("no outcome, en") << O() << "en" << "Not found";
        // The expected text is taken from the SDK itself, so these two rows check that it comes
        // through unchanged under "vi" and "en", not how it is worded.
        const QString validText = ekyc_sdk::message(CardValidationClass::valid_front_chip);
        QTest::newRow("valid side, vi") << O(CardValidationClass::valid_front_chip) << "vi" << validText;
        QTest::newRow("valid side, en") << O(CardValidationClass::valid_front_chip) << "en" << validText;
    }
    void refusalsAreWordedInTheHostLanguage()
    {
        QFETCH(std::optional<CardValidationClass>, outcome);
        QFETCH(QString, language);
        QFETCH(QString, text);
        // Each row gets its own context, so the language set for one row cannot reach the next.
        ekyc::test::TestContext module;
        AppConfigValues values;
        values.language = language;
        module.context().config().setConfig(values);
        // The helper is built after setConfig, so the row's language is already in the config it
        // is given.
        QCOMPARE(partnerCardMessage(I18NHelper(module.context().config()), outcome), text);
    }
};

QTEST_GUILESS_MAIN(TestPartnerCardMessages)
#include "test_partner_card_messages.moc"
