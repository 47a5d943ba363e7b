#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>

namespace rtsp {

// STUN/TURN message codec (RFC 5389/5766; Binding in the RFC 3489 form).
// Messages are built in the caller's buffer; lengths count the whole message.

constexpr uint32_t kTurnMagicCookie = 0x2112A442;
constexpr int kTurnHeaderSize = 20;
constexpr int kTurnMaxMessage = 65506;

enum : uint16_t {
    STUN_BINDING_REQUEST = 0x0001,
    STUN_BINDING_RESPONSE = 0x0101,
    STUN_BINDING_ERROR = 0x0111,
    STUN_ATTR_MAPPED_ADDRESS = 0x0001,
    STUN_ATTR_RESPONSE_ADDRESS = 0x0002,
    STUN_ATTR_XOR_PEER_ADDRESS = 0x0012,
    STUN_ATTR_XOR_RELAYED_ADDRESS = 0x0016,
    STUN_ATTR_XOR_MAPPED_ADDRESS = 0x0020,
};

void TurnMsgInit(uint16_t type, unsigned char* message, int* outLength);
bool TurnMsgCheck(const unsigned char* message, int length);
uint16_t TurnMsgGetType(const unsigned char* message);
// Attributes are pointers into the message at their 4-byte attribute header.
const unsigned char* TurnMsgNextAttr(const unsigned char* message, int length,
                                     const unsigned char* attribute);
const unsigned char* TurnMsgFindAttr(const unsigned char* message, int length, uint16_t type);
int TurnMsgAddAttr(unsigned char* message, int* length, uint16_t type, const void* value,
                   int valueLength);
int TurnMsgAddAddress(unsigned char* message, int* length, uint16_t type,
                      const struct sockaddr* address);
int TurnMsgGetAddress(const unsigned char* message, int length, const unsigned char* attribute,
                      struct sockaddr_storage* address);

}  // namespace rtsp
