/*
 * Appends bytes to a buffer kept larger than its content, with m_size marking where the content
 * ends.
 */
#include "platform/ByteWriter.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

char* ByteWriter::grow(qsizetype count)
{
    // A first write of 10 bytes allocates 4106; resizing can move the buffer, so earlier pointers
    // from grow() become invalid.
    if (m_size + count > m_bytes.size())
        m_bytes.resize(std::max(m_bytes.size() * 2, m_size + count + 4096));
    char* at = m_bytes.data() + m_size;
    m_size += count;
    return at;
}

void ByteWriter::write(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        std::memcpy(grow(bytes.size()), bytes.data(), size_t(bytes.size()));
}

QByteArray ByteWriter::take()
{
    m_bytes.truncate(m_size);
    m_size = 0;
    return std::exchange(m_bytes, QByteArray());
}

} // namespace platform
