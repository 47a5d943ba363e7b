/*
 * Carries one MD5 computation through OpenSSL: MD5Init allocates the state, MD5Update feeds it,
 * and MD5Final must follow to release it.
 */
#include "MD5.h"

#include <openssl/evp.h>

#include <cstring>

namespace rtsp {

void MD5Init(MD5Context* context)
{
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (ctx && EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) != 1) {
        EVP_MD_CTX_free(ctx);
        ctx = nullptr;
    }
    context->impl = ctx;
}

void MD5Update(MD5Context* context, const void* data, uint32_t length)
{
    if (context->impl) EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(context->impl), data, length);
}

void MD5Final(unsigned char digest[16], MD5Context* context)
{
    auto* ctx = static_cast<EVP_MD_CTX*>(context->impl);
    unsigned int size = 16;
    // When MD5Init failed or the finish fails, the digest is sixteen zero bytes.
    if (!ctx || EVP_DigestFinal_ex(ctx, digest, &size) != 1) memset(digest, 0, 16);
    EVP_MD_CTX_free(ctx);
    context->impl = nullptr;
}

}  // namespace rtsp
