#pragma once

namespace rtsp {

// RFC 2617 Digest computations; digest texts are 32 lower-case hex digits and a NUL.
typedef char HASHHEX[33];

void DigestToHex(const unsigned char digest[16], HASHHEX out);
void CalcDigestHA1(const char* algorithm, const char* user, const char* realm, const char* password,
                   const char* nonce, const char* cnonce, HASHHEX out);
void CalcDigestResponse(const HASHHEX ha1, const char* nonce, const char* nonceCount, const char* cnonce,
                        const char* qop, const char* method, const char* uri, const HASHHEX entity,
                        HASHHEX out);

}  // namespace rtsp
