/*
 * Captures a header's value as raw text, up to its closing CR LF.
 */
#include "CRTSPUnknown.h"

#include "RTSPDefs.h"

namespace rtsp {

int CRTSPUnknown::Decode(const char* text, int length)
{
    m_strValue.clear();
    m_listParams.clear();
    for (int i = 0; i + 1 < length; ++i) {
        if (text[i] != '\r' || text[i + 1] != '\n') continue;
        bool folded = i + 2 < length && (text[i + 2] == ' ' || text[i + 2] == '\t');
        // A space or tab after CR LF continues the value, and at least two more characters must
        // follow the closing one.
        if (folded || length - (i + 2) < 2) continue;
        m_strValue.assign(text, static_cast<size_t>(i));
        return i;
    }
    return kDecodeFailed;
}

void CRTSPUnknown::Clear() { CRTSPHeader::Clear(); }

}  // namespace rtsp
