/*
 * Stores a message body with a NUL behind it, so the bytes can also be read as a C string.
 */
#include "CContent.h"

#include <cstring>

namespace rtsp {

void CContent::SetContent(const void* bytes, int32_t length)
{
    // Cleared first, so null or a length of zero or less leaves an empty body.
    m_bytes.clear();
    m_length = 0;
    if (!bytes || length <= 0) return;
    const char* p = static_cast<const char*>(bytes);
    m_bytes.assign(p, p + length);
    m_bytes.push_back('\0');
    m_length = length;
}

std::string CContent::GetText() const
{
    if (m_length == 0) return std::string();
    // Stops at the first NUL: the five bytes "ab\0cd" give "ab".
    return std::string(m_bytes.data());
}

void CContent::Assign(const CContent& other)
{
    if (&other == this) return;
    m_bytes = other.m_bytes;
    m_length = other.m_length;
}

bool CContent::Differs(const CContent& other) const
{
    if (m_length != other.m_length) return true;
    return m_length != 0 && memcmp(m_bytes.data(), other.m_bytes.data(), m_length) != 0;
}

}  // namespace rtsp
