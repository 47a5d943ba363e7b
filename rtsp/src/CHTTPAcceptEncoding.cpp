/*
 * Reads and builds an Accept-Encoding entry: a coding token and an optional q, which is kept in
 * the inherited parameter list.
 */
#include "CHTTPAcceptEncoding.h"

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

int CHTTPAcceptEncoding::Decode(const char* text, int length)
{
    Clear();
    int i = 0;
    while (i < length && IsTokenChar(static_cast<unsigned char>(text[i]))) ++i;
    m_strCoding.assign(text, static_cast<size_t>(i));
    i += SkipLWS(text + i, length - i);
    if (i < length && text[i] == ';') {
        // A semicolon with nothing after it fails, unlike in DecodeParams, which stops there.
        if (i == length - 1) return kDecodeFailed;
        ++i;
        int used = DecodeQ(text + i, length - i);
        if (used < 0) return kDecodeFailed;
        i += used;
    }
    return i;
}

void CHTTPAcceptEncoding::Clear()
{
    CHTTPHeader::Clear();
    m_strCoding.clear();
}

void CHTTPAcceptEncoding::SetCoding(const char* coding, const char* q)
{
    if (coding) m_strCoding = coding;
    SetQ(q);
}

void CHTTPAcceptEncoding::SetQ(const char* q)
{
    if (!q) return;
    // SetParam changes existing parameters only, so a missing q has to be added.
    if (HasParam("q")) SetParam("q", q);
    else AddParam("q", q, false);
}

}  // namespace rtsp
