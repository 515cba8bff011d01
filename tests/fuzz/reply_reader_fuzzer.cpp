// The reader of the replies the module reads by hand (the two OTP confirmations), given any bytes
// in any split into reads, then the connection's close.
// - Each call returns; the body never exceeds the cap, however the sizes lie.
// - The outcome and the reply do not depend on how the bytes were split into reads.
// - A complete reply's body is what its framing delivers: with a Content-Length, exactly that many
//   bytes.
// - A reader that ended stays ended: more bytes never bring it back to reading.
#include "fuzz_check.h"
#include "fuzz_input.h"

#include "apis/reply_reader.h"

#include <cstdint>

using ekyc::network::ReplyReader;

namespace {

struct Outcome {
    ReplyReader::State state;
    ekyc::HttpReply reply;
};

Outcome readInPieces(const QByteArray &bytes, qint64 cap, const QList<int> &cuts)
{
    ReplyReader reader(cap);
    qsizetype at = 0;
    for (int cut : cuts) {
        const qsizetype end = std::min<qsizetype>(bytes.size(), at + cut);
        reader.feed(bytes.mid(at, end - at));
        at = end;
    }
    reader.feed(bytes.mid(at));
    const ReplyReader::State state = reader.close();
    FUZZ_CHECK(reader.reply().bodyBytes.size() <= cap, "the body stays within the cap");
    FUZZ_CHECK((state == ReplyReader::State::complete) == reader.error().isEmpty(), "an ended reading says why");
    if (state != ReplyReader::State::reading)
        FUZZ_CHECK(reader.feed("more") != ReplyReader::State::reading, "an ended reading stays ended");
    return {state, reader.reply()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    const qint64 cap = input.inRange(1, 4096);
    QList<int> cuts;
    for (int i = input.inRange(0, 8); i > 0; --i) cuts << input.inRange(0, 64);
    const QByteArray bytes = input.rest();

    const Outcome whole = readInPieces(bytes, cap, {});
    const Outcome pieces = readInPieces(bytes, cap, cuts);
    FUZZ_CHECK(whole.state == pieces.state, "the outcome does not depend on the reads");
    if (whole.state != ReplyReader::State::complete) return 0;
    FUZZ_CHECK(whole.reply.statusCode == pieces.reply.statusCode && whole.reply.headers == pieces.reply.headers
                   && whole.reply.bodyBytes == pieces.reply.bodyBytes,
               "the reply does not depend on the reads");
    FUZZ_CHECK(whole.reply.statusCode >= 200 && whole.reply.statusCode <= 999, "a complete reply has a final status");
    for (const auto &[name, value] : whole.reply.headers)
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0 && whole.reply.statusCode != 204
            && whole.reply.statusCode != 304)
            FUZZ_CHECK(whole.reply.bodyBytes.size() == value.toLongLong(), "the body has its declared length");
    return 0;
}
