/*
 * Reads an Accept-Language entry as a language tag and an optional q in the parameter list;
 * "en-US;q=0.8" gives "en-US" and "0.8".
 */
#include "CHTTPAcceptLanguage.h"

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

int CHTTPAcceptLanguage::Decode(const char* text, int length)
{
    Clear();
    int i = 0;
    while (i < length && (IsAlpha(static_cast<unsigned char>(text[i])) || text[i] == '*' || text[i] == '-')) ++i;
    // The tag is empty when the first byte is not a letter, '*' or '-'.
    m_strLanguage.assign(text, static_cast<size_t>(i));
    i += SkipLWS(text + i, length - i);
    if (i < length && text[i] == ';') {
        if (i == length - 1) return kDecodeFailed;
        ++i;
        int used = DecodeQ(text + i, length - i);
        if (used < 0) return kDecodeFailed;
        i += used;
    }
    return i;
}

void CHTTPAcceptLanguage::Clear()
{
    CHTTPHeader::Clear();
    m_strLanguage.clear();
}

}  // namespace rtsp
