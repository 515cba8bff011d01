/*
 * Carries one ID photo to the partner service and then interprets the reply. The upload resizes
 * and stores the picture, sends the stored file and returns its path with the reply body. Reading
 * the reply is a separate step that builds the host's text first and decodes the model second, so
 * that a partly unreadable reply can still be handed over.
 */
#include "capture/partner_card_upload.h"

#include "apis/api_znt_helper.h"
#include "apis/api_errors.h"
#include "capture_common/jpeg_file.h"
#include "context/module_context.h"
#include "helpers/console.h"
#include "helpers/image_helpers.h"
#include "platform/temporary_files.h"

namespace ekyc {

QCoro::Task<PartnerCardUpload> uploadPartnerCard(ModuleContext &context, QImage image, QString parseType,
                                                 QString name)
{
    PartnerCardUpload upload;
    // Set before the write, so even a failed attempt names its file. A later photo with the same
    // name gets the same path.
    upload.file = context.temporaryFiles().filePath(name + QStringLiteral(".jpg"));
    try {
        co_await writeJpegFileOffThread(ImageHelpers::resizeImageToMinimumWidthHeight(image), upload.file);
    } catch (const std::exception &error) {
        // A picture that cannot be stored cannot be sent: the attempt fails like any transfer, with
        // the client's -2 reply, and an older file of that name is never sent in its place.
        console(QStringLiteral("===> API_ERROR: ") + QString::fromUtf8(error.what()));
        upload.body = ApiZNTHelper::failureBody;
        co_return upload;
    }
    // Lives in the coroutine's frame, so it stays valid until the awaited upload has finished.
    ApiZNTHelper partner(context);
    const HttpReply reply = co_await partner.upload(partner.parsePath(parseType), upload.file, name);
    upload.body = reply.bodyBytes;
    co_return upload;
}

std::optional<PartnerCardReply> readPartnerReply(const QByteArray &body, const QString &side,
                                                 const std::function<QByteArray()> &hostData)
{
    PartnerCardReply reply;
    try {
        reply.hostData = hostData();
    } catch (const DecodeError &error) {
        console(QStringLiteral("The %1 reply is not JSON: %2").arg(side, QString::fromUtf8(error.what())));
        return std::nullopt;
    }
    // A second try block, because hostData is already filled by now. If fromBody throws, accepted
    // keeps its default false and the reply is still returned.
    try {
        reply.model = CaptureIDModel::fromBody(body);
        reply.accepted = reply.model.isSuccess();
    } catch (const DecodeError &error) {
        console(QStringLiteral("The %1 reply cannot be read: %2").arg(side, QString::fromUtf8(error.what())));
    }
    return reply;
}

} // namespace ekyc
