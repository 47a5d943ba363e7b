/*
 * Copies the four descriptive fields; a derived class's own fields are not touched.
 */
#include "CCodecCapability.h"

namespace rtsp {

void CCodecCapability::Assign(const CCodecCapability& other)
{
    m_strEncodingName = other.m_strEncodingName;
    m_strMediaType = other.m_strMediaType;
    m_strPayloadType = other.m_strPayloadType;
    m_nClockRate = other.m_nClockRate;
}

}  // namespace rtsp
