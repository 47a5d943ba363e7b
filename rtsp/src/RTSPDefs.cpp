/*
 * Turns numeric results into short English texts for messages and packets. Each public function
 * hands its own table to Find, which scans it and falls back to a given text. The tables stay
 * separate because the same number differs in meaning between them: -1 is an incomplete header
 * block in one and a dropped unit in the other.
 */
#include "RTSPDefs.h"

#include <cstddef>

namespace rtsp {

namespace defs_detail {
// One table row. The text is a string literal, so pointers handed to callers stay valid for the
// whole run and must not be freed.
struct CodeText {
    int32_t code;
    const char* text;
};

// The codes have gaps and start below zero, so rows are found by their code and not by position. A
// code added to MessageError needs a row here, or it is reported as unknown.
const CodeText kMessageErrors[] = {
    {MSG_ERR_INCOMPLETE, "header block without its blank line"},
    {MSG_OK, "no error"},
    {MSG_ERR_LINE_END, "header value not followed by CR LF"},
    {MSG_ERR_CONTENT_LENGTH, "bad Content-Length"},
    {MSG_ERR_CONTENT_TYPE, "bad Content-Type"},
    {MSG_ERR_CSEQ, "bad CSeq"},
    {MSG_ERR_USER_AGENT, "bad User-Agent, Pipelined-Requests or SDP-Requested"},
    {MSG_ERR_REQUIRE, "bad Require"},
    {MSG_ERR_SERVER, "bad Server"},
    {MSG_ERR_SUPPORTED, "bad Supported or Unsupported"},
    {MSG_ERR_TRANSPORT, "bad Transport"},
    {MSG_ERR_DATE, "bad Date"},
    {MSG_ERR_CONTENT_BASE, "bad Content-Base or Content-Location"},
    {MSG_ERR_SESSION, "bad Session"},
    {MSG_ERR_RANGE, "bad Range"},
    {MSG_ERR_SCALE, "bad Scale"},
    {MSG_ERR_BANDWIDTH, "bad Bandwidth"},
    {MSG_ERR_ACCEPT_ENCODING, "bad Accept-Encoding"},
    {MSG_ERR_ACCEPT_ENCODING_ITEM, "bad later Accept-Encoding item"},
    {MSG_ERR_ACCEPT_LANGUAGE, "bad Accept-Language"},
    {MSG_ERR_ACCEPT_LANGUAGE_ITEM, "bad later Accept-Language item"},
    {MSG_ERR_EXPIRES, "bad Expires"},
    {MSG_ERR_RTP_INFO, "bad RTP-Info"},
    {MSG_ERR_RTP_INFO_ITEM, "bad later RTP-Info item"},
    {MSG_ERR_LOCATION, "bad Location"},
    {MSG_ERR_AUTHORIZATION, "bad Authorization"},
    {MSG_ERR_PROXY_AUTHENTICATE, "bad Proxy-Authenticate"},
    {MSG_ERR_WWW_AUTHENTICATE, "bad WWW-Authenticate"},
    {MSG_ERR_UNKNOWN_HEADER, "bad header of unknown name"},
    {MSG_ERR_STATUS_LINE, "bad status line"},
    {MSG_ERR_START_LINE_END, "start line not followed by CR LF"},
    {MSG_ERR_FOREIGN_STATUS_LINE, "status line of another protocol"},
    {MSG_ERR_REQUEST_LINE, "bad request line"},
    {MSG_ERR_NO_HEADERS, "nothing after the start line"},
    {MSG_ERR_NAME_END, "text ends inside a header name"},
    {MSG_ERR_NAME_SPACE, "bad white space inside a header name"},
    {MSG_ERR_NO_COLON, "header name not followed by a colon"},
    {MSG_ERR_VALUE_SPACE, "bad white space after a header colon"},
    {MSG_ERR_ACCEPT, "bad Accept"},
};

const CodeText kPacketResults[] = {
    {PACKET_OK, "packet taken"},
    {PACKET_LOST_UNIT, "unit dropped after a lost packet"},
    {PACKET_NOT_RTP, "not an RTP packet"},
    {PACKET_WRONG_PAYLOAD_TYPE, "wrong payload type"},
};

// N is deduced from the array, so adding a row needs no count to be updated. The first matching
// row wins.
template <size_t N> const char* Find(const CodeText (&table)[N], int32_t code, const char* otherwise)
{
    for (const CodeText& entry : table)
        if (entry.code == code) return entry.text;
    return otherwise;
}
}  // namespace defs_detail

const char* MessageErrorText(int32_t code)
{
    // Code 11 gives "bad Date", while 10 has no row and gives "unknown code".
    return defs_detail::Find(defs_detail::kMessageErrors, code, "unknown code");
}

const char* PacketResultText(int32_t code)
{
    return defs_detail::Find(defs_detail::kPacketResults, code, "unknown result");
}

}  // namespace rtsp
