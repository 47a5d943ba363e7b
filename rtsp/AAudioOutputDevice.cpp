/*
 * Serves an audio sink's reads from one cached player buffer and fetches the next when that is
 * used up, so read sizes need not match buffer sizes.
 */
#include "rtsp/AAudioOutputDevice.h"

#include "rtsp/AAudioPlayer.h"

#include <cstring>

AAudioOutputDevice::AAudioOutputDevice(AAudioPlayer* player, QObject* parent)
    : QIODevice(parent)
    , m_player(player)
{
}

qint64 AAudioOutputDevice::bytesAvailable() const
{
    // The player always has a buffer to give: data, or silence.
    return m_buffer.size() - m_position + m_player->bufferSize() + QIODevice::bytesAvailable();
}

qint64 AAudioOutputDevice::readData(char* data, qint64 maxSize)
{
    qint64 copied = 0;
    while (copied < maxSize) {
        if (m_position >= m_buffer.size()) {
            if (!m_player->isStarted())
                break;
            m_player->OnOutputBuffer(m_buffer);
            m_position = 0;
            if (m_buffer.isEmpty())
                break;
        }
        // With 1600-byte buffers, a 2000-byte read takes one whole buffer and 400 bytes of the
        // next; m_position stays at 400 for the following read.
        const qint64 n = std::min<qint64>(maxSize - copied, m_buffer.size() - m_position);
        memcpy(data + copied, m_buffer.constData() + m_position, size_t(n));
        m_position += n;
        copied += n;
    }
    return copied;
}
