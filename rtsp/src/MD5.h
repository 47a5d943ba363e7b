#pragma once

#include <cstdint>

namespace rtsp {

// RFC 1321 MD5 over OpenSSL's EVP interface. MD5Final frees the digest state and
// leaves the context all zero.
struct MD5Context {
    void* impl = nullptr;  // OpenSSL's EVP_MD_CTX
};

void MD5Init(MD5Context* context);
void MD5Update(MD5Context* context, const void* data, uint32_t length);
void MD5Final(unsigned char digest[16], MD5Context* context);

}  // namespace rtsp
