/*
 * Reads and writes the sequence number header and lends its number parser to other headers.
 */
#include "CRTSPCSeq.h"

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

int CRTSPCSeq::DecodeNumber(const char* text, int length, int32_t& number)
{
    // Cleared first, so a failed read leaves 0 and not the previous number.
    number = 0;
    int end = FindStop(text, length, 0, " \t\r\n");
    if (end < 0) return kDecodeFailed;
    number = static_cast<int32_t>(ParseDecimal(text, end));
    return end;
}

int CRTSPCSeq::Decode(const char* text, int length) { return DecodeNumber(text, length, m_nSeq); }

std::string CRTSPCSeq::EncodeValue() const { return std::to_string(m_nSeq); }

void CRTSPCSeq::Clear()
{
    CRTSPHeader::Clear();
    m_nSeq = 0;
}

}  // namespace rtsp
