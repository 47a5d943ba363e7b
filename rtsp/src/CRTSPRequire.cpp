/*
 * Scans option tags for Require and, through DecodeTag, for other headers that allow ';' inside a
 * tag.
 */
#include "CRTSPRequire.h"

#include <cstring>

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

int CRTSPRequire::DecodeTag(const char* text, int length, bool semicolonInTag, std::string& tag)
{
    tag.clear();
    int i = 0;
    for (; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ',') break;
        if (c == ';' && !semicolonInTag) break;
        // The test for a nonzero c is needed because strchr also matches the terminating NUL. A
        // ';' gets this far only when semicolonInTag is set.
        bool tagChar = IsAlpha(c) || IsDigit(c) || (c && strchr("!&()*+-./:=?@_", c)) || c == ';';
        if (!tagChar) return kDecodeFailed;
        tag.push_back(static_cast<char>(c));
    }
    // An empty tag is no failure: text that starts with ',' returns 0.
    return i;
}

int CRTSPRequire::Decode(const char* text, int length) { return DecodeTag(text, length, false, m_strTag); }

void CRTSPRequire::Clear()
{
    CRTSPHeader::Clear();
    m_strTag.clear();
}

}  // namespace rtsp
