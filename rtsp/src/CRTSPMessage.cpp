#include "CRTSPMessage.h"

#include <strings.h>

#include <cstring>

#include "TextUtil.h"

namespace {
enum OnFailure { SKIP_LINE, FAIL };

struct HeaderEntry {
    const char* name;
    int code;       // first or only item
    int laterCode;  // later items of a list
    OnFailure onFailure;
};

// Dispatch table, compared ignoring case, first match wins.
const HeaderEntry kHeaders[] = {
    {"Accept", 405, 1, SKIP_LINE},           {"Content-Length", 2, 2, SKIP_LINE},
    {"Content-Type", 3, 3, SKIP_LINE},       {"CSeq", 4, 4, SKIP_LINE},
    {"User-Agent", 5, 5, FAIL},              {"Pipelined-Requests", 5, 5, FAIL},
    {"SDP-Requested", 5, 5, FAIL},           {"Require", 6, 6, FAIL},
    {"Server", 7, 7, FAIL},                  {"Unsupported", 8, 8, FAIL},
    {"Supported", 8, 8, FAIL},               {"Transport", 9, 9, FAIL},
    {"Date", 11, 11, SKIP_LINE},             {"Content-Base", 12, 12, FAIL},
    {"Content-Location", 12, 12, FAIL},      {"Session", 13, 13, FAIL},
    {"Range", 14, 14, FAIL},                 {"Scale", 15, 15, FAIL},
    {"Bandwidth", 16, 16, FAIL},             {"Accept-Encoding", 17, 18, FAIL},
    {"Accept-Language", 19, 20, FAIL},       {"Expires", 21, 21, FAIL},
    {"Location", 31, 31, FAIL},              {"RTP-Info", 22, 23, FAIL},
    {"Authorization", 74, 74, FAIL},         {"Proxy-Authenticate", 75, 75, FAIL},
    {"WWW-Authenticate", 77, 77, FAIL},
};
constexpr int kHeaderCount = sizeof(kHeaders) / sizeof(kHeaders[0]);
constexpr int kUnknownIndex = kHeaderCount;
constexpr int kUnknownCode = 200;

// Decodes into the single slot, reusing an object already there; a failure empties it.
template <class T> int Single(std::unique_ptr<T>& slot, const char* text, int length)
{
    if (!slot) slot = std::make_unique<T>();
    int used = slot->Decode(text, length);
    if (used < 0 || used > length) {
        slot.reset();
        return -1;
    }
    return used;
}

// Decodes comma-separated items, appending each; a failed item is dropped.
template <class T>
int Items(CRTSPMessage::List<T>& list, const char* text, int length, int& failedItem, const std::string& name = "")
{
    int i = 0;
    for (int item = 0;; ++item) {
        auto header = std::make_unique<T>();
        header->m_strName = name;
        int used = header->Decode(text + i, length - i);
        if (used < 0 || used > length - i) {
            failedItem = item;
            return -1;
        }
        i += used;
        list.push_back(std::move(header));
        int next = i + SkipLWS(text + i, length - i);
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
}  // namespace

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
    m_pWWWAuthenticate.reset();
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
    m_listUnknown.clear();
    m_pContent.reset();
}

int CRTSPMessage::DecodeHeader(int index, const std::string& name, const char* text, int length, int& failedItem)
{
    failedItem = 0;
    switch (index) {
    case 0: return Items(m_listAccept, text, length, failedItem);
    case 1: return Single(m_pContentLength, text, length);
    case 2: return Single(m_pContentType, text, length);
    case 3: return Single(m_pCSeq, text, length);
    case 4: return Single(m_pUserAgent, text, length);
    case 5: return Single(m_pPipelinedRequests, text, length);
    case 6: return Single(m_pSDPRequested, text, length);
    case 7: return Items(m_listRequire, text, length, failedItem);
    case 8: return Items(m_listServer, text, length, failedItem);
    case 9: return Items(m_listUnsupported, text, length, failedItem);
    case 10: return Items(m_listSupported, text, length, failedItem);
    case 11: return Items(m_listTransport, text, length, failedItem);
    case 12: return Single(m_pDate, text, length);
    case 13: return Single(m_pContentBase, text, length);
    case 14: return Single(m_pContentLocation, text, length);
    case 15: return Single(m_pSession, text, length);
    case 16: return Single(m_pRange, text, length);
    case 17: return Single(m_pScale, text, length);
    case 18: return Single(m_pBandwidth, text, length);
    case 19: return Items(m_listAcceptEncoding, text, length, failedItem);
    case 20: return Items(m_listAcceptLanguage, text, length, failedItem);
    case 21: return Single(m_pExpires, text, length);
    case 22: return Single(m_pLocation, text, length);
    case 23: return Items(m_listRTPInfo, text, length, failedItem);
    case 24: return Single(m_pAuthorization, text, length);
    case 25: return Single(m_pProxyAuthenticate, text, length);
    case 26: return Single(m_pWWWAuthenticate, text, length);
    default: {
        auto unknown = std::make_unique<CRTSPUnknown>();
        unknown->m_strName = name;
        int used = unknown->Decode(text, length);
        if (used < 0 || used > length) return -1;
        m_listUnknown.push_back(std::move(unknown));
        return used;
    }
    }
}

int CRTSPMessage::Decode(const char* text, int length)
{
    DeleteAll();
    if (!text || length <= 0) {
        m_nError = 302;
        return -1;
    }
    int i = SkipLWS(text, length);
    int end;
    if (length - i >= 4 && memcmp(text + i, "RTSP", 4) == 0) {
        m_pStatusLine = std::make_unique<CRTSPStatusLine>();
        end = m_pStatusLine->Decode(text + i, length - i);
        if (end < 0) {
            m_nError = 300;
            return -1;
        }
    } else {
        m_pRequestLine = std::make_unique<CRTSPRequestLine>(rtsp_UNKNOWN);
        end = m_pRequestLine->Decode(text + i, length - i);
        if (end < 0) {
            m_nError = 302;
            return -1;
        }
    }
    i += end;
    if (i + 1 >= length || text[i] != '\r' || text[i + 1] != '\n') {
        m_nError = 301;
        return -1;
    }
    i += 2;
    if (i >= length) {
        m_nError = 400;
        return -1;
    }

    for (;;) {
        int start = i;
        while (i < length && text[i] != ':') {
            char c = text[i];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') break;
            ++i;
        }
        std::string name(text + start, static_cast<size_t>(i - start));
        i += SkipLWS(text + i, length - i);
        if (i >= length) {
            m_nError = 401;
            return -1;
        }
        if (text[i] != ':') {
            m_nError = 403;
            return -1;
        }
        ++i;
        i += SkipLWS(text + i, length - i);

        int index = kUnknownIndex;
        for (int h = 0; h < kHeaderCount; ++h) {
            if (strcasecmp(name.c_str(), kHeaders[h].name) == 0) {
                index = h;
                break;
            }
        }
        int failedItem = 0;
        int used = DecodeHeader(index, name, text + i, length - i, failedItem);
        if (used < 0) {
            if (index == kUnknownIndex) {
                m_nError = kUnknownCode;
                return -1;
            }
            const HeaderEntry& entry = kHeaders[index];
            m_nError = failedItem == 0 ? entry.code : entry.laterCode;
            if (entry.onFailure == FAIL) return -1;
            i = SkipLine(text, length, i);
        } else {
            i += used;
        }

        i += SkipLWS(text + i, length - i);
        if (i + 1 >= length || text[i] != '\r' || text[i + 1] != '\n') {
            m_nError = 1;
            return -1;
        }
        i += 2;
        if (i >= length) {
            m_nError = -1;
            return -1;
        }
        if (i + 1 < length && text[i] == '\r' && text[i + 1] == '\n') {
            i += 2;
            break;
        }
    }

    if (i == length) return length;
    if (m_pContentLength) {
        uint32_t bodyLength = m_pContentLength->m_nLength;
        if (bodyLength == 0) return i;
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
    if (m_pStatusLine) {
        out += m_pStatusLine->m_strVersion + " " + std::to_string(m_pStatusLine->m_nCode);
        if (!m_pStatusLine->m_strReason.empty()) out += " " + m_pStatusLine->m_strReason;
        out += "\r\n";
    }
    if (m_pRequestLine)
        out += m_pRequestLine->m_strMethod + " " + m_pRequestLine->m_uri.Encode() + " " + m_pRequestLine->m_strVersion
               + "\r\n";
    AppendSingle(out, m_pCSeq);
    AppendList(out, "Public: ", m_listPublic);
    AppendSingle(out, m_pContentBase);
    AppendSingle(out, m_pContentLocation);
    AppendSingle(out, m_pSession);
    AppendSingle(out, m_pRange);
    AppendSingle(out, m_pScale);
    AppendSingle(out, m_pDate);
    AppendSingle(out, m_pPipelinedRequests);
    AppendSingle(out, m_pSDPRequested);
    AppendList(out, "Accept: ", m_listAccept);
    AppendList(out, "Accept-Encoding: ", m_listAcceptEncoding);
    AppendList(out, "Accept-Language: ", m_listAcceptLanguage);
    AppendSingle(out, m_pExpires);
    AppendList(out, "Require: ", m_listRequire);
    // Server values begin with their own blank.
    AppendList(out, "Server:", m_listServer);
    AppendSingle(out, m_pLocation);
    AppendList(out, "Unsupported: ", m_listUnsupported);
    AppendList(out, "Supported: ", m_listSupported);
    AppendList(out, "Transport: ", m_listTransport);
    AppendList(out, "RTP-Info: ", m_listRTPInfo);
    for (const auto& unknown : m_listUnknown) out += unknown->Encode() + "\r\n";
    AppendSingle(out, m_pBandwidth);
    AppendSingle(out, m_pUserAgent);
    AppendSingle(out, m_pAuthorization);
    AppendSingle(out, m_pProxyAuthenticate);
    AppendSingle(out, m_pWWWAuthenticate);
    AppendSingle(out, m_pContentType);
    if (m_pContent) {
        std::string body = m_pContent->GetText();
        out += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    } else {
        out += "\r\n";
    }
    return out;
}

template <class T> static T* GetOrCreate(std::unique_ptr<T>& slot)
{
    if (!slot) slot = std::make_unique<T>();
    return slot.get();
}

CRTSPRequestLine* CRTSPMessage::RequestLine() { return GetOrCreate(m_pRequestLine); }
CRTSPStatusLine* CRTSPMessage::StatusLine() { return GetOrCreate(m_pStatusLine); }
CRTSPCSeq* CRTSPMessage::CSeq() { return GetOrCreate(m_pCSeq); }
CRTSPSession* CRTSPMessage::Session() { return GetOrCreate(m_pSession); }
CHTTPContentType* CRTSPMessage::ContentType() { return GetOrCreate(m_pContentType); }
CHTTPContentLength* CRTSPMessage::ContentLength() { return GetOrCreate(m_pContentLength); }
CContent* CRTSPMessage::Content() { return GetOrCreate(m_pContent); }
CRTSPScale* CRTSPMessage::Scale() { return GetOrCreate(m_pScale); }
CUserAgent* CRTSPMessage::UserAgent() { return GetOrCreate(m_pUserAgent); }
CHTTPContentBase* CRTSPMessage::ContentBase() { return GetOrCreate(m_pContentBase); }
CHTTPContentLocation* CRTSPMessage::ContentLocation() { return GetOrCreate(m_pContentLocation); }
CHTTPAuthorization* CRTSPMessage::Authorization() { return GetOrCreate(m_pAuthorization); }

const char* CRTSPMessage::ReasonPhrase(int32_t code)
{
    for (const Reason& r : kReasons)
        if (r.code == code) return r.phrase;
    return "";
}

std::unique_ptr<CRTSPMessage> CRTSPMessage::CreateResponse(const CRTSPMessage& request, int32_t code,
                                                           const char* reason)
{
    auto response = std::make_unique<CRTSPMessage>();
    CRTSPStatusLine* status = response->StatusLine();
    status->m_nCode = code;
    status->SetVersion(request.m_pRequestLine ? request.m_pRequestLine->m_strVersion.c_str() : nullptr);
    if (request.m_pCSeq) response->CSeq()->m_nSeq = request.m_pCSeq->m_nSeq;
    status->SetReason(reason && *reason ? reason : ReasonPhrase(code));
    return response;
}
