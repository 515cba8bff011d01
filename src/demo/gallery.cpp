/*
 * Renders each QML snippet of a table in a window of its own and saves what the window shows as a
 * PNG. runGallery() first registers the fonts, then draws a partner logo and writes a settings
 * file into a temporary directory. One module context and one QML engine serve all shots, and the
 * host configuration is set anew before each of them. A snippet is wrapped into a page, shown,
 * given time to load and lay itself out, and then grabbed. The result is 0 only if every picture
 * was written and QML gave no warning.
 */
#include "gallery.h"
#include "local_logo_access.h"

#include "components/fonts.h"
#include "context/module_context.h"
#include "helpers/app_config.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QQmlComponent>
#include <QQmlNetworkAccessManagerFactory>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// One row of the table below. The pointers refer to string literals, so a row owns nothing, and
// the defaults let a row give just its name and QML.
struct Shot {
    // Serves as the PNG's file name and in the page's URL, so it must be unique. A name ending in
    // "_open" also makes runGallery() open the component's popup and add room below it.
    const char *name;
    // Must have the form "Type { properties }", because runGallery() cuts it at the first and the
    // last brace.
    const char *qml;        // one component, placed on a white page 360 wide
    const char *theme = ""; // host colour for this shot ("" = the default green)
    bool logo = false;      // with a configured partner logo (ratio 4)
};

// Each entry is one picture: the component and the state it shows.
const Shot kShots[] = {
    {"button_action_enabled", R"qml(EKycButtonAction { width: 328; text: "Tiếp tục" })qml"},
    {"button_action_disabled", R"qml(EKycButtonAction { width: 328; text: "Tiếp tục"; isEnabled: false })qml"},
    {"button_action_busy", R"qml(EKycButtonAction { width: 328; text: "Tiếp tục"; isLoading: true })qml"},
    {"button_action_theme_blue", R"qml(EKycButtonAction { width: 328; text: "Xác nhận đăng ký" })qml", "#1565C0"},
    {"button_action_no_bg", R"qml(EKycButtonActionNoBg { width: 328; text: "Quay lại" })qml"},
    {"detail_button", R"qml(EKycDetailButton {})qml"},
    {"edit_text_empty", R"qml(EKycEditText { width: 328; title: "Số CMND/CCCD"; hintText: "Nhập số CMND/CCCD"; subTitle: "Gồm 9 hoặc 12 chữ số" })qml"},
    {"edit_text_filled", R"qml(EKycEditText { width: 328; title: "Họ và tên"; initialText: "Nguyễn Thị Hồng Nhung"; subTitle: "Như trên giấy tờ tùy thân" })qml"},
    {"edit_text_error", R"qml(EKycEditText { width: 328; title: "Email"; initialText: "nhung@"; errorText: "Email không đúng định dạng" })qml"},
    {"edit_text_focused", R"qml(EKycEditText { width: 328; title: "Địa chỉ chi tiết"; initialText: "Số 18 ngõ 45 Trần Duy Hưng"; Component.onCompleted: inputField.forceActiveFocus() })qml"},
    {"edit_text_disabled", R"qml(EKycEditText { width: 328; title: "Ngày cấp"; initialText: "12/08/2021"; enabled: false })qml"},
    {"phone_empty", R"qml(EKycEditTextPhoneNumber { width: 328 })qml"},
    {"phone_four_digits", R"qml(EKycEditTextPhoneNumber { width: 328; initialText: "0912" })qml"},
    {"phone_error", R"qml(EKycEditTextPhoneNumber { width: 328; initialText: "0812345"; errorText: "Số điện thoại không hợp lệ, vui lòng kiểm tra lại" })qml"},
    {"medium_text", R"qml(EKycMediumText { width: 328; text: "Để thông tin nhận diện được chính xác bạn vui lòng đảm bảo ảnh chụp rõ nét, đủ sáng, không bị lóa." })qml"},
    {"radio_selected", R"qml(EKycRadio { isSelected: true; label: "Nhận thẻ tại chi nhánh" })qml"},
    {"radio_unselected", R"qml(EKycRadio { isSelected: false; label: "Nhận thẻ tại địa chỉ liên hệ" })qml"},
    {"checked_button_checked", R"qml(EKycCheckedButton { width: 160; isLast: true; isChecked: true; model: ({ index: 0, name: "Độc thân", tag: "SINGLE" }) })qml"},
    {"checked_button_unchecked", R"qml(EKycCheckedButton { width: 160; isLast: true; isChecked: false; model: ({ index: 1, name: "Đã kết hôn", tag: "MARRIED" }) })qml"},
    {"checked_buttons", R"qml(EKycCheckedButtons { width: 328; selectedIndex: 1; items: [{ index: 0, name: "Nam", tag: "M" }, { index: 1, name: "Nữ", tag: "F" }] })qml"},
    {"drop_down", R"qml(EKycDropDownButton { width: 328; selectedIndex: 1; items: [{ index: 0, name: "Chứng minh nhân dân", tag: "CMND" }, { index: 1, name: "Căn cước công dân gắn chip", tag: "CCCD" }, { index: 2, name: "Hộ chiếu", tag: "PP" }] })qml"},
    {"drop_down_open", R"qml(EKycDropDownButton { width: 328; selectedIndex: 1; items: [{ index: 0, name: "Chứng minh nhân dân", tag: "CMND" }, { index: 1, name: "Căn cước công dân gắn chip", tag: "CCCD" }, { index: 2, name: "Hộ chiếu", tag: "PP" }] })qml"},
    {"banner_with_logo", R"qml(EKycBanner { width: 328; screenWidth: 360 })qml", "", true},
    {"banner_without_logo", R"qml(EKycBanner { width: 328; screenWidth: 360; bannerHeight: 24 })qml"},
    {"step_indicator_1", R"qml(EKycStepIndicator { width: 360; currentStep: 1 })qml"},
    {"step_indicator_2", R"qml(EKycStepIndicator { width: 360; currentStep: 2 })qml"},
    {"step_indicator_3", R"qml(EKycStepIndicator { width: 360; currentStep: 3 })qml"},
    {"step_indicator_4", R"qml(EKycStepIndicator { width: 360; currentStep: 4 })qml"},
    {"step_indicator_5", R"qml(EKycStepIndicator { width: 360; currentStep: 5 })qml"},
    {"step_indicator_3_theme_blue", R"qml(EKycStepIndicator { width: 360; currentStep: 3 })qml", "#1565C0"},
    {"label_info", R"qml(EKycLabelInfo { label: "Số tài khoản"; value: "0912 345 678"; valueColor: AppConfig.getColor })qml"},
    {"label_info_cmnd", R"qml(EKycLabelInfoCMND { screenWidth: 360; value: "Cục Cảnh sát quản lý hành chính về trật tự xã hội" })qml"},
    {"dashed_separator", R"qml(EKycDashedSeperator { width: 328 })qml"},
    {"step_four_title_text", R"qml(EKycStepFourTitleText { text: "1. Thông tin cá nhân" })qml"},
    {"step_four_title_content_with_dot", R"qml(EKycStepFourTitleContentWithDot { width: 328; title: "Họ và tên"; content: "NGUYỄN THỊ HỒNG NHUNG"; isRequired: true })qml"},
    {"step_four_title_content_no_dot", R"qml(EKycStepFourTitleContentWithDot { width: 328; title: "Ngày sinh:"; content: "02/09/1995"; hideDot: true })qml"},
    {"step_four_title_with_card", R"qml(EKycStepFourTitleWithCard {})qml"},
    {"step_four_title_with_house", R"qml(EKycStepFourTitleWithHouse { text: "Địa chỉ thường trú"; note: " (theo CCCD)" })qml"},
    {"step_four_title_with_person", R"qml(EKycStepFourTitleWithPerson {})qml"},
    {"step_four_title_with_pointer", R"qml(EKycStepFourTitleWithPointer { text: "Miễn phí duy trì dịch vụ ngân hàng số" })qml"},
};

// A sample partner logo, drawn here so the gallery needs no network.
QString drawSampleLogo(const QTemporaryDir &dir)
{
    // 640 by 160 gives the ratio 4 that runGallery() sets as logoRatio for the shots with a logo.
    QImage logo(640, 160, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so without this fill the area around the drawing
    // would hold random data.
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xFF2E7D32));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(24, 24, 112, 112), 28, 28);
    // Found by family name, so the fonts must be registered before this function runs. Otherwise
    // Qt would substitute another font.
    QFont mark(QStringLiteral("svn_gilroy_bold"));
    mark.setPixelSize(76);
    p.setFont(mark);
    p.setPen(Qt::white);
    p.drawText(QRectF(24, 20, 112, 112), Qt::AlignCenter, QStringLiteral("T"));
    QFont name(QStringLiteral("svn_gilroy_bold"));
    name.setPixelSize(60);
    p.setFont(name);
    p.setPen(QColor(0xFF2B343D));
    p.drawText(QRectF(164, 20, 460, 112), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Tavrin Bank"));
    // Ends the painting before the image is saved, so that the file holds the finished drawing.
    p.end();
    const QString path = dir.filePath(QStringLiteral("partner_logo.png"));
    logo.save(path);
    return path;
}

// Gives the QML engine a network access manager built with the host name used in the logo address
// of runGallery() and the path of the drawn picture.
class LocalLogoFactory : public QQmlNetworkAccessManagerFactory {
public:
    explicit LocalLogoFactory(QString path) : m_path(std::move(path)) {}
    // The engine may call this from its worker threads as well, so it reads m_path and changes
    // nothing.
    QNetworkAccessManager *create(QObject *parent) override { return new LocalLogoAccess(QStringLiteral("partner-logo.gallery"), m_path, parent); }

private:
    QString m_path;
};

// Waits by running a nested event loop, so that timers, image loading and rendering go on
// meanwhile. A plain sleep would stop them all.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// True while some picture in the tree is still loading.
bool loading(QQuickItem *item)
{
    const QVariant status = item->property("status");
    // The class check is needed because other types may have a status property with another
    // meaning.
    if (status.isValid() && item->inherits("QQuickImageBase") && status.toInt() == 2 /* Loading */) return true;
    const auto children = item->childItems();
    // Goes down the visual children and stops at the first picture still loading.
    return std::any_of(children.begin(), children.end(), loading);
}

} // namespace

int runGallery(const QString &outputDir)
{
    // Comes first, since both the default font and the logo drawing refer to the families by name.
    ekyc::registerFonts();
    QGuiApplication::setFont(QFont(QStringLiteral("svn_gilroy")));
    if (!QDir().mkpath(outputDir)) {
        std::fprintf(stderr, "gallery: cannot create %s\n", qPrintable(outputDir));
        return 1;
    }
    // Deletes its directory when the function returns. It is declared before the context and the
    // engine, so the logo and the settings file outlast both.
    QTemporaryDir scratch;
    // The engine does not take ownership of the factory. Being declared earlier, it is destroyed
    // after the engine that uses it.
    LocalLogoFactory logos(drawSampleLogo(scratch));
    // the components read the host's configuration from a module context of their own; without a
    // configured logo the banner stays blank instead of fetching the bank's default one
    const QString settings = scratch.filePath(QStringLiteral("gallery-settings.json"));
    {
        // The inner scope closes the file, which flushes the text to disk before the module
        // context is given its path.
        QFile file(settings);
        if (!file.open(QIODevice::WriteOnly) || file.write("{\"defaultLogoUrl\": \"\"}") < 0) {
            std::fprintf(stderr, "gallery: cannot write %s\n", qPrintable(settings));
            return 1;
        }
    }
    ekyc::ModuleContext::Options options;
    options.settingsFiles << settings;
    ekyc::ModuleContext context(std::move(options));

    QQmlEngine engine;
    engine.setNetworkAccessManagerFactory(&logos);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml")); // not a default import path before Qt 6.5
    int failures = 0;
    // a picture taken while QML complains (a binding loop, a missing picture) is not a fair picture
    int warnings = 0;
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [&warnings](const QList<QQmlError> &errors) {
        // One signal can carry several errors, and each of them counts.
        warnings += int(errors.size());
    });
    for (const Shot &shot : kShots) {
        // Starts from default values for each shot, so a colour or logo does not carry over. After
        // button_action_theme_blue with "#1565C0", the next shot is back to the default colour.
        ekyc::AppConfigValues config;
        if (*shot.theme) config.color = QString::fromLatin1(shot.theme);
        if (shot.logo) {
            config.logo = QStringLiteral("https://partner-logo.gallery/logo.png");
            config.logoRatio = 4;
        }
        context.config().setConfig(config);

        // Build the page around the component text: "Type { ... }" becomes a child with an id.
        QString body = QString::fromUtf8(shot.qml);
        // Cutting at the first and last brace keeps nested braces, such as those of a model,
        // inside the properties. "EKycRadio { isSelected: true }" gives the type "EKycRadio" and
        // the properties " isSelected: true ", while "EKycDetailButton {}" gives empty properties.
        const int brace = body.indexOf(QLatin1Char('{'));
        const QString type = body.left(brace).trimmed();
        const QString props = body.mid(brace + 1, body.lastIndexOf(QLatin1Char('}')) - brace - 1);
        const bool open = QByteArray(shot.name).endsWith("_open");
        // An item 48 high makes a page of 16 + 48 + 16 = 80, or 230 with the 150 extra for an open
        // list. One 328 wide gets margins of 16 on both sides, and one 360 wide starts at the
        // edge. Type and properties are filled in by a single arg() call, so a percent sign
        // followed by a digit in the properties is not taken for a placeholder.
        const QString page = QStringLiteral(
                                 "import QtQuick\nimport Ekyc\n"
                                 "Rectangle {\n  width: 360\n  height: Math.max(40, item.y + item.height + 16 + %1)\n  color: \"#FFFFFF\"\n"
                                 "  %2 { id: item; objectName: \"shot\"; x: width >= 360 ? 0 : 16; y: 16; %3 }\n}\n")
                                 .arg(open ? 150 : 0)
                                 .arg(type, props);

        QQmlComponent component(&engine);
        component.setData(page.toUtf8(), QUrl(QStringLiteral("qrc:/gallery/%1.qml").arg(QLatin1String(shot.name))));
        std::unique_ptr<QObject> object(component.create());
        auto *root = qobject_cast<QQuickItem *>(object.get());
        // Null when the QML does not compile or its root is no visual item. The shot counts as
        // failed and the remaining ones still run.
        if (!root) {
            std::fprintf(stderr, "gallery: %s: %s\n", shot.name, qPrintable(component.errorString()));
            ++failures;
            continue;
        }

        QQuickWindow window;
        window.setColor(Qt::white);
        // Sets only the visual parent. The page still belongs to `object`, which deletes it below.
        root->setParentItem(window.contentItem());
        window.resize(int(root->width()), int(root->height()));
        window.show();
        if (open) {
            // a drop-down's list can only open once its window is shown
            auto *shown = root->findChild<QQuickItem *>(QStringLiteral("shot"));
            // A component without a popup property yields null here, and the shot is then taken
            // without opening anything.
            if (auto *popup = shown ? shown->property("popup").value<QObject *>() : nullptr)
                QMetaObject::invokeMethod(popup, "open");
        }
        QElapsedTimer waited;
        waited.start();
        // Waits at least one round of 60 ms, then goes on until no picture is loading or three
        // seconds have passed. A picture that never arrives therefore delays the gallery but
        // cannot hang it.
        do settle(60); while (loading(root) && waited.elapsed() < 3000);
        // The page's height follows its item, which may have grown or shrunk while loading, so the
        // size is read again. The wait after it leaves time for a frame at the new size.
        window.resize(int(root->width()), int(root->height()));
        settle(120);

        const QImage picture = window.grabWindow();
        const QString path = QDir(outputDir).filePath(QLatin1String(shot.name) + QStringLiteral(".png"));
        // An unsaved picture counts as a failure, but the clean-up below still runs for it.
        if (picture.isNull() || !picture.save(path)) {
            std::fprintf(stderr, "gallery: could not write %s\n", qPrintable(path));
            ++failures;
        }
        // the component goes while its window still lives, so the window frees its textures
        object.reset();
        // Carries out the deletions queued by deleteLater() now, while this shot's window exists,
        // and not in the event loop of the next shot.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A shot adds at most one failure, since one without a root item never reaches the save. The
    // difference is therefore the number of pictures written.
    std::printf("gallery: %d pictures in %s\n", int(std::size(kShots)) - failures, qPrintable(outputDir));
    if (warnings > 0) std::fprintf(stderr, "gallery: %d QML warning(s) while rendering\n", warnings);
    return failures == 0 && warnings == 0 ? 0 : 1;
}
