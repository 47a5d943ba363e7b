/*
 * Computes the hashes of HTTP Digest authentication with MD5. CalcDigestHA1 comes first; its hex
 * output is the ha1 argument of CalcDigestResponse, which combines it with the nonce and a hash of
 * method and URI. Both must be given the same nonce and cnonce when the algorithm is md5-sess.
 */
#include "Digest.h"

#include <strings.h>

#include <cstring>

#include "MD5.h"

namespace rtsp {

namespace digest_detail {
void Add(MD5Context* ctx, const char* text)
{
    // A null text adds nothing, but the callers still add the colons, so the other fields keep
    // their places.
    if (text) MD5Update(ctx, text, static_cast<uint32_t>(strlen(text)));
}
}  // namespace digest_detail

void DigestToHex(const unsigned char digest[16], HASHHEX out)
{
    static const char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        out[i * 2] = kHex[digest[i] >> 4];
        out[i * 2 + 1] = kHex[digest[i] & 0x0F];
    }
    // The terminator is the 33rd byte, so out must hold at least 33.
    out[32] = '\0';
}

void CalcDigestHA1(const char* algorithm, const char* user, const char* realm, const char* password,
                   const char* nonce, const char* cnonce, HASHHEX out)
{
    MD5Context ctx;
    unsigned char ha1[16];
    MD5Init(&ctx);
    digest_detail::Add(&ctx, user);
    digest_detail::Add(&ctx, ":");
    digest_detail::Add(&ctx, realm);
    digest_detail::Add(&ctx, ":");
    digest_detail::Add(&ctx, password);
    MD5Final(ha1, &ctx);
    // The session variant hashes the first digest with both nonces, so its result changes with
    // them.
    if (algorithm && strcasecmp(algorithm, "md5-sess") == 0) {
        MD5Init(&ctx);
        MD5Update(&ctx, ha1, 16);
        digest_detail::Add(&ctx, ":");
        digest_detail::Add(&ctx, nonce);
        digest_detail::Add(&ctx, ":");
        digest_detail::Add(&ctx, cnonce);
        MD5Final(ha1, &ctx);
    }
    DigestToHex(ha1, out);
}

void CalcDigestResponse(const HASHHEX ha1, const char* nonce, const char* nonceCount, const char* cnonce,
                        const char* qop, const char* method, const char* uri, const HASHHEX entity,
                        HASHHEX out)
{
    MD5Context ctx;
    unsigned char digest[16];
    HASHHEX ha2Hex;
    MD5Init(&ctx);
    digest_detail::Add(&ctx, method);
    digest_detail::Add(&ctx, ":");
    digest_detail::Add(&ctx, uri);
    // entity is read in this case alone and must then hold 32 hex digits.
    if (qop && strcasecmp(qop, "auth-int") == 0) {
        digest_detail::Add(&ctx, ":");
        MD5Update(&ctx, entity, 32);
    }
    MD5Final(digest, &ctx);
    DigestToHex(digest, ha2Hex);

    MD5Init(&ctx);
    MD5Update(&ctx, ha1, 32);
    digest_detail::Add(&ctx, ":");
    digest_detail::Add(&ctx, nonce);
    digest_detail::Add(&ctx, ":");
    // With a null or empty qop the hash covers just ha1, nonce and ha2Hex.
    if (qop && *qop) {
        digest_detail::Add(&ctx, nonceCount);
        digest_detail::Add(&ctx, ":");
        digest_detail::Add(&ctx, cnonce);
        digest_detail::Add(&ctx, ":");
        digest_detail::Add(&ctx, qop);
        digest_detail::Add(&ctx, ":");
    }
    MD5Update(&ctx, ha2Hex, 32);
    MD5Final(digest, &ctx);
    DigestToHex(digest, out);
}

}  // namespace rtsp
