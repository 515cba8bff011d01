// The searchable list page in the running module's window (offscreen): it opens over the screen
// outside the routing history, makes rows only for what is in sight of ten thousand wards,
// filters as the customer types, and closes with the tapped entry or with nothing.
#include <QtTest>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/ekyc_module.h"
#include "data/catalogue.h"
#include "helpers/wait_for.h"
#include "navigation/navigator_helper.h"
#include "step_four/components/province_catalogue.h"
#include "step_four/components/searchable_list/searchable_list_opener.h"

using namespace ekyc;

namespace {

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name && item->isVisible()) return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name)) return found;
    return nullptr;
}

int countNamedWithPrefix(QQuickItem *item, const QString &prefix)
{
    int count = item->objectName().startsWith(prefix) && item->isVisible() ? 1 : 0;
    for (QQuickItem *child : item->childItems()) count += countNamedWithPrefix(child, prefix);
    return count;
}

// Every ward of the country-size catalogue, in its order.
const QList<EKycSearchableListModel> &countryWards()
{
    static const QList<EKycSearchableListModel> wards = [] {
        const std::string body = sandbox::catalogueReplyBody(sandbox::countryCatalogue(), false, "/find-all", "test");
        ProvinceCatalogue catalogue{ProvinceResponseModel::fromBody(QByteArray::fromStdString(body)).data.provinceInfos};
        QList<EKycSearchableListModel> all;
        for (const auto &province : catalogue.provinces)
            for (const auto &district : province.districtsInfos) all += ProvinceCatalogue::wardEntries(&district);
        return all;
    }();
    return wards;
}

// One list opened the way a picker opens it; the customer's answer arrives later.
struct OpenList {
    bool done = false;
    std::optional<EKycSearchableListModel> chosen;
    QCoro::Task<void> run(NavigatorHelper &navigation, QList<EKycSearchableListModel> items)
    {
        SearchableListPage page(navigation);
        chosen = co_await page.open(std::move(items));
        done = true;
    }
};

} // namespace

class TestSearchableListPage : public QObject {
    Q_OBJECT
    std::unique_ptr<EkycModule> module;

    QQuickItem *find(const QString &name) { return findItem(module->window()->contentItem(), name); }
    NavigatorHelper &navigation() { return module->context().navigation(); }
    void tap(QQuickItem *item)
    {
        QVERIFY(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(module->window(), Qt::LeftButton, {}, centre.toPoint());
    }

private slots:
    void initTestCase()
    {
        module = ekyc::waitFor(EkycModule::start({}));
        QVERIFY(module->window());
        QVERIFY(QTest::qWaitForWindowExposed(module->window()));
    }
    void cleanupTestCase() { module.reset(); }

    void tappedEntryIsTheResult()
    {
        const QStringList history = navigation().routingHistory();
        OpenList list;
        auto running = list.run(navigation(), countryWards());
        QTRY_VERIFY(find("searchableList"));
        QQuickItem *rows = find("entryList");
        QVERIFY(rows);
        QCOMPARE(rows->property("count").toInt(), countryWards().size());
        QVERIFY(countryWards().size() > 10000);
        // only the rows in sight (and a little more) are made
        QTRY_VERIFY(countNamedWithPrefix(rows, "entry") > 5);
        QVERIFY2(countNamedWithPrefix(rows, "entry") < 40, qPrintable(QString::number(countNamedWithPrefix(rows, "entry"))));

        // the decomposed header and hint are shown as the precomposed words
        QCOMPARE(find("backText")->property("text").toString(), QString("Quay lại"));
        QCOMPARE(find("searchField")->property("placeholderText").toString(), QString("Tìm kiếm"));

        find("searchField")->setProperty("text", QString("phuong mau"));
        QTRY_COMPARE(rows->property("count").toInt(), 1);
        QTRY_VERIFY(find("entry0"));
        QCOMPARE(findItem(find("entry0"), "entryName")->property("text").toString(), QString("Phường Mẫu"));
        tap(find("entry0"));
        QTRY_VERIFY(list.done);
        QVERIFY(list.chosen);
        QCOMPARE(list.chosen->code, QString("99901"));
        QCOMPARE(list.chosen->nameWithoutDiacritics, QString("Phuong Mau"));
        QTRY_VERIFY(!find("searchableList"));
        QCOMPARE(navigation().routingHistory(), history);
    }

    void backHeaderClosesWithoutAChoice()
    {
        OpenList list;
        auto running = list.run(navigation(), {EKycSearchableListModel::of("01", "Hà Nội")});
        QTRY_VERIFY(find("searchableList"));
        tap(find("backHeader"));
        QTRY_VERIFY(list.done);
        QVERIFY(!list.chosen);
        QTRY_VERIFY(!find("searchableList"));
    }

};

QTEST_MAIN(TestSearchableListPage)
#include "test_searchable_list_page.moc"
