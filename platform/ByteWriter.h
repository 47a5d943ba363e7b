#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace platform {

// A byte buffer for writers that append many small pieces: it grows by doubling and is written
// through a cursor, without the checks QByteArray makes on every append.
class ByteWriter {
public:
    // Room for count more bytes at the end, to be filled by the caller.
    char* grow(qsizetype count);
    // Gives back the last count bytes of the room taken (the part left unfilled).
    void shrink(qsizetype count) { m_size -= count; }
    void write(QByteArrayView bytes);
    qsizetype size() const { return m_size; }
    // What was written; the writer is empty afterwards.
    QByteArray take();

private:
    QByteArray m_bytes;
    qsizetype m_size = 0;
};

} // namespace platform
