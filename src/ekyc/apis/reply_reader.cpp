/*
 * Parses an HTTP/1.x reply incrementally from pieces of any size. Bytes fed in join a pending
 * buffer, and a loop of small steps moves from the head to a body framed by length, by chunks or
 * by the closing of the connection. A step that lacks bytes leaves its position for the next feed.
 * The caller feeds what arrives and then reports the close, which is the only valid end for a body
 * with no declared framing. Size limits are checked before body bytes are stored, and a failure is
 * final.
 */
#include "apis/reply_reader.h"

#include <QList>
#include <algorithm>

namespace ekyc::network {
namespace {

bool isDigits(const QByteArray &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A header name is a token: no blank, no control character, no separator the head uses.
bool isHeaderName(const QByteArray &name)
{
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](char c) {
        return c > ' ' && c < 127 && c != ':' && c != '(' && c != ')' && c != '"';
    });
}

} // namespace

ReplyReader::ReplyReader(qint64 maxBodyBytes) : m_maxBody(maxBodyBytes) {}

// Completion is not final: further bytes turn a complete reply into a malformed one, while an
// empty feed changes nothing.
ReplyReader::State ReplyReader::feed(const QByteArray &bytes)
{
    if (m_state == State::complete && !bytes.isEmpty()) {
        fail(State::malformed, QStringLiteral("the reply goes on past its end"));
        return m_state;
    }
    if (m_state != State::reading) return m_state;
    // what was read goes before the new bytes are added, so the pending bytes stay small
    if (m_pos > 0) {
        m_pending.remove(0, m_pos);
        // Clamped because takeBody moves m_pos without moving m_searchedTo, which can then lie
        // behind it.
        m_searchedTo = std::max<qsizetype>(0, m_searchedTo - m_pos);
        m_pos = 0;
    }
    m_pending += bytes;
    // A step returns true when the next part may be tried at once, and false when it needs more
    // bytes or the reply has ended.
    while (step()) {
    }
    return m_state;
}

// A length or chunked body still being read here is cut short, so it fails even if some of it
// arrived.
ReplyReader::State ReplyReader::close()
{
    if (m_state != State::reading) return m_state;
    if (m_part == Part::bodyUntilClose) completed();
    else fail(State::malformed, QStringLiteral("the reply is not HTTP or was cut short"));
    return m_state;
}

// Returns false so that a step can return the call directly and stop the loop in feed. m_reply
// keeps what was read so far, so callers must go by the state.
bool ReplyReader::fail(State state, const QString &why)
{
    m_state = state;
    m_error = why;
    m_pending.clear();
    m_pos = 0;
    return false;
}

void ReplyReader::completed()
{
    m_part = Part::done;
    // With Content-Length 5 and 7 body bytes pending, 5 are taken and the 2 left over fail the
    // reply.
    if (m_pos < m_pending.size()) {
        fail(State::malformed, QStringLiteral("the reply goes on past its end (a body longer than declared)"));
        return;
    }
    m_state = State::complete;
    m_pending.clear();
    m_pos = 0;
}

// False means either that the line is still incomplete or that the reply has failed; m_state tells
// which. Nothing is consumed in either case.
bool ReplyReader::takeLine(QByteArray &line, qsizetype limit, const char *what)
{
    const qsizetype end = m_pending.indexOf("\r\n", std::max(m_pos, m_searchedTo));
    if (end < 0) {
        // The last byte is searched again because it may be a CR: after "1A\r" the search resumes
        // at index 2 and finds the end once "\n" arrives.
        m_searchedTo = std::max(m_pos, m_pending.size() - 1);
        // + 1: the line's CR may have come without its LF
        if (m_pending.size() - m_pos > limit + 1)
            fail(State::malformed, QStringLiteral("the reply's %1 has no end").arg(QLatin1String(what)));
        return false;
    }
    if (end - m_pos > limit) return fail(State::malformed, QStringLiteral("the reply's %1 is too long").arg(QLatin1String(what)));
    line = m_pending.mid(m_pos, end - m_pos);
    m_pos = end + 2;
    m_searchedTo = m_pos;
    return true;
}

// The caller keeps count within the pending bytes and has already checked the body limit.
void ReplyReader::takeBody(qint64 count)
{
    m_reply.bodyBytes.append(m_pending.constData() + m_pos, count);
    m_pos += count;
}

bool ReplyReader::step()
{
    if (m_state != State::reading) return false;
    const qint64 available = m_pending.size() - m_pos;
    switch (m_part) {
    case Part::head: return readHead();
    case Part::lengthBody:
    case Part::chunkData: {
        // With 10 bytes remaining and 4 available, 4 are taken and the step waits for the other 6.
        const qint64 count = std::min(available, m_remaining);
        takeBody(count);
        m_remaining -= count;
        if (m_remaining > 0) return false;
        if (m_part == Part::lengthBody) {
            completed();
            return false;
        }
        m_part = Part::chunkEnd;
        return true;
    }
    case Part::bodyUntilClose:
        // No length was declared, so the limit is checked on each arrival; a body of exactly
        // m_maxBody bytes still passes.
        if (m_reply.bodyBytes.size() + available > m_maxBody)
            return fail(State::tooLarge, QStringLiteral("the reply is larger than %1 bytes").arg(m_maxBody));
        takeBody(available);
        return false;
    case Part::chunkEnd:
        // The CR and LF may arrive in separate feeds, so neither is consumed until both are there.
        if (available < 2) return false;
        if (m_pending.at(m_pos) != '\r' || m_pending.at(m_pos + 1) != '\n')
            return fail(State::malformed, QStringLiteral("a chunk of the reply is longer than its size says"));
        m_pos += 2;
        m_searchedTo = m_pos;
        m_part = Part::chunkSize;
        return true;
    case Part::chunkSize: return readChunkSize();
    case Part::trailers: return readTrailers();
    case Part::done: return false;
    }
    return false;
}

bool ReplyReader::readHead()
{
    const qsizetype end = m_pending.indexOf("\r\n\r\n", std::max(m_pos, m_searchedTo));
    if (end < 0) {
        // Up to three bytes of the four-byte terminator may already be at the end, so these are
        // searched again.
        m_searchedTo = std::max(m_pos, m_pending.size() - 3);
        // + 3: part of the blank line that ends it may have come already
        if (m_pending.size() - m_pos > maxHeadBytes + 3)
            return fail(State::malformed, QStringLiteral("the reply's header block has no end"));
        return false;
    }
    if (end - m_pos > maxHeadBytes) return fail(State::malformed, QStringLiteral("the reply's header block is too long"));
    // Splitting at LF leaves a CR on each line but the last, whose CR belongs to the terminator;
    // the loop below strips it.
    const QList<QByteArray> lines = m_pending.mid(m_pos, end - m_pos).split('\n');
    m_pos = end + 4;
    m_searchedTo = m_pos;

    const QList<QByteArray> status = lines.first().trimmed().split(' ');
    if (status.size() < 2 || !status[0].startsWith("HTTP/1.") || status[1].size() != 3 || !isDigits(status[1]))
        return fail(State::malformed, QStringLiteral("the reply is not HTTP"));
    const int code = status[1].toInt();
    if (code < 100) return fail(State::malformed, QStringLiteral("the reply is not HTTP"));
    // m_part is still head, so the next step parses the following head from the new m_pos.
    if (code < 200) return true;   // an interim reply ("100 Continue"): the real one follows

    m_reply = HttpReply();
    m_reply.statusCode = code;
    bool chunked = false, otherCoding = false;
    qint64 length = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        const qsizetype colon = line.indexOf(':');
        // Also rejects a continuation line that starts with a blank, and a name with a blank
        // before its colon.
        if (colon <= 0 || !isHeaderName(line.left(colon)))
            return fail(State::malformed, QStringLiteral("a header line of the reply has no name"));
        const QByteArray name = line.left(colon), value = line.mid(colon + 1).trimmed();
        m_reply.headers.append({name, value});
        if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
            for (const QByteArray &coding : value.split(',')) {
                const QByteArray c = coding.trimmed().toLower();
                if (c == "chunked") chunked = true;
                else if (!c.isEmpty() && c != "identity") otherCoding = true;
            }
        } else if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            // Eighteen digits fit in a qint64, so the conversion below cannot overflow.
            if (!isDigits(value) || value.size() > 18)
                return fail(State::malformed, QStringLiteral("the reply's Content-Length is not a whole number"));
            const qint64 declared = value.toLongLong();
            // Repeated headers are accepted when they agree: 5 and 5 pass, 5 and 6 fail.
            if (length >= 0 && declared != length)
                return fail(State::malformed, QStringLiteral("the reply declares two lengths"));
            length = declared;
        }
    }
    if (otherCoding) return fail(State::malformed, QStringLiteral("the reply uses a transfer coding the module does not read"));
    // The two could put the end of the body in different places, so neither is preferred.
    if (chunked && length >= 0)
        return fail(State::malformed, QStringLiteral("the reply declares both a length and chunks"));
    if (length > m_maxBody) return fail(State::tooLarge, QStringLiteral("the reply is larger than %1 bytes").arg(m_maxBody));

    // These statuses carry no body even when the headers declare a length or chunks.
    const bool noBody = code == 204 || code == 304;
    if (chunked && !noBody) {
        m_part = Part::chunkSize;
    } else if (length > 0 && !noBody) {
        m_remaining = length;
        m_part = Part::lengthBody;
    } else if (length == 0 || noBody) {
        completed();
        return false;
    } else {
        m_part = Part::bodyUntilClose;
    }
    return true;
}

bool ReplyReader::readChunkSize()
{
    QByteArray line;
    if (!takeLine(line, 4096, "chunk size line")) return false;
    // Anything after a semicolon is a chunk extension and is ignored: "1a;x=y" gives "1a", which
    // is 26.
    const QByteArray digits = line.left(line.indexOf(';') < 0 ? line.size() : line.indexOf(';')).trimmed();
    if (digits.isEmpty() || digits.size() > 16)
        return fail(State::malformed, QStringLiteral("a chunk size of the reply is not a hexadecimal number"));
    qint64 size = 0;
    for (char c : digits) {
        const int value = hexValue(c);
        if (value < 0) return fail(State::malformed, QStringLiteral("a chunk size of the reply is not a hexadecimal number"));
        size = size * 16 + value;
        // checked on every digit: sixteen digits would overflow before the end
        if (size > m_maxBody) return fail(State::tooLarge, QStringLiteral("the reply is larger than %1 bytes").arg(m_maxBody));
    }
    // The limit covers the whole body: with a limit of 100 and 90 bytes read, a chunk of size "b"
    // (11) is refused before its data is read.
    if (m_reply.bodyBytes.size() + size > m_maxBody)
        return fail(State::tooLarge, QStringLiteral("the reply is larger than %1 bytes").arg(m_maxBody));
    if (size == 0) {
        m_part = Part::trailers;
        m_remaining = 0;   // the trailers' bytes read so far
        return true;
    }
    m_remaining = size;
    m_part = Part::chunkData;
    return true;
}

// Trailer lines are counted and dropped, not added to the reply's headers; the blank line
// completes the reply.
bool ReplyReader::readTrailers()
{
    QByteArray line;
    // The allowance shrinks with each line. It cannot go negative, because the check below stops
    // the reply once the total passes maxHeadBytes.
    if (!takeLine(line, maxHeadBytes - m_remaining, "trailer block")) return false;
    m_remaining += line.size() + 2;
    if (line.isEmpty()) {
        completed();
        return false;
    }
    if (m_remaining > maxHeadBytes) return fail(State::malformed, QStringLiteral("the reply's trailer block is too long"));
    return true;
}

} // namespace ekyc::network
