/*
 * Builds and parses STUN/TURN messages in plain byte buffers, in network byte order. A sender
 * starts with TurnMsgInit, which writes the 20-byte header, then appends attributes, each append
 * updating both the caller's length and the header's length field. A receiver runs TurnMsgCheck
 * and walks or searches the attributes by pointers into the same buffer, so these are valid only
 * as long as the buffer is. No state is kept between calls.
 */
#include "TurnMessage.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <cstring>

#include "CLog.h"

namespace rtsp {

namespace turn_detail {
const char* const kModule = "src/TurnMessage";

uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// Assembling the value from single bytes makes the result independent of host byte order and
// alignment.
uint32_t Get32(const unsigned char* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16)
           | (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

void Put16(unsigned char* p, uint16_t v)
{
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v);
}

void Put32(unsigned char* p, uint32_t v)
{
    Put16(p, static_cast<uint16_t>(v >> 16));
    Put16(p + 2, static_cast<uint16_t>(v));
}

// Binding messages carry no magic cookie here, so both TurnMsgInit and TurnMsgCheck branch on
// this.
bool IsBinding(uint16_t type)
{
    return type == STUN_BINDING_REQUEST || type == STUN_BINDING_RESPONSE
           || type == STUN_BINDING_ERROR;
}

bool IsXorType(uint16_t type)
{
    return type == STUN_ATTR_XOR_PEER_ADDRESS || type == STUN_ATTR_XOR_RELAYED_ADDRESS
           || type == STUN_ATTR_XOR_MAPPED_ADDRESS;
}

// End of the attribute area: bounded by the bytes received and by the length field.
int AttrEnd(const unsigned char* message, int length)
{
    // The smaller bound wins: a length field of 8 in a 40-byte buffer ends the attributes at 28,
    // while a field of 100 ends them at 40.
    int declared = kTurnHeaderSize + Get16(message + 2);
    return declared < length ? declared : length;
}
}  // namespace turn_detail

void TurnMsgInit(uint16_t type, unsigned char* message, int* outLength)
{
    // The top two bits of a STUN type must be zero; TurnMsgCheck rejects a message that has either
    // set.
    type &= 0x3FFF;
    turn_detail::Put16(message, type);
    turn_detail::Put16(message + 2, 0);
    int start = 4;
    if (!turn_detail::IsBinding(type)) {
        turn_detail::Put32(message + 4, kTurnMagicCookie);
        start = 8;
    }
    // The rest of the header is the transaction ID: 16 random bytes for Binding, 12 after the
    // cookie for other types.
    for (int i = start; i < kTurnHeaderSize; ++i) message[i] = static_cast<unsigned char>(rand());
    if (outLength) *outLength = kTurnHeaderSize;
}

bool TurnMsgCheck(const unsigned char* message, int length)
{
    // The length test comes first because the later tests read the first 8 bytes.
    if (!message || length < kTurnHeaderSize) {
        RTSP_LOG(CLog::LEVEL_ERROR, turn_detail::kModule, " len error. len = %d", length);
        return false;
    }
    uint16_t type = turn_detail::Get16(message);
    if (type & 0xC000) {
        RTSP_LOG(CLog::LEVEL_ERROR, turn_detail::kModule, " type error. type = %u", type);
        return false;
    }
    if (!turn_detail::IsBinding(type) && turn_detail::Get32(message + 4) != kTurnMagicCookie) {
        RTSP_LOG(CLog::LEVEL_ERROR, turn_detail::kModule, " magic cookie error. ");
        return false;
    }
    return true;
}

uint16_t TurnMsgGetType(const unsigned char* message) { return turn_detail::Get16(message); }

// Passing null gives the first attribute, passing an attribute gives the one after it, and null
// comes back at the end or on a malformed message.
const unsigned char* TurnMsgNextAttr(const unsigned char* message, int length,
                                     const unsigned char* attribute)
{
    if (!TurnMsgCheck(message, length)) return nullptr;
    int end = turn_detail::AttrEnd(message, length);
    long offset;
    if (!attribute) {
        offset = kTurnHeaderSize;
    } else {
        offset = attribute - message;
        // The previous attribute's own header must lie inside the bounds before its length is
        // read.
        if (offset < kTurnHeaderSize || offset + 4 > end) return nullptr;
        int valueLength = turn_detail::Get16(attribute + 2);
        // Values are padded to a multiple of four, which the length field does not count: a 5-byte
        // value takes 8, so the step is 12.
        offset += 4 + ((valueLength + 3) & ~3);
    }
    // The next header must fit before its length can be read.
    if (offset + 4 > end) return nullptr;
    // The attribute's value must lie within the received message.
    if (offset + 4 + turn_detail::Get16(message + offset + 2) > end) return nullptr;
    return message + offset;
}

const unsigned char* TurnMsgFindAttr(const unsigned char* message, int length, uint16_t type)
{
    for (const unsigned char* a = TurnMsgNextAttr(message, length, nullptr); a;
         a = TurnMsgNextAttr(message, length, a)) {
        if (turn_detail::Get16(a) == type) return a;
    }
    return nullptr;
}

// Appends at *length, so the buffer needs room for the header and padded value; only
// kTurnMaxMessage is checked here. A null value or negative length writes an empty attribute.
int TurnMsgAddAttr(unsigned char* message, int* length, uint16_t type, const void* value,
                   int valueLength)
{
    if (!length || !TurnMsgCheck(message, *length)) return -1;
    if (!value || valueLength < 0) valueLength = 0;
    int padded = (valueLength + 3) & ~3;
    if (*length + 4 + padded > kTurnMaxMessage) return -1;
    unsigned char* p = message + *length;
    turn_detail::Put16(p, type);
    turn_detail::Put16(p + 2, static_cast<uint16_t>(valueLength));
    if (valueLength) memcpy(p + 4, value, static_cast<size_t>(valueLength));
    memset(p + 4 + valueLength, 0, static_cast<size_t>(padded - valueLength));
    *length += 4 + padded;
    // The length field excludes the 20-byte header but includes padding.
    turn_detail::Put16(message + 2, static_cast<uint16_t>(*length - kTurnHeaderSize));
    return 0;
}

int TurnMsgAddAddress(unsigned char* message, int* length, uint16_t type,
                      const struct sockaddr* address)
{
    if (!address) return -1;
    // An IPv6 address is written as an attribute without a value, which TurnMsgGetAddress rejects.
    if (address->sa_family == AF_INET6) return TurnMsgAddAttr(message, length, type, nullptr, 0);
    if (address->sa_family != AF_INET) return -1;
    const struct sockaddr_in* in = reinterpret_cast<const struct sockaddr_in*>(address);
    uint16_t port = ntohs(in->sin_port);
    uint32_t addr = ntohl(in->sin_addr.s_addr);
    if (turn_detail::IsXorType(type)) {
        // XOR types mask the port with the cookie's upper half: 3478 (0x0D96) ^ 0x2112 gives
        // 0x2C84. Applying the same XOR again restores it.
        port ^= static_cast<uint16_t>(kTurnMagicCookie >> 16);
        addr ^= kTurnMagicCookie;
    }
    unsigned char value[8];
    value[0] = 0;
    value[1] = 1;
    turn_detail::Put16(value + 2, port);
    turn_detail::Put32(value + 4, addr);
    return TurnMsgAddAttr(message, length, type, value, 8);
}

int TurnMsgGetAddress(const unsigned char* message, int length, const unsigned char* attribute,
                      struct sockaddr_storage* address)
{
    if (!address) return -1;
    // Cleared before any check, so a failed call leaves a zeroed address.
    memset(address, 0, sizeof(*address));
    if (!message || !attribute || attribute < message + kTurnHeaderSize) return -1;
    long offset = attribute - message;
    if (offset + 4 > length) return -1;
    int valueLength = turn_detail::Get16(attribute + 2);
    if (valueLength == 0 || offset + 4 + valueLength > length) return -1;
    const unsigned char* value = attribute + 4;
    if (value[0] != 0 || valueLength < 8) return -1;
    // For family 2 only ss_family is set; address and port stay zero although the call succeeds.
    if (value[1] == 2) {
        address->ss_family = AF_INET6;
        return 0;
    }
    if (value[1] != 1 || valueLength != 8) return -1;
    uint16_t port = turn_detail::Get16(value + 2);
    uint32_t addr = turn_detail::Get32(value + 4);
    if (turn_detail::IsXorType(turn_detail::Get16(attribute))) {
        port ^= static_cast<uint16_t>(kTurnMagicCookie >> 16);
        addr ^= kTurnMagicCookie;
    }
    struct sockaddr_in* in = reinterpret_cast<struct sockaddr_in*>(address);
    in->sin_family = AF_INET;
    in->sin_port = htons(port);
    in->sin_addr.s_addr = htonl(addr);
    return 0;
}

}  // namespace rtsp
