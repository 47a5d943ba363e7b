#pragma once

#include <cstdint>

namespace rtsp {

// Result of every text and packet-header Decode that fails (URI, header, SDP, RTP).
constexpr int kDecodeFailed = -1;

// Codes that CRTSPMessage::Decode leaves in m_nError. The header codes belong to
// the header whose value failed; several headers share a code.
enum MessageError : int32_t {
    MSG_ERR_INCOMPLETE = -1,        // header line ends without the blank line after it
    MSG_OK = 0,
    MSG_ERR_LINE_END = 1,           // header value not followed by CR LF; a later Accept item failed
    MSG_ERR_CONTENT_LENGTH = 2,
    MSG_ERR_CONTENT_TYPE = 3,
    MSG_ERR_CSEQ = 4,
    MSG_ERR_USER_AGENT = 5,         // also Pipelined-Requests and SDP-Requested
    MSG_ERR_REQUIRE = 6,
    MSG_ERR_SERVER = 7,
    MSG_ERR_SUPPORTED = 8,          // also Unsupported
    MSG_ERR_TRANSPORT = 9,
    MSG_ERR_DATE = 11,
    MSG_ERR_CONTENT_BASE = 12,      // also Content-Location
    MSG_ERR_SESSION = 13,
    MSG_ERR_RANGE = 14,
    MSG_ERR_SCALE = 15,
    MSG_ERR_BANDWIDTH = 16,
    MSG_ERR_ACCEPT_ENCODING = 17,
    MSG_ERR_ACCEPT_ENCODING_ITEM = 18,
    MSG_ERR_ACCEPT_LANGUAGE = 19,
    MSG_ERR_ACCEPT_LANGUAGE_ITEM = 20,
    MSG_ERR_EXPIRES = 21,
    MSG_ERR_RTP_INFO = 22,
    MSG_ERR_RTP_INFO_ITEM = 23,
    MSG_ERR_LOCATION = 31,
    MSG_ERR_AUTHORIZATION = 74,
    MSG_ERR_PROXY_AUTHENTICATE = 75,
    MSG_ERR_WWW_AUTHENTICATE = 77,
    MSG_ERR_UNKNOWN_HEADER = 200,
    MSG_ERR_STATUS_LINE = 300,
    MSG_ERR_START_LINE_END = 301,
    MSG_ERR_REQUEST_LINE = 302,
    MSG_ERR_FOREIGN_STATUS_LINE = 303,  // the status line of another protocol ("HTTP/1.1 400")
    MSG_ERR_NO_HEADERS = 400,       // nothing follows the start line
    MSG_ERR_NAME_END = 401,         // text ends inside a header name
    MSG_ERR_NAME_SPACE = 402,
    MSG_ERR_NO_COLON = 403,
    MSG_ERR_VALUE_SPACE = 404,
    MSG_ERR_ACCEPT = 405,
};

// Results of a media stream's OnRTPPacket.
enum PacketResult : int32_t {
    PACKET_OK = 0,
    PACKET_LOST_UNIT = -1,          // the unit being completed was dropped after a loss
    PACKET_NOT_RTP = -2,            // not an RTP packet, or no payload
    PACKET_WRONG_PAYLOAD_TYPE = -4,
};

// A codec tag of four ASCII letters, the first letter in the lowest byte ("H264").
constexpr uint32_t FourCC(const char (&text)[5])
{
    return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) | static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 8
           | static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 16
           | static_cast<uint32_t>(static_cast<uint8_t>(text[3])) << 24;
}

// A short English text for a message decode code; "unknown code" for any other number.
const char* MessageErrorText(int32_t code);
// A short English text for a packet result; "unknown result" for any other number.
const char* PacketResultText(int32_t code);

}  // namespace rtsp
