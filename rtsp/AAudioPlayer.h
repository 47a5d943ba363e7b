#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include <atomic>
#include <functional>

class AAudioOutputDevice;
class PlayerDataDelegate;
class QAudioSink;
class QTimer;

// Linear PCM output on a thread of its own, pulling 100 ms buffers from its owner: through
// Qt Multimedia's audio sink in pull mode, or, with no audio device (or when asked), through
// a null output that takes the buffers at the real-time rate. Open, Start and Stop may be
// called from any thread but the player's own.
class AAudioPlayer : public QObject {
    Q_OBJECT
public:
    static constexpr int kBufferMs = 100;

    explicit AAudioPlayer(PlayerDataDelegate* owner, bool nullOutput = false, QObject* parent = nullptr);
    ~AAudioPlayer() override;

    // Takes the format; a format other than the open one makes the output again.
    void Open(int channels, int sampleRate, int bitsPerSample);
    void Start();
    void Stop();

    bool isStarted() const { return m_bStarted; }
    // The output is open for exactly this format.
    bool isOpenFor(int channels, int sampleRate, int bitsPerSample) const;
    int channels() const { return m_nChannels; }
    int sampleRate() const { return m_nSampleRate; }
    int bitsPerSample() const { return m_nBitsPerSample; }
    int bufferDurationMs() const { return m_nBufferDurationMs; }
    int bufferSize() const { return m_nBufferSize; }
    bool usesNullOutput() const { return m_bNullOutput; }

    // Fills one output buffer from the owner, or with silence when it has nothing.
    // Runs on the player's thread.
    void OnOutputBuffer(QByteArray& buffer);

signals:
    // Each buffer handed to the output, on the player's thread.
    void bufferPlayed(const QByteArray& data, bool silent);

private:
    void runOnPlayerThread(const std::function<void()>& fn);
    void closeOutput();
    void takeNullOutput();

    PlayerDataDelegate* m_owner;
    const bool m_bForceNull;
    std::atomic<bool> m_bStarted{false};
    std::atomic<bool> m_bOpen{false};
    std::atomic<int> m_nChannels{1};
    std::atomic<int> m_nSampleRate{8000};
    std::atomic<int> m_nBitsPerSample{16};
    std::atomic<int> m_nBufferDurationMs{20};
    std::atomic<int> m_nBufferSize{0};
    std::atomic<bool> m_bNullOutput{false};

    QThread m_thread;
    QObject* m_context = nullptr;  // lives on m_thread; owns the output objects
    QAudioSink* m_sink = nullptr;
    AAudioOutputDevice* m_device = nullptr;
    QTimer* m_nullTimer = nullptr;
    QElapsedTimer m_nullClock;
    qint64 m_nullBytes = 0;
};
