/*
 * Plays PCM on a thread of its own, where the output objects are made, used and deleted; Open,
 * Start and Stop hop there and block until done. Open sets the format and buffer size, Start sets
 * the sink or the null output's timer going, and both routes draw their data through
 * OnOutputBuffer, which asks the owner. Open has to come before Start, which does nothing while no
 * output is open.
 */
#include "rtsp/AAudioPlayer.h"

#include "rtsp/AAudioOutputDevice.h"
#include "rtsp/PlayerDataDelegate.h"
#include "rtsp/RtspLogging.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>

AAudioPlayer::AAudioPlayer(PlayerDataDelegate* owner, bool nullOutput, QObject* parent)
    : QObject(parent)
    , m_owner(owner)
    , m_bForceNull(nullOutput)
{
    m_thread.setObjectName(QStringLiteral("audio output"));
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

AAudioPlayer::~AAudioPlayer()
{
    // The output objects must go on their own thread while its event loop still runs: after quit()
    // this blocking call would wait forever.
    runOnPlayerThread([this] {
        m_bStarted = false;
        closeOutput();
        delete m_context;
        m_context = nullptr;
    });
    m_thread.quit();
    m_thread.wait();
}

void AAudioPlayer::runOnPlayerThread(const std::function<void()>& fn)
{
    // A blocking queued call to the current thread would deadlock, so nested calls, such as
    // Start() from within Open, run directly.
    if (QThread::currentThread() == &m_thread)
        fn();
    else
        QMetaObject::invokeMethod(m_context, fn, Qt::BlockingQueuedConnection);
}

bool AAudioPlayer::isOpenFor(int channels, int sampleRate, int bitsPerSample) const
{
    return m_bOpen && m_nChannels == channels && m_nSampleRate == sampleRate && m_nBitsPerSample == bitsPerSample;
}

void AAudioPlayer::Open(int channels, int sampleRate, int bitsPerSample)
{
    if (channels < 1 || sampleRate < 1 || (bitsPerSample != 8 && bitsPerSample != 16))
        return;
    if (isOpenFor(channels, sampleRate, bitsPerSample))
        return;
    runOnPlayerThread([=, this] {
        // The flag has to drop here, or the Start() at the end would take the new output for a
        // running one and return early.
        const bool wasStarted = m_bStarted;
        m_bStarted = false;
        closeOutput();
        m_nChannels = channels;
        m_nSampleRate = sampleRate;
        m_nBitsPerSample = bitsPerSample;
        m_nBufferDurationMs = kBufferMs;
        const int bytesPerFrame = channels * (bitsPerSample / 8);
        // A tenth of a second of sound: 8000 Hz, mono, 16 bits gives 8000 * 2 / 10 = 1600 bytes.
        m_nBufferSize = int(double(sampleRate) * bytesPerFrame / 10);
        qCInfo(lcRtsp, "BUFSIZE=%d", int(m_nBufferSize));

        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(channels);
        format.setSampleFormat(bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
        const QAudioDevice device = m_bForceNull ? QAudioDevice() : QMediaDevices::defaultAudioOutput();
        if (!device.isNull() && device.isFormatSupported(format)) {
            m_sink = new QAudioSink(device, format, m_context);
            m_sink->setBufferSize(3 * m_nBufferSize);
            m_device = new AAudioOutputDevice(this, m_context);
            m_device->open(QIODevice::ReadOnly);
        }
        // Also true when a device exists but does not support the format.
        m_bNullOutput = m_sink == nullptr;
        m_bOpen = true;
        if (wasStarted)
            Start();
    });
}

void AAudioPlayer::Start()
{
    runOnPlayerThread([this] {
        if (m_bStarted || !m_bOpen)
            return;
        // Set before the sink starts, because the sink may read at once and the device gives no
        // data while the flag is down.
        m_bStarted = true;
        if (m_sink) {
            m_sink->start(m_device);
            if (m_sink->error() == QAudio::NoError)
                return;
            qCWarning(lcRtsp) << "audio output failed to start:" << m_sink->error() << "- playing to no device";
            delete m_sink;
            m_sink = nullptr;
            delete m_device;
            m_device = nullptr;
            m_bNullOutput = true;
        }
        takeNullOutput();
    });
}

void AAudioPlayer::takeNullOutput()
{
    if (!m_nullTimer) {
        m_nullTimer = new QTimer(m_context);
        m_nullTimer->setTimerType(Qt::PreciseTimer);
        m_nullTimer->setInterval(kBufferMs / 2);
        QObject::connect(m_nullTimer, &QTimer::timeout, m_context, [this] {
            // Takes as many bytes as the time since the start plays, a buffer at a time.
            const int bytesPerSecond = m_nSampleRate * m_nChannels * (m_nBitsPerSample / 8);
            // At 16000 bytes per second, a tick after 250 ms finds 4000 bytes due and takes
            // 1600-byte buffers up to 4800. The lead stays under one buffer, and late ticks are
            // made up.
            const qint64 due = m_nullClock.elapsed() * bytesPerSecond / 1000;
            QByteArray buffer;
            while (m_bStarted && m_nullBytes < due) {
                OnOutputBuffer(buffer);
                m_nullBytes += buffer.size();
            }
        });
    }
    // Clock and count restart together, so the time spent stopped is not caught up with a burst of
    // buffers.
    m_nullClock.start();
    m_nullBytes = 0;
    m_nullTimer->start();
}

void AAudioPlayer::Stop()
{
    runOnPlayerThread([this] {
        if (!m_bStarted)
            return;
        m_bStarted = false;
        if (m_sink)
            m_sink->stop();
        if (m_nullTimer)
            m_nullTimer->stop();
    });
}

void AAudioPlayer::closeOutput()
{
    // The sink goes before the device it reads from.
    if (m_sink)
        m_sink->stop();
    delete m_sink;
    m_sink = nullptr;
    delete m_device;
    m_device = nullptr;
    delete m_nullTimer;
    m_nullTimer = nullptr;
    m_bOpen = false;
}

void AAudioPlayer::OnOutputBuffer(QByteArray& buffer)
{
    if (!m_bStarted) {
        buffer.clear();
        return;
    }
    const int size = m_nBufferSize;
    buffer.resize(size);
    int length = size;
    m_owner->PlayerData(reinterpret_cast<uint8_t*>(buffer.data()), &length);
    // The owner has written the count it copied into length, so zero means its queue was empty.
    const bool silent = length < 1;
    if (silent) {
        qCDebug(lcRtsp, "silence");
        // Unsigned 8-bit samples rest at 0x80, 16-bit ones at zero.
        buffer.fill(m_nBitsPerSample == 8 ? '\x80' : '\0', size);
    } else {
        // A partly filled buffer is cut short, not padded; the reader simply asks again sooner.
        buffer.resize(length);
    }
    emit bufferPlayed(buffer, silent);
}
