#pragma once
#include "apis/http_reply.h"

#include <QByteArray>
#include <QString>

namespace ekyc::network {

// Reads one HTTP/1.1 reply from the bytes of a connection as they arrive, for the exchanges that
// write their request by hand (VerbatimExchange). Each byte is looked at a bounded number of
// times, so a reply read in many pieces costs what it would cost in one, and every framing it does
// not know to be sound ends the reading instead of being guessed at:
// - a head (status line and headers) longer than maxHeadBytes, a status line that is not
//   "HTTP/1.x NNN", a header line without a name;
// - a "Content-Length" that is not a whole number, or two that differ; a transfer coding other than
//   "chunked", or one beside a "Content-Length";
// - a chunk size that is empty, not hexadecimal, signed, or longer than 16 digits; chunk data not
//   followed by CRLF; a size line or trailers longer than the head's limit;
// - bytes after the end of the reply (a body longer than declared);
// - a body, declared or received, larger than maxBodyBytes (tooLarge).
// A reply without a length and not chunked ends when the connection closes.
class ReplyReader {
public:
    enum class State { reading, complete, malformed, tooLarge };
    static constexpr qsizetype maxHeadBytes = 64 * 1024;

    explicit ReplyReader(qint64 maxBodyBytes);

    // The next bytes received; returns the state after them. Bytes given after the reader has
    // ended change nothing but a complete reply, which they make malformed (it went on past its end).
    State feed(const QByteArray &bytes);
    // The connection closed: a reply read until the close is complete, any other unfinished one
    // malformed (cut short).
    State close();

    State state() const { return m_state; }
    // Why the reading ended without a reply; "" while reading or when complete.
    QString error() const { return m_error; }
    // The reply; whole once complete.
    const HttpReply &reply() const { return m_reply; }

private:
    enum class Part { head, lengthBody, bodyUntilClose, chunkSize, chunkData, chunkEnd, trailers, done };

    bool step();   // reads one part from the pending bytes; false when it needs more or has ended
    bool readHead();
    bool readChunkSize();
    bool readTrailers();
    // The next line (without its CRLF) within `limit` bytes; false when it has not arrived yet.
    bool takeLine(QByteArray &line, qsizetype limit, const char *what);
    void takeBody(qint64 count);
    void completed();
    bool fail(State state, const QString &why);

    qint64 m_maxBody;
    State m_state = State::reading;
    Part m_part = Part::head;
    QByteArray m_pending;         // received and not yet read; m_pos bytes of it already read
    qsizetype m_pos = 0;
    qsizetype m_searchedTo = 0;   // where the search for the end of a line or the head goes on
    qint64 m_remaining = 0;       // of the declared body, or of the current chunk
    QString m_error;
    HttpReply m_reply;
};

} // namespace ekyc::network
