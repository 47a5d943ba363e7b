#define OPENSSL_SUPPRESS_DEPRECATED
#include "MD5.h"

#include <openssl/md5.h>

#include <cstring>

namespace rtsp {

static_assert(sizeof(MD5_CTX) <= sizeof(MD5Context::impl), "MD5 context too small");

namespace md5_detail {
MD5_CTX* Impl(MD5Context* context) { return reinterpret_cast<MD5_CTX*>(context->impl); }
}  // namespace md5_detail

void MD5Init(MD5Context* context)
{
    memset(context, 0, sizeof(*context));
    MD5_Init(md5_detail::Impl(context));
}

void MD5Update(MD5Context* context, const void* data, uint32_t length)
{
    MD5_Update(md5_detail::Impl(context), data, length);
}

void MD5Final(unsigned char digest[16], MD5Context* context)
{
    MD5_Final(digest, md5_detail::Impl(context));
    memset(context, 0, sizeof(*context));
}

}  // namespace rtsp
