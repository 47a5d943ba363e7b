/*
 * Parses RTSP requests and responses into header objects and writes such objects back as text.
 * Decode clears the message, reads the start line, then looks up each header name in kHeaders and
 * passes its value to DecodeHeader, which fills a single slot or a list through Single or Items. A
 * body is attached last, if its length fits. Encode goes the other way in a fixed order of
 * headers. The accessors create what they return, and CreateResponse uses them to build an answer
 * from a request.
 */
#include "CRTSPMessage.h"

#include <strings.h>

#include <cstring>

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

namespace message_detail {
// SKIP_LINE records the error and goes on with the next header, so Decode can succeed with
// m_nError set; callers have to judge by the return value. FAIL ends the decoding.
enum OnFailure { SKIP_LINE, FAIL };

// The position of an entry in kHeaders is also its case number in DecodeHeader. Inserting,
// removing or moving an entry means renumbering the cases there, or values end up in the wrong
// header.
struct HeaderEntry {
    const char* name;
    MessageError code;       // first or only item
    MessageError laterCode;  // later items of a list
    OnFailure onFailure;
};

// Dispatch table, compared ignoring case, first match wins.
const HeaderEntry kHeaders[] = {
    {"Accept", MSG_ERR_ACCEPT, MSG_ERR_LINE_END, SKIP_LINE},
    {"Content-Length", MSG_ERR_CONTENT_LENGTH, MSG_ERR_CONTENT_LENGTH, SKIP_LINE},
    {"Content-Type", MSG_ERR_CONTENT_TYPE, MSG_ERR_CONTENT_TYPE, SKIP_LINE},
    {"CSeq", MSG_ERR_CSEQ, MSG_ERR_CSEQ, SKIP_LINE},
    {"User-Agent", MSG_ERR_USER_AGENT, MSG_ERR_USER_AGENT, FAIL},
    {"Pipelined-Requests", MSG_ERR_USER_AGENT, MSG_ERR_USER_AGENT, FAIL},
    {"SDP-Requested", MSG_ERR_USER_AGENT, MSG_ERR_USER_AGENT, FAIL},
    {"Require", MSG_ERR_REQUIRE, MSG_ERR_REQUIRE, FAIL},
    {"Server", MSG_ERR_SERVER, MSG_ERR_SERVER, FAIL},
    {"Unsupported", MSG_ERR_SUPPORTED, MSG_ERR_SUPPORTED, FAIL},
    {"Supported", MSG_ERR_SUPPORTED, MSG_ERR_SUPPORTED, FAIL},
    {"Transport", MSG_ERR_TRANSPORT, MSG_ERR_TRANSPORT, FAIL},
    {"Date", MSG_ERR_DATE, MSG_ERR_DATE, SKIP_LINE},
    {"Content-Base", MSG_ERR_CONTENT_BASE, MSG_ERR_CONTENT_BASE, FAIL},
    {"Content-Location", MSG_ERR_CONTENT_BASE, MSG_ERR_CONTENT_BASE, FAIL},
    {"Session", MSG_ERR_SESSION, MSG_ERR_SESSION, FAIL},
    {"Range", MSG_ERR_RANGE, MSG_ERR_RANGE, FAIL},
    {"Scale", MSG_ERR_SCALE, MSG_ERR_SCALE, FAIL},
    {"Bandwidth", MSG_ERR_BANDWIDTH, MSG_ERR_BANDWIDTH, FAIL},
    {"Accept-Encoding", MSG_ERR_ACCEPT_ENCODING, MSG_ERR_ACCEPT_ENCODING_ITEM, FAIL},
    {"Accept-Language", MSG_ERR_ACCEPT_LANGUAGE, MSG_ERR_ACCEPT_LANGUAGE_ITEM, FAIL},
    {"Expires", MSG_ERR_EXPIRES, MSG_ERR_EXPIRES, FAIL},
    {"Location", MSG_ERR_LOCATION, MSG_ERR_LOCATION, FAIL},
    {"RTP-Info", MSG_ERR_RTP_INFO, MSG_ERR_RTP_INFO_ITEM, FAIL},
    {"Authorization", MSG_ERR_AUTHORIZATION, MSG_ERR_AUTHORIZATION, FAIL},
    {"Proxy-Authenticate", MSG_ERR_PROXY_AUTHENTICATE, MSG_ERR_PROXY_AUTHENTICATE, FAIL},
    {"WWW-Authenticate", MSG_ERR_WWW_AUTHENTICATE, MSG_ERR_WWW_AUTHENTICATE, FAIL},
};
constexpr int kHeaderCount = sizeof(kHeaders) / sizeof(kHeaders[0]);
// One past the last entry: the 27 known headers have indexes 0 to 26, so 27 reaches the default
// case of DecodeHeader.
constexpr int kUnknownIndex = kHeaderCount;

// Decodes into the single slot, reusing an object already there; a failure empties it.
template <class T> int Single(std::unique_ptr<T>& slot, const char* text, int length)
{
    // When a header is repeated, the later line is decoded into the same object, and if that fails
    // the earlier value is lost too.
    if (!slot) slot = std::make_unique<T>();
    int used = slot->Decode(text, length);
    // A count beyond length is treated as a failure, so the caller's index cannot run past the
    // text.
    if (used < 0 || used > length) {
        slot.reset();
        return kDecodeFailed;
    }
    return used;
}

// Decodes comma-separated items, appending each; a failed item is dropped.
template <class T>
int Items(CRTSPMessage::List<T>& list, const char* text, int length, int& failedItem, const std::string& name = "")
{
    // For "a, b", with items that end at the comma, the first leaves i at 1, the comma and blank
    // move it to 3, and the second ends at 4, which is returned. If the second fails, failedItem
    // is 1 and the first stays in the list.
    int i = 0;
    for (int item = 0;; ++item) {
        auto header = std::make_unique<T>();
        header->m_strName = name;
        int used = header->Decode(text + i, length - i);
        if (used < 0 || used > length - i) {
            failedItem = item;
            return kDecodeFailed;
        }
        i += used;
        list.push_back(std::move(header));
        int next = i + SkipLWS(text + i, length - i);
        // Blanks after the last item are not counted in the result; Decode skips them before it
        // looks for the line end.
        if (next >= length || text[next] != ',') return i;
        ++next;
        i = next + SkipLWS(text + next, length - next);
    }
}

template <class T> void AppendSingle(std::string& out, const std::unique_ptr<T>& header)
{
    if (header) out += header->Encode() + "\r\n";
}

template <class T> void AppendList(std::string& out, const char* prefix, const CRTSPMessage::List<T>& list)
{
    // An empty list writes nothing, not even its name. Items are joined by a bare comma, so two
    // values give "Require: a,b" on one line. The prefix supplies the name here, whereas
    // AppendSingle relies on Encode for it.
    if (list.empty()) return;
    out += prefix;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += list[i]->EncodeValue();
    }
    out += "\r\n";
}

int SkipLine(const char* text, int length, int i)
{
    while (i < length && text[i] != '\r' && text[i] != '\n' && text[i] != '\0') ++i;
    // The line end itself is not consumed, because Decode checks for CR LF after a skipped value
    // just as after a decoded one.
    return i;
}

struct Reason {
    int code;
    const char* phrase;
};

const Reason kReasons[] = {
    {100, "Trying"}, {180, "Ringing"}, {181, "Call Is Being Forwarded"}, {182, "Queued"},
    {183, "Session Progress"}, {200, "OK"}, {300, "Multiple Choices"}, {301, "Moved Permanently"},
    {302, "Moved Temporarily"}, {305, "Use Proxy"}, {380, "Alternative Service"}, {400, "Bad Request"},
    {401, "Unauthorized"}, {402, "Payment Required"}, {403, "Forbidden"}, {404, "Not Found"},
    {405, "Method Not Allowed"}, {406, "Not Acceptable"}, {407, "Proxy Authentication Required"},
    {408, "Request Timeout"}, {410, "Gone"}, {411, "Length Required"}, {412, "Precondition Failed"},
    {413, "Request Entity Too Large"}, {414, "Request-URI Too Long"}, {415, "Unsupported Media Type"},
    {416, "Unsupported URI Scheme"}, {420, "Bad Extension"}, {421, "Extension Required"},
    {422, "Session Interval Too Small"}, {423, "Interval Too Brief"}, {451, "Parameter Not Understood"},
    {452, "Conference Not Found"}, {453, "Not Enough Bandwidth"}, {454, "Session Not Found"},
    {455, "Method Not Valid in This State"}, {456, "Header Field Not Valid for Resource"},
    {457, "Invalid Range"}, {458, "Parameter Is Read-Only"}, {459, "Aggregate operation not allowed"},
    {460, "Only aggregate operation allowed"}, {461, "Unsupported transport"},
    {462, "Destination unreachable"}, {480, "Temporarily Unavailable"},
    {481, "Call/Transaction Does Not Exist"}, {482, "Loop Detected"}, {483, "Too Many Hops"},
    {484, "Address Incomplete"}, {485, "Ambiguous"}, {486, "Busy Here"}, {487, "Request Terminated"},
    {488, "Not Acceptable Here"}, {491, "Request Pending"}, {493, "Undecipherable"},
    {500, "Server Internal Error"}, {501, "Not Implemented"}, {502, "Bad Gateway"},
    {503, "Service Unavailable"}, {504, "Server Time-out"}, {505, "Version Not Supported"},
    {513, "Message Too Large"}, {551, "Option not supported"}, {600, "Busy Everywhere"},
    {603, "Decline"}, {604, "Does Not Exist Anywhere"}, {606, "Not Acceptable"},
};
// "NAME/1.1 400 ..." with a protocol name other than RTSP: the answer of another kind of
// server, which no RTSP request line resembles (a method is a token without "/").
bool IsForeignStatusLine(const char* text, int length)
{
    int slash = 0;
    while (slash < length && IsTokenChar(static_cast<unsigned char>(text[slash])) && text[slash] != '/') ++slash;
    if (slash == 0 || slash >= length || text[slash] != '/') return false;
    // RTSP in either case is left to the ordinary start line decoding.
    if (slash == 4 && strncasecmp(text, "RTSP", 4) == 0) return false;
    int i = slash + 1;
    if (i >= length || !IsDigit(static_cast<unsigned char>(text[i]))) return false;
    while (i < length && (IsDigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
    // Makes sure that the blank and three characters after it exist before the loop reads them.
    if (i + 4 > length || text[i] != ' ') return false;
    for (int k = 1; k <= 3; ++k)
        if (!IsDigit(static_cast<unsigned char>(text[i + k]))) return false;
    return i + 4 == length || text[i + 4] == ' ' || text[i + 4] == '\r';
}

}  // namespace message_detail

// Every header slot and list has to be emptied here. Decode relies on it when a message object is
// reused; a member left out would carry a header of the previous message into the next one.
void CRTSPMessage::DeleteAll()
{
    m_pRequestLine.reset();
    m_pStatusLine.reset();
    m_pBandwidth.reset();
    m_pContentBase.reset();
    m_pContentLocation.reset();
    m_pContentLength.reset();
    m_pContentType.reset();
    m_pCSeq.reset();
    m_pDate.reset();
    m_pExpires.reset();
    m_pSession.reset();
    m_pAuthorization.reset();
    m_pProxyAuthenticate.reset();
    m_pRange.reset();
    m_pScale.reset();
    m_pUserAgent.reset();
    m_pPipelinedRequests.reset();
    m_pSDPRequested.reset();
    m_pLocation.reset();
    m_listAccept.clear();
    m_listAcceptEncoding.clear();
    m_listAcceptLanguage.clear();
    m_listPublic.clear();
    m_listRequire.clear();
    m_listServer.clear();
    m_listUnsupported.clear();
    m_listSupported.clear();
    m_listTransport.clear();
    m_listRTPInfo.clear();
    m_listWWWAuthenticate.clear();
    m_listUnknown.clear();
    m_pContent.reset();
}

// Returns how many characters of the value were used, or kDecodeFailed. failedItem matters for
// list headers alone; for single ones it stays 0, which makes Decode report the entry's first
// error code.
int CRTSPMessage::DecodeHeader(int index, const std::string& name, const char* text, int length, int& failedItem)
{
    failedItem = 0;
    switch (index) {
    case 0: return message_detail::Items(m_listAccept, text, length, failedItem);
    case 1: return message_detail::Single(m_pContentLength, text, length);
    case 2: return message_detail::Single(m_pContentType, text, length);
    case 3: return message_detail::Single(m_pCSeq, text, length);
    case 4: return message_detail::Single(m_pUserAgent, text, length);
    case 5: return message_detail::Single(m_pPipelinedRequests, text, length);
    case 6: return message_detail::Single(m_pSDPRequested, text, length);
    case 7: return message_detail::Items(m_listRequire, text, length, failedItem);
    case 8: return message_detail::Items(m_listServer, text, length, failedItem);
    case 9: return message_detail::Items(m_listUnsupported, text, length, failedItem);
    case 10: return message_detail::Items(m_listSupported, text, length, failedItem);
    case 11: return message_detail::Items(m_listTransport, text, length, failedItem);
    case 12: return message_detail::Single(m_pDate, text, length);
    case 13: return message_detail::Single(m_pContentBase, text, length);
    case 14: return message_detail::Single(m_pContentLocation, text, length);
    case 15: return message_detail::Single(m_pSession, text, length);
    case 16: return message_detail::Single(m_pRange, text, length);
    case 17: return message_detail::Single(m_pScale, text, length);
    case 18: return message_detail::Single(m_pBandwidth, text, length);
    case 19: return message_detail::Items(m_listAcceptEncoding, text, length, failedItem);
    case 20: return message_detail::Items(m_listAcceptLanguage, text, length, failedItem);
    case 21: return message_detail::Single(m_pExpires, text, length);
    case 22: return message_detail::Single(m_pLocation, text, length);
    case 23: return message_detail::Items(m_listRTPInfo, text, length, failedItem);
    case 24: return message_detail::Single(m_pAuthorization, text, length);
    case 25: return message_detail::Single(m_pProxyAuthenticate, text, length);
    case 26: return message_detail::Items(m_listWWWAuthenticate, text, length, failedItem);
    default: {
        // Names outside the table are kept with their text, so Encode can write them again.
        // "Public" is one of them: Decode puts it here and leaves m_listPublic empty.
        auto unknown = std::make_unique<CRTSPUnknown>();
        unknown->m_strName = name;
        int used = unknown->Decode(text, length);
        if (used < 0 || used > length) return kDecodeFailed;
        m_listUnknown.push_back(std::move(unknown));
        return used;
    }
    }
}

// Returns the number of characters consumed, or kDecodeFailed with the cause in m_nError. After a
// failure the message may still hold the start line and the headers read so far.
int CRTSPMessage::Decode(const char* text, int length)
{
    DeleteAll();
    if (!text || length <= 0) {
        m_nError = MSG_ERR_REQUEST_LINE;
        return kDecodeFailed;
    }
    int i = SkipLWS(text, length);
    int end;
    // This test comes first, because anything that does not begin with "RTSP" would otherwise be
    // tried as a request line.
    if (message_detail::IsForeignStatusLine(text + i, length - i)) {
        m_nError = MSG_ERR_FOREIGN_STATUS_LINE;
        return kDecodeFailed;
    }
    // The comparison is exact, so a start line that begins with lower-case "rtsp" is decoded as a
    // request.
    if (length - i >= 4 && memcmp(text + i, "RTSP", 4) == 0) {
        m_pStatusLine = std::make_unique<CRTSPStatusLine>();
        end = m_pStatusLine->Decode(text + i, length - i);
        if (end < 0) {
            m_nError = MSG_ERR_STATUS_LINE;
            return kDecodeFailed;
        }
    } else {
        m_pRequestLine = std::make_unique<CRTSPRequestLine>(rtsp_UNKNOWN);
        end = m_pRequestLine->Decode(text + i, length - i);
        if (end < 0) {
            m_nError = MSG_ERR_REQUEST_LINE;
            return kDecodeFailed;
        }
    }
    i += end;
    // The start line decoder has to stop right at CR LF; text left over on the line is an error.
    if (i + 1 >= length || text[i] != '\r' || text[i + 1] != '\n') {
        m_nError = MSG_ERR_START_LINE_END;
        return kDecodeFailed;
    }
    i += 2;
    if (i >= length) {
        m_nError = MSG_ERR_NO_HEADERS;
        return kDecodeFailed;
    }

    for (;;) {
        int start = i;
        // The name ends at the colon or at white space. Blanks before the colon are accepted, so
        // "CSeq : 3" gives the name "CSeq"; a line with no colon after its name fails with
        // MSG_ERR_NO_COLON.
        while (i < length && text[i] != ':') {
            char c = text[i];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') break;
            ++i;
        }
        std::string name(text + start, static_cast<size_t>(i - start));
        i += SkipLWS(text + i, length - i);
        if (i >= length) {
            m_nError = MSG_ERR_NAME_END;
            return kDecodeFailed;
        }
        if (text[i] != ':') {
            m_nError = MSG_ERR_NO_COLON;
            return kDecodeFailed;
        }
        ++i;
        i += SkipLWS(text + i, length - i);

        int index = message_detail::kUnknownIndex;
        for (int h = 0; h < message_detail::kHeaderCount; ++h) {
            // Whole names are compared, so "Accept" does not catch "Accept-Encoding", although it
            // stands earlier in the table.
            if (strcasecmp(name.c_str(), message_detail::kHeaders[h].name) == 0) {
                index = h;
                break;
            }
        }
        int failedItem = 0;
        int used = DecodeHeader(index, name, text + i, length - i, failedItem);
        if (used < 0) {
            // The unknown index lies past the end of kHeaders, so it has to be handled before the
            // table is read.
            if (index == message_detail::kUnknownIndex) {
                m_nError = MSG_ERR_UNKNOWN_HEADER;
                return kDecodeFailed;
            }
            const message_detail::HeaderEntry& entry = message_detail::kHeaders[index];
            // A bad second item in Accept-Encoding has failedItem 1, gives
            // MSG_ERR_ACCEPT_ENCODING_ITEM and ends the decoding. A bad Date records MSG_ERR_DATE,
            // and the loop goes on behind that line.
            m_nError = failedItem == 0 ? entry.code : entry.laterCode;
            if (entry.onFailure == message_detail::FAIL) return kDecodeFailed;
            i = message_detail::SkipLine(text, length, i);
        } else {
            i += used;
        }

        i += SkipLWS(text + i, length - i);
        // The value must have been used up to CR LF, so a header that decodes just in part fails
        // the message, even one marked SKIP_LINE.
        if (i + 1 >= length || text[i] != '\r' || text[i + 1] != '\n') {
            m_nError = MSG_ERR_LINE_END;
            return kDecodeFailed;
        }
        i += 2;
        // Another header or the blank line has to follow each header line. Text that stops here is
        // reported as MSG_ERR_INCOMPLETE, which tells a cut-off message from a malformed one.
        if (i >= length) {
            m_nError = MSG_ERR_INCOMPLETE;
            return kDecodeFailed;
        }
        if (i + 1 < length && text[i] == '\r' && text[i + 1] == '\n') {
            i += 2;
            break;
        }
    }

    // With nothing after the blank line the message counts as complete, even if Content-Length
    // announces a body; m_pContent is then empty.
    if (i == length) return length;
    if (m_pContentLength) {
        uint32_t bodyLength = m_pContentLength->m_nLength;
        if (bodyLength == 0) return i;
        // The body is taken only when it fills the rest of the text exactly. With Content-Length
        // 10 and 10 characters left, they are stored and length is returned. With 14 or 6 left,
        // nothing is stored and i is returned, so a result below length tells the caller where the
        // unread part begins.
        if (static_cast<uint32_t>(length - i) == bodyLength) {
            m_pContent = std::make_unique<CContent>();
            m_pContent->SetContent(text + i, static_cast<int32_t>(bodyLength));
            return length;
        }
    }
    return i;
}

std::string CRTSPMessage::Encode() const
{
    std::string out;
    // The start line depends on which object exists. Calling StatusLine() on a request creates one
    // and would put a status line in front of the request line.
    if (m_pStatusLine) {
        out += m_pStatusLine->m_strVersion + " " + std::to_string(m_pStatusLine->m_nCode);
        if (!m_pStatusLine->m_strReason.empty()) out += " " + m_pStatusLine->m_strReason;
        out += "\r\n";
    }
    if (m_pRequestLine)
        out += m_pRequestLine->m_strMethod + " " + m_pRequestLine->m_uri.Encode() + " " + m_pRequestLine->m_strVersion
               + "\r\n";
    message_detail::AppendSingle(out, m_pCSeq);
    message_detail::AppendList(out, "Public: ", m_listPublic);
    message_detail::AppendSingle(out, m_pContentBase);
    message_detail::AppendSingle(out, m_pContentLocation);
    message_detail::AppendSingle(out, m_pSession);
    message_detail::AppendSingle(out, m_pRange);
    message_detail::AppendSingle(out, m_pScale);
    message_detail::AppendSingle(out, m_pDate);
    message_detail::AppendSingle(out, m_pPipelinedRequests);
    message_detail::AppendSingle(out, m_pSDPRequested);
    message_detail::AppendList(out, "Accept: ", m_listAccept);
    message_detail::AppendList(out, "Accept-Encoding: ", m_listAcceptEncoding);
    message_detail::AppendList(out, "Accept-Language: ", m_listAcceptLanguage);
    message_detail::AppendSingle(out, m_pExpires);
    message_detail::AppendList(out, "Require: ", m_listRequire);
    // Server values begin with their own blank.
    message_detail::AppendList(out, "Server:", m_listServer);
    message_detail::AppendSingle(out, m_pLocation);
    message_detail::AppendList(out, "Unsupported: ", m_listUnsupported);
    message_detail::AppendList(out, "Supported: ", m_listSupported);
    message_detail::AppendList(out, "Transport: ", m_listTransport);
    message_detail::AppendList(out, "RTP-Info: ", m_listRTPInfo);
    // Each unknown header gets a line of its own, since its name varies from item to item.
    for (const auto& unknown : m_listUnknown) out += unknown->Encode() + "\r\n";
    message_detail::AppendSingle(out, m_pBandwidth);
    message_detail::AppendSingle(out, m_pUserAgent);
    message_detail::AppendSingle(out, m_pAuthorization);
    message_detail::AppendSingle(out, m_pProxyAuthenticate);
    // Challenges are written on separate lines, not joined like the other lists, because commas
    // also separate the parameters within one challenge.
    for (const auto& challenge : m_listWWWAuthenticate) message_detail::AppendSingle(out, challenge);
    message_detail::AppendSingle(out, m_pContentType);
    if (m_pContent) {
        // The length is counted from the body being written, and m_pContentLength is not
        // consulted. A body of 5 bytes gives "Content-Length: 5", whose CR LF is followed by a
        // second one as the blank line. Without a body no Content-Length is written.
        std::string body = m_pContent->GetText();
        out += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    } else {
        // Each header has ended its own line, so one more CR LF makes the blank line that closes
        // the message.
        out += "\r\n";
    }
    return out;
}

namespace message_detail {
// Creates the object on first use and keeps it owned by the message, so the returned pointer is
// valid until DeleteAll, a new Decode or destruction. Reading through an accessor can add a header
// to what Encode writes; to test whether one is there, look at the member pointer, as
// CreateResponse does with the request.
template <class T> T* GetOrCreate(std::unique_ptr<T>& slot)
{
    if (!slot) slot = std::make_unique<T>();
    return slot.get();
}
}  // namespace message_detail

CRTSPRequestLine* CRTSPMessage::RequestLine() { return message_detail::GetOrCreate(m_pRequestLine); }
CRTSPStatusLine* CRTSPMessage::StatusLine() { return message_detail::GetOrCreate(m_pStatusLine); }
CRTSPCSeq* CRTSPMessage::CSeq() { return message_detail::GetOrCreate(m_pCSeq); }
CRTSPSession* CRTSPMessage::Session() { return message_detail::GetOrCreate(m_pSession); }
CHTTPContentType* CRTSPMessage::ContentType() { return message_detail::GetOrCreate(m_pContentType); }
CHTTPContentLength* CRTSPMessage::ContentLength() { return message_detail::GetOrCreate(m_pContentLength); }
CContent* CRTSPMessage::Content() { return message_detail::GetOrCreate(m_pContent); }
CRTSPScale* CRTSPMessage::Scale() { return message_detail::GetOrCreate(m_pScale); }
CUserAgent* CRTSPMessage::UserAgent() { return message_detail::GetOrCreate(m_pUserAgent); }
CHTTPContentBase* CRTSPMessage::ContentBase() { return message_detail::GetOrCreate(m_pContentBase); }
CHTTPContentLocation* CRTSPMessage::ContentLocation() { return message_detail::GetOrCreate(m_pContentLocation); }
CHTTPAuthorization* CRTSPMessage::Authorization() { return message_detail::GetOrCreate(m_pAuthorization); }

const char* CRTSPMessage::ReasonPhrase(int32_t code)
{
    for (const message_detail::Reason& r : message_detail::kReasons)
        if (r.code == code) return r.phrase;
    // An unlisted code gives an empty string, not null, and Encode then leaves out the phrase
    // together with the blank before it.
    return "";
}

std::unique_ptr<CRTSPMessage> CRTSPMessage::CreateResponse(const CRTSPMessage& request, int32_t code,
                                                           const char* reason)
{
    auto response = std::make_unique<CRTSPMessage>();
    CRTSPStatusLine* status = response->StatusLine();
    status->m_nCode = code;
    // The answer repeats the protocol version of the request; null is passed when the request has
    // no request line.
    status->SetVersion(request.m_pRequestLine ? request.m_pRequestLine->m_strVersion.c_str() : nullptr);
    // The sequence number is copied so that the client can match the answer to its request. A
    // request without CSeq gets an answer without one. Other headers, such as Session, are not
    // carried over.
    if (request.m_pCSeq) response->CSeq()->m_nSeq = request.m_pCSeq->m_nSeq;
    // Null and "" both select the standard phrase: code 454 without a reason becomes "Session Not
    // Found".
    status->SetReason(reason && *reason ? reason : ReasonPhrase(code));
    return response;
}

}  // namespace rtsp
