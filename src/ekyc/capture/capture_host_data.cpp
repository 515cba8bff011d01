/*
 * Builds the JSON text the host receives after the front, back and liveness uploads. The three
 * public functions differ only in which sections they fill: each passes paths and decoded replies
 * to hostData(), which lays out one common shape, with null for replies its step does not have.
 * Nothing is kept between calls, so afterBack() needs the front path and reply passed in again.
 */
#include "capture/capture_host_data.h"

#include "apis/models/json_fields.h"
#include "capture/capture_routes.h"

namespace ekyc::capturehostdata {
namespace {

// The reply as the host gets it: checked like every reply (an object, bounded nesting, no repeated
// key), then read again keeping the service's key order.
ojson decoded(const QByteArray &body)
{
    wire::parseObject(body);
    return ojson::parse(body.begin(), body.end());
}

ojson pair(const char *first, const QString &a, const char *second, const QString &b)
{
    ojson out = ojson::object();
    out[first] = wire::utf8(a);
    out[second] = wire::utf8(b);
    return out;
}

QByteArray hostData(const ojson &capture, const ojson &liveness, const QString &screen, const ojson &front,
                    const ojson &back, const ojson &livenessReply)
{
    // After a front upload this object reads {"front": {…}, "back": null, "liveness": null}: a
    // step without a reply keeps its key.
    ojson data = ojson::object();
    data["front"] = front;
    data["back"] = back;
    data["liveness"] = livenessReply;
    ojson out = ojson::object();
    out["capture"] = capture;
    out["liveness"] = liveness;
    out["screen_id"] = wire::utf8(screen);
    out["data"] = std::move(data);
    return wire::dump(out);
}

const ojson noVideo = ojson::object({{"video", ""}, {"image", ""}});

} // namespace

QByteArray afterFront(const QString &frontPath, const QByteArray &frontReply)
{
    return hostData(pair("front", frontPath, "back", QString()), noVideo, captureroutes::front, decoded(frontReply), nullptr,
                    nullptr);
}

QByteArray afterBack(const QString &frontPath, const QByteArray &frontReply, const QString &backPath,
                     const QByteArray &backReply)
{
    // Tested before decoding, because an empty body is not a JSON object and decoded() would
    // throw. The back reply has no such branch, so an empty one throws.
    const ojson front = frontReply.isEmpty() ? ojson(nullptr) : decoded(frontReply);
    return hostData(pair("front", frontPath, "back", backPath), noVideo, captureroutes::back, front, decoded(backReply),
                    nullptr);
}

QByteArray afterLiveness(const QString &videoPath, const QString &imagePath, const QByteArray &livenessReply)
{
    return hostData(pair("front", QString(), "back", QString()), pair("video", videoPath, "image", imagePath),
                    captureroutes::liveness, nullptr, nullptr, decoded(livenessReply));
}

} // namespace ekyc::capturehostdata
