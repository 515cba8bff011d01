// The searchable list's filter and the folding of Vietnamese names, on a small catalogue.
#include <QtTest>

#include "step_four/components/searchable_list/searchable_list_controller.h"
#include "step_four/components/searchable_list/vietnamese_text.h"

using namespace ekyc;

namespace {

// The filter rows below depend on these exact names and on their order, which the results keep.
// Thành phố folds to Thanh pho and so answers "ha", while Tỉnh Nam Định and Phường Mẫu hold no
// "ha" at all. Changing an entry means working out the expected codes again.
QList<EKycSearchableListModel> provinces()
{
    return {
        EKycSearchableListModel::of("01", "Thành phố Hà Nội"),
        EKycSearchableListModel::of("79", "Thành phố Hồ Chí Minh"),
        EKycSearchableListModel::of("48", "Thành phố Đà Nẵng"),
        EKycSearchableListModel::of("31", "Thành phố Hải Phòng"),
        EKycSearchableListModel::of("02", "Tỉnh Hà Giang"),
        EKycSearchableListModel::of("36", "Tỉnh Nam Định"),
        EKycSearchableListModel::of("99901", "Phường Mẫu"),
    };
}

QStringList shownCodes(const SearchableListController &list)
{
    // Reads through rowCount and entryAt, as a view would, so the order and the row mapping are
    // tested along with the set of codes.
    QStringList codes;
    for (int row = 0; row < list.rowCount(); ++row) codes << list.entryAt(row).code;
    return codes;
}

} // namespace

class TestSearchableList : public QObject {
    Q_OBJECT
private slots:
    void folding_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folded");
        QTest::newRow("tones and hats") << "Thành phố Hồ Chí Minh" << "Thanh pho Ho Chi Minh";
        // đ has no Unicode decomposition, so removing combining marks would leave it as it is. It
        // needs a mapping of its own, one for each case.
        QTest::newRow("đ and Đ keep their case") << "Đà Nẵng, Đống Đa, đường" << "Da Nang, Dong Da, duong";
        QTest::newRow("horn and breve") << "Ưng Hoà, Ơn, ăn, ứng" << "Ung Hoa, On, an, ung";
        QTest::newRow("every tone of one vowel") << "ỳýỷỹỵ ÀÁẢÃẠ ẦẤẨẪẬ ẰẮẲẴẶ" << "yyyyy AAAAA AAAAA AAAAA";
        // Here à arrives as a plus U+0300, and ộ as o plus U+0323 and U+0302. They must fold like
        // the single characters.
        QTest::newRow("decomposed input") << QString("Ha\u0300 No\u0323\u0302i") << "Ha Noi";
        // ü, ñ and ç also decompose into a letter and a mark, so a folding that dropped every mark
        // would fail here.
        QTest::newRow("other letters stay") << "Zürich, Señor, ç, 12-B" << "Zürich, Señor, ç, 12-B";
    }
    void folding()
    {
        QFETCH(QString, name);
        QFETCH(QString, folded);
        QCOMPARE(foldVietnamese(name), folded);
    }

    void filter_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("codes");
        const QStringList all{"01", "79", "48", "31", "02", "36", "99901"};
        QTest::newRow("empty lists all") << "" << all;
        QTest::newRow("no accents finds the folded name") << "ha noi" << QStringList{"01"};
        QTest::newRow("accents match the name as written") << "Hà Nội" << QStringList{"01"};
        // Thành and Hà hold "hà", not "hả", so Hải Phòng alone answers. Folding the query first
        // would give the five entries of the "HA" row.
        QTest::newRow("accents are not folded away") << "Hả" << QStringList{"31"};
        QTest::newRow("upper case with accents") << "HÀ NỘI" << QStringList{"01"};
        QTest::newRow("upper case without accents") << "HA" << QStringList{"01", "79", "48", "31", "02"};
        QTest::newRow("đ as typed") << "đà" << QStringList{"48"};
        QTest::newRow("d finds đ") << "da nang" << QStringList{"48"};
        QTest::newRow("Đ upper case") << "ĐÀ NẴNG" << QStringList{"48"};
        QTest::newRow("decomposed keyboard input") << QString("Ha\u0300 No\u0323\u0302i") << QStringList{"01"};
        // Canonical ordering puts the dot below before the circumflex, so both typed orders
        // compose to the same ộ.
        QTest::newRow("decomposed, marks in the other order") << QString("No\u0302\u0323i") << QStringList{"01"};
        QTest::newRow("a code") << "79" << QStringList{"79"};
        // A code matches at any position: 99901 has its 0 in the middle.
        QTest::newRow("part of a code") << "0" << QStringList{"01", "02", "99901"};
        QTest::newRow("blank inside a name") << "ho chi" << QStringList{"79"};
        QTest::newRow("a blank is a character like any other") << " " << all;
        // The folded name ends at Noi and the query is not trimmed, so the last blank finds
        // nothing to match.
        QTest::newRow("trailing blank past the end of the name") << "ha noi " << QStringList{};
        QTest::newRow("no match") << "Cần Thơ" << QStringList{};
    }
    void filter()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, codes);
        SearchableListController list(provinces());
        list.setQuery(query);
        QCOMPARE(shownCodes(list), codes);
        QCOMPARE(list.count(), codes.size());
    }

    // Typing one keystroke at a time narrows the previous result; deleting or changing a
    // letter starts again from every entry. Either way the result is the fresh filter's.
    void keystrokesGiveTheFreshResult()
    {
        SearchableListController typed(provinces());
        QSignalSpy resets(&typed, &QAbstractItemModel::modelReset);
        // Going back from "thanh pho ha" to "thanh pho h" must bring 79 in again, which the
        // narrower result (01 and 31) had lost. "thanh pho hả" mixes plain and accented letters,
        // so it matches neither form of a name, and the empty query after it must restore all
        // seven.
        const QStringList steps{"t", "th", "tha", "than", "thanh", "thanh ", "thanh p", "thanh pho h", "thanh pho ha",
                                "thanh pho h", "thanh pho hả", "", "tỉnh", "tỉnh n"};
        for (const QString &query : steps) {
            typed.setQuery(query);
            SearchableListController fresh(provinces());
            fresh.setQuery(query);
            QCOMPARE(shownCodes(typed), shownCodes(fresh));
        }
        // Each setQuery resets the model once, even when the rows stay the same, as from "t" to
        // "th".
        QCOMPARE(resets.count(), steps.size());
        QCOMPARE(shownCodes(typed), QStringList({"36"}));
        QCOMPARE(typed.filteredItems().first().name, QString("Tỉnh Nam Định"));
    }

    void rowsAndChoice()
    {
        SearchableListController list(provinces());
        list.setQuery("tinh");
        // "tinh" leaves 02 and 36, so row 1 is 36 although that entry stands sixth in the full
        // list.
        QCOMPARE(list.data(list.index(1), SearchableListController::NameRole).toString(), QString("Tỉnh Nam Định"));
        QCOMPARE(list.data(list.index(1), SearchableListController::CodeRole).toString(), QString("36"));
        QCOMPARE(list.entryAt(0), EKycSearchableListModel::of("02", "Tỉnh Hà Giang"));
        QCOMPARE(list.entryAt(2), EKycSearchableListModel());   // outside the shown rows
        // The filter leaves the full list untouched, which is what lets a shorter query widen the
        // result again.
        QCOMPARE(list.items().size(), 7);
    }
};

QTEST_GUILESS_MAIN(TestSearchableList)
#include "test_searchable_list.moc"
