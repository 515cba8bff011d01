// The searchable list page in the running module's window (offscreen): it opens over the screen
// outside the routing history, makes rows only for what is in sight of ten thousand wards,
// filters as the customer types, and closes with the tapped entry or with nothing. Also the
// sections that no step 4.1 journey shows: the branch section and the address placeholder.
#include <QtTest>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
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

// The catalogue with branches, as the service sends it.
ProvinceCatalogue branchCatalogue()
{
    const std::string body = sandbox::catalogueReplyBody(sandbox::realCatalogue(), true, "/find-all", "test");
    return ProvinceCatalogue{ProvinceResponseModel::fromBody(QByteArray::fromStdString(body)).data.provinceInfos};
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
    // A section made from the module's QML, on top of the window's screens.
    std::unique_ptr<QQuickItem> section(const QString &file, const QVariantMap &properties)
    {
        QQmlComponent component(&module->engine(), QUrl(QStringLiteral("qrc:/qt/qml/Ekyc/") + file));
        QObject *made = component.createWithInitialProperties(properties);
        if (!made) qWarning() << component.errors();
        auto *item = qobject_cast<QQuickItem *>(made);
        if (item) {
            item->setParentItem(module->window()->contentItem());
            item->setWidth(module->window()->width());
            item->setZ(1);
        }
        return std::unique_ptr<QQuickItem>(item);
    }
    // Opens the list from a box, filters it and taps the first entry, which must be `name`.
    void pickFirst(QQuickItem *section, const QString &box, const QString &query, const QString &name)
    {
        tap(findItem(findItem(section, box), "box"));
        QTRY_VERIFY(find("searchableList"));
        find("searchField")->setProperty("text", query);
        QTRY_VERIFY(find("entry0"));
        QTRY_COMPARE(findItem(find("entry0"), "entryName")->property("text").toString(), name);
        tap(find("entry0"));
        QTRY_VERIFY(!find("searchableList"));
    }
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

    // The branch section: a province's own branches, then a district's, and the chosen branch's
    // address under the boxes, reported with the branch.
    void branchSectionShowsTheChosenBranchAddress()
    {
        auto branch = section("EKycChooseBranch.qml", {{"provinceInfos", QVariant::fromValue(branchCatalogue())}});
        QVERIFY(branch);
        QSignalSpy chosen(branch.get(), SIGNAL(branchChanged(QVariant, QString, QString)));
        QVERIFY(!findItem(branch.get(), "branchAddress"));
        QCOMPARE(findItem(findItem(branch.get(), "branchBox"), "value")->property("text").toString(), QString("Chọn ..."));

        pickFirst(branch.get(), "provinceBox", "ho chi minh", "Thành phố Hồ Chí Minh");
        pickFirst(branch.get(), "districtBox", "Quận 1", "Quận 1");
        pickFirst(branch.get(), "branchBox", "ben thanh", "Tavrin Bến Thành");
        QCOMPARE(findItem(findItem(branch.get(), "branchBox"), "value")->property("text").toString(), QString("Tavrin Bến Thành"));
        QTRY_VERIFY(findItem(branch.get(), "branchAddress"));
        const QString address("136 Lê Lợi, Phường Bến Thành, Quận 1, Thành phố Hồ Chí Minh");
        QCOMPARE(findItem(branch.get(), "branchAddress")->property("text").toString(), address);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().at(1).toString(), address);
        QCOMPARE(chosen.first().at(2).toString(), QString("Tavrin Bến Thành"));

        // another province takes the branch and its address away
        pickFirst(branch.get(), "provinceBox", "da nang", "Đà Nẵng");
        QTRY_VERIFY(!findItem(branch.get(), "branchAddress"));
        QCOMPARE(findItem(findItem(branch.get(), "branchBox"), "value")->property("text").toString(), QString("Chọn ..."));
    }

    // The placeholder shown while the catalogue loads: the same boxes, which open nothing.
    void loadingSectionIsInert()
    {
        auto loading = section("EKycChooseAddressLoading.qml", {});
        QVERIFY(loading);
        for (const char *box : {"provinceBox", "districtBox", "wardBox"}) {
            QVERIFY2(findItem(loading.get(), box), box);
            tap(findItem(findItem(loading.get(), box), "box"));
        }
        QCoreApplication::processEvents();
        QVERIFY(!find("searchableList"));
        QVERIFY(!findItem(loading.get(), "addressField")->isEnabled());
    }

};

QTEST_MAIN(TestSearchableListPage)
#include "test_searchable_list_page.moc"
