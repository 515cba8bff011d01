/*
 * Backs the QML component tests with what they cannot make themselves: host configuration, typed
 * sample models, font checks and a logo picture drawn on the spot. Configuration is written
 * through the module context, which has to be set before configure or reset is called. The logo
 * side is separate: the factory draws the picture into its own directory and hands the file's path
 * to the network managers it creates.
 */
#include "test_host.h"

#include "local_logo_access.h"

#include "context/module_context.h"
#include "helpers/app_config.h"
#include "components/ekyc_checked_button_model.h"
#include "components/ekyc_drop_down_button_model.h"

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPainter>

// Each call starts from default values, so an argument left empty is sent as the default and not
// as what an earlier call set.
void TestHost::configure(const QString &logo, const QVariant &logoRatio, const QString &color)
{
    ekyc::AppConfigValues values;
    if (!logo.isEmpty()) values.logo = logo;
    // An undefined or null from QML keeps the default ratio; converted blindly it would become 0.
    // An explicit 0 is still passed on.
    if (logoRatio.isValid() && !logoRatio.isNull()) values.logoRatio = logoRatio.toDouble();
    if (!color.isEmpty()) values.color = color;
    m_context->config().setConfig(values);
}

void TestHost::reset()
{
    m_context->config().setConfig({});
}

QVariant TestHost::checkedButtonModels() const
{
    return QVariant::fromValue(QList<ekyc::EKycCheckedButtonModel>{
        {0, QStringLiteral("Nam"), QStringLiteral("M")},
        {1, QStringLiteral("Nữ"), QStringLiteral("F")},
    });
}

// The ids run from 7 to 9 while the positions run from 0 to 2, so a mix-up of id and index shows.
QVariant TestHost::dropDownModels() const
{
    return QVariant::fromValue(QList<ekyc::EKycDropDownButtonModel>{
        {7, QStringLiteral("Chứng minh nhân dân"), QStringLiteral("CMND")},
        {8, QStringLiteral("Căn cước công dân"), QStringLiteral("CCCD")},
        {9, QStringLiteral("Hộ chiếu"), QStringLiteral("PASSPORT")},
    });
}

// QFontInfo reports the font actually matched, so a family that is not available comes back under
// another name.
QString TestHost::resolvedFamily(const QString &family) const
{
    return QFontInfo(QFont(family)).family();
}

bool TestHost::coversText(const QString &family, const QString &text) const
{
    // The braces matter: with parentheses this line would declare a function instead of an object.
    const QFontMetrics metrics{QFont(family)};
    for (const QChar c : text)
        if (!c.isSpace() && !metrics.inFont(c)) return false;
    return true;
}


void LocalLogoFactory::drawLogo()
{
    QImage logo(640, 160, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xFF2E7D32));
    p.setPen(Qt::NoPen);
    // The tile sits 24 in from the edge: 24 + 112 + 24 fills the height of 160, and the name
    // starts at x = 160 with the same gap.
    p.drawRoundedRect(QRectF(24, 24, 112, 112), 24, 24);
    p.setPen(Qt::white);
    QFont mark(QStringLiteral("svn_gilroy_bold"));
    mark.setPixelSize(72);
    p.setFont(mark);
    p.drawText(QRectF(24, 24, 112, 112), Qt::AlignCenter, QStringLiteral("T"));
    p.setPen(QColor(0xFF2B343D));
    QFont name(QStringLiteral("svn_gilroy_bold"));
    name.setPixelSize(56);
    p.setFont(name);
    p.drawText(QRectF(160, 24, 460, 112), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Tavrin Bank"));
    p.end();
    // The picture is written once painting has ended, and its presence on disk is what tells
    // create not to draw it again.
    logo.save(m_dir.filePath(QStringLiteral("logo.png")));
}

QNetworkAccessManager *LocalLogoFactory::create(QObject *parent)
{
    // drawn on first use: fonts need the application, which comes after this factory
    if (!QFile::exists(m_dir.filePath(QStringLiteral("logo.png")))) drawLogo();
    return new LocalLogoAccess(QStringLiteral("partner-logo.test"), m_dir.filePath(QStringLiteral("logo.png")), parent);
}
