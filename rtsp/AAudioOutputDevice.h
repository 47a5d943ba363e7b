#pragma once

#include <QByteArray>
#include <QIODevice>

class AAudioPlayer;

// The device an audio sink pulls from: each time the buffer it serves is used up, the
// player fills the next one (with silence when nothing is queued).
class AAudioOutputDevice : public QIODevice {
    Q_OBJECT
public:
    explicit AAudioOutputDevice(AAudioPlayer* player, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    AAudioPlayer* m_player;
    QByteArray m_buffer;
    qsizetype m_position = 0;
};
