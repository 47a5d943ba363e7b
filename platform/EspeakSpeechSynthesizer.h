#pragma once

#include "SpeechSynthesizer.h"

#include <QByteArray>
#include <QPointer>
#include <algorithm>
#include <atomic>
#include <memory>

class QAudioSink;
class QBuffer;
class QTimer;

namespace platform {

class SerialQueue;
struct EspeakLibrary;

// The speech engine over libespeak-ng (opened by the first synthesizer): an utterance is synthesized on a worker thread into
// 16-bit mono PCM and played through the default audio output; without an output device it is
// played silently for its length. A voice is chosen by locale: the locale's own tag, else (for
// Chinese) espeak-ng's Mandarin "cmn" or "zh-cmn", else the bare language ("zh").
class EspeakSpeechSynthesizer : public SpeechSynthesizer {
    Q_OBJECT
public:
    explicit EspeakSpeechSynthesizer(QObject* parent = nullptr);
    ~EspeakSpeechSynthesizer() override;

    bool isAvailable() const override { return m_sampleRate > 0 && !m_voice.isEmpty(); }
    void setLocale(const QLocale& locale) override;
    QLocale locale() const override { return m_locale; }
    void setRate(double rate) override { m_rate = std::clamp(rate, -1.0, 1.0); }
    double rate() const override { return m_rate; }
    void setPitch(double pitch) override { m_pitch = std::clamp(pitch, -1.0, 1.0); }
    double pitch() const override { return m_pitch; }

    void say(const QString& text) override;
    void stop() override;
    State state() const override { return m_state; }

    // The engine's voice for the locale ("" when none) and its sample rate.
    QString voiceName() const { return m_voice; }
    int sampleRate() const { return m_sampleRate; }
    // Synthesizes text with the current voice, rate and pitch and waits for the PCM.
    QByteArray synthesize(const QString& text);

signals:
    // The utterance's sound has started to play (or to be played silently).
    void audioStarted();

public:
    // One synthesis under way (the engine's callback fills it).
    struct Job;

private:
    void setState(State state);
    void play(quint64 generation, const QByteArray& pcm);
    void finishPlaying();

    std::unique_ptr<SerialQueue> m_queue;
    const EspeakLibrary* m_engine;
    int m_sampleRate = 0;
    QLocale m_locale;
    QString m_voice;
    double m_rate = 0.0;
    double m_pitch = 0.0;
    State m_state = State::Ready;
    quint64 m_generation = 0;
    std::shared_ptr<std::atomic<quint64>> m_current;
    QPointer<QAudioSink> m_sink;
    QPointer<QBuffer> m_buffer;
    QPointer<QTimer> m_silentTimer;
};

} // namespace platform
