#include "capture/partner_card_upload.h"

#include "apis/api_znt_helper.h"
#include "capture_common/jpeg_file.h"
#include "context/module_context.h"
#include "helpers/image_helpers.h"
#include "platform/temporary_files.h"

namespace ekyc {

QCoro::Task<PartnerCardUpload> uploadPartnerCard(ModuleContext &context, QImage image, QString parseType,
                                                 QString name)
{
    PartnerCardUpload upload;
    upload.file = context.temporaryFiles().filePath(name + QStringLiteral(".jpg"));
    co_await writeJpegFileOffThread(ImageHelpers::resizeImageToMinimumWidthHeight(image), upload.file);
    ApiZNTHelper partner(context);
    const HttpReply reply = co_await partner.upload(partner.parsePath(parseType), upload.file, name);
    upload.body = reply.bodyBytes;
    co_return upload;
}

} // namespace ekyc
