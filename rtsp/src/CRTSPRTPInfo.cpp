/*
 * Reads and writes a single RTP-Info item made of ';'-separated name=value pairs.
 */
#include "CRTSPRTPInfo.h"

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

void CRTSPRTPInfo::Clear()
{
    CRTSPHeader::Clear();
    m_strURL.clear();
    m_nSeq = -1;
    m_nRTPTime = -1;
}

int CRTSPRTPInfo::Decode(const char* text, int length)
{
    Clear();
    int i = 0;
    for (;;) {
        std::string name, value;
        bool inValue = false;
        for (;; ++i) {
            // A pair must be closed by a byte inside the text, so running out of bytes fails even
            // after a complete value.
            if (i >= length) return kDecodeFailed;
            char c = text[i];
            if (c == ';' || c == ',' || c == '\r' || c == '\n' || c == '\0') break;
            if (c == ' ') continue;
            // Only the first '=' splits the pair, so a URL ending in "?a=1" keeps its own '='.
            if (c == '=' && !inValue) {
                inValue = true;
                continue;
            }
            (inValue ? value : name).push_back(c);
        }
        // The cast to uint32_t before widening to 64 bits keeps 4294967295 distinct from -1, the
        // mark for an absent number.
        if (EqualsNoCase(name, "url")) m_strURL = value;
        else if (EqualsNoCase(name, "seq")) m_nSeq = static_cast<uint32_t>(ParseDecimal(value));
        else if (EqualsNoCase(name, "rtptime")) m_nRTPTime = static_cast<uint32_t>(ParseDecimal(value));
        if (text[i] != ';') return i + SkipLWS(text + i, length - i);
        ++i;
    }
}

std::string CRTSPRTPInfo::EncodeValue() const
{
    std::string out = "url=" + m_strURL;
    if (m_nSeq >= 0) out += ";seq=" + std::to_string(m_nSeq);
    if (m_nRTPTime >= 0) out += ";rtptime=" + std::to_string(m_nRTPTime);
    return out;
}

}  // namespace rtsp
