#pragma once

#include <cstdint>

namespace rtsp {

// RFC 1321 MD5 over OpenSSL's implementation. The context is zeroed by MD5Final.
struct MD5Context {
    alignas(8) unsigned char impl[128];  // OpenSSL's MD5_CTX: state, bit count, input block
};

void MD5Init(MD5Context* context);
void MD5Update(MD5Context* context, const void* data, uint32_t length);
void MD5Final(unsigned char digest[16], MD5Context* context);

}  // namespace rtsp
