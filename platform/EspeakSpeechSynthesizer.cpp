/*
 * Turns text into speech: each utterance is synthesized on a serial queue and its PCM is played,
 * or timed in silence, on the main thread. Calling say copies the text and voice settings, queues
 * the engine call and hands the finished job through dispatchMain to play; finishPlaying then
 * returns the state to Ready. Control rests on a generation number that say, stop and the
 * destructor raise: m_generation is compared on the main thread, its atomic copy m_current on the
 * queue, and work carrying an older number gives up. A locale with a voice must be set before
 * anything can be spoken.
 */
#include "EspeakSpeechSynthesizer.h"

#include "Dispatch.h"
#include "EspeakLibrary.h"
#include "Logging.h"
#include "SerialQueue.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>

namespace platform {

// One synthesis: the PCM gathered by the engine's callback, abandoned once a newer utterance
// or a stop has replaced it.
struct EspeakSpeechSynthesizer::Job {
    quint64 generation = 0;
    std::shared_ptr<std::atomic<quint64>> current;
    QByteArray pcm;
};

namespace espeaksynth {

// Called by the engine with each block of samples; the Job given to espeak_Synth comes back in the
// events' user_data. Returning 0 lets the synthesis go on, 1 ends it.
int collect(short* wav, int samples, espeak_EVENT* events)
{
    auto* job = static_cast<EspeakSpeechSynthesizer::Job*>(events ? events->user_data : nullptr);
    if (!job)
        return 0;
    if (job->current && job->current->load() != job->generation)
        return 1; // abandoned: stop synthesizing
    if (wav && samples > 0)
        job->pcm.append(reinterpret_cast<const char*>(wav), qsizetype(samples) * qsizetype(sizeof(short)));
    return 0;
}

// The languages of an espeak-ng voice: a list of (priority byte, name, NUL), ended by a 0 byte.
QList<QPair<int, QString>> languagesOf(const espeak_VOICE* voice)
{
    QList<QPair<int, QString>> languages;
    const char* p = voice->languages;
    // For example the bytes 5 'e' 'n' 0 0 give the single entry (5, "en"): the first byte is the
    // priority, and the 0 after the name's NUL ends the list.
    while (p && *p) {
        const int priority = static_cast<unsigned char>(*p++);
        const QString name = QString::fromLatin1(p);
        languages.append({priority, name});
        p += qstrlen(p) + 1;
    }
    return languages;
}

// The tags to try for a locale, best first.
QStringList tagsFor(const QLocale& locale)
{
    const QString bcp = locale.bcp47Name().toLower();
    QStringList tags{bcp};
    const QString full = locale.name().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    if (!tags.contains(full))
        tags << full;
    // Hong Kong and Macao are left out, so a Chinese locale from there is not matched to Mandarin
    // through these two tags.
    if (locale.language() == QLocale::Chinese && locale.territory() != QLocale::HongKong
        && locale.territory() != QLocale::Macao)
        tags << QStringLiteral("cmn") << QStringLiteral("zh-cmn");
    const QString language = bcp.section(QLatin1Char('-'), 0, 0);
    if (!tags.contains(language))
        tags << language;
    return tags;
}

// The identifier of the voice for a locale, "" when espeak-ng has none.
QString voiceFor(const EspeakLibrary& engine, const QLocale& locale)
{
    const espeak_VOICE** voices = engine.listVoices(nullptr);
    for (const QString& tag : tagsFor(locale)) {
        const espeak_VOICE* best = nullptr;
        // One above the largest priority byte, 255, so any match beats it. A lower number wins,
        // and on a tie the earlier voice stays. An earlier tag outranks a better priority under a
        // later one.
        int bestPriority = 256;
        for (int i = 0; voices && voices[i]; ++i) {
            for (const auto& [priority, name] : languagesOf(voices[i])) {
                if (name.compare(tag, Qt::CaseInsensitive) == 0 && priority < bestPriority) {
                    best = voices[i];
                    bestPriority = priority;
                }
            }
        }
        if (best)
            return QString::fromLatin1(best->identifier);
    }
    return {};
}

// -1..1 onto espeak-ng's words per minute (80..450, normal 175) and pitch (0..100, normal 50).
int wordsPerMinute(double rate)
{
    // The slopes differ because the normal speed is not in the middle of the range: -1 gives 175 -
    // 95 = 80, 1 gives 175 + 275 = 450, and 0.5 gives 312.5, rounded to 313.
    return int(std::lround(175 + rate * (rate < 0 ? 95 : 275)));
}
int pitchOf(double pitch)
{
    return int(std::lround(50 + pitch * 50));
}

// Synthesizes UTF-8 text in a voice into the job (called on the engine's queue).
void speak(const EspeakLibrary& engine, const QByteArray& voice, int wordsPerMinute, int pitch, const QByteArray& utf8,
           EspeakSpeechSynthesizer::Job* job)
{
    engine.setVoiceByName(voice.constData());
    engine.setParameter(espeakRATE, wordsPerMinute, 0);
    engine.setParameter(espeakPITCH, pitch, 0);
    // The size counts the closing NUL. In the synchronous mode chosen at initialization this
    // returns once collect has received the sound or abandoned it, so the job is not written to
    // afterwards.
    engine.synth(utf8.constData(), size_t(utf8.size() + 1), 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, job);
}

} // namespace espeaksynth

EspeakSpeechSynthesizer::EspeakSpeechSynthesizer(QObject* parent)
    : SpeechSynthesizer(parent)
    , m_queue(std::make_unique<SerialQueue>(QStringLiteral("speech")))
    , m_engine(EspeakLibrary::shared())
    , m_current(std::make_shared<std::atomic<quint64>>(0))
{
    int rate = 0;
    if (const EspeakLibrary* engine = m_engine) {
        // The static inside makes initialize run once per process; later synthesizers reuse its
        // sample rate, or its failure. Waiting in sync is what allows rate to be captured by
        // reference.
        m_queue->sync([&rate, engine] {
            // espeak-ng keeps one engine per process; it is touched only from this queue.
            static const int sampleRate =
                engine->initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
            rate = sampleRate;
            if (sampleRate > 0)
                engine->setSynthCallback(espeaksynth::collect);
        });
    }
    m_sampleRate = rate > 0 ? rate : 0;
    if (!m_sampleRate)
        qCWarning(lcPlatform) << "speech: the espeak-ng engine could not start";
}

EspeakSpeechSynthesizer::~EspeakSpeechSynthesizer()
{
    // Raised before the queue is torn down so that collect stops early, and so that the sink's
    // stopped signal, carrying the old number, does not reach finishPlaying.
    m_current->store(++m_generation);
    m_queue.reset(); // waits for a synthesis under way, which the generation abandons
    if (m_sink)
        m_sink->stop();
}

void EspeakSpeechSynthesizer::setLocale(const QLocale& locale)
{
    m_locale = locale;
    QString voice;
    if (m_sampleRate)
        m_queue->sync([this, &voice, &locale] { voice = espeaksynth::voiceFor(*m_engine, locale); });
    // Empty when no voice matched or the engine did not start; isAvailable is then false and
    // nothing is spoken.
    m_voice = voice;
}

QByteArray EspeakSpeechSynthesizer::synthesize(const QString& text)
{
    if (!isAvailable() || text.isEmpty())
        return {};
    const QByteArray utf8 = text.toUtf8();
    const QByteArray voice = m_voice.toLatin1();
    const int wpm = espeaksynth::wordsPerMinute(m_rate);
    const int pitch = espeaksynth::pitchOf(m_pitch);
    Job job;
    // Takes the current number instead of raising it, so an utterance started by say is not
    // abandoned.
    job.generation = m_current->load();
    job.current = m_current;
    m_queue->sync([&] { espeaksynth::speak(*m_engine, voice, wpm, pitch, utf8, &job); });
    return job.pcm;
}

void EspeakSpeechSynthesizer::say(const QString& text)
{
    // Comes first, so that even an empty text silences the previous utterance and the number read
    // below is the new one.
    stop();
    if (!isAvailable() || text.isEmpty())
        return;
    const quint64 generation = m_generation;
    auto job = std::make_shared<Job>();
    job->generation = generation;
    job->current = m_current;
    const QByteArray utf8 = text.toUtf8();
    const QByteArray voice = m_voice.toLatin1();
    const int wpm = espeaksynth::wordsPerMinute(m_rate);
    const int pitch = espeaksynth::pitchOf(m_pitch);
    setState(State::Speaking);
    QPointer<EspeakSpeechSynthesizer> self(this);
    const EspeakLibrary* engine = m_engine;
    m_queue->async([=] {
        if (job->current->load() != generation)
            return;
        espeaksynth::speak(*engine, voice, wpm, pitch, utf8, job.get());
        dispatchMain([self, job] {
            if (self)
                self->play(job->generation, job->pcm);
        });
    });
}

void EspeakSpeechSynthesizer::play(quint64 generation, const QByteArray& pcm)
{
    // A stop or a newer say may have come between the queueing of this call and its run.
    if (generation != m_generation || m_state != State::Speaking)
        return;
    if (pcm.isEmpty()) {
        setState(State::Ready);
        return;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(m_sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isNull() && device.isFormatSupported(format)) {
        m_buffer = new QBuffer(this);
        m_buffer->setData(pcm);
        m_buffer->open(QIODevice::ReadOnly);
        m_sink = new QAudioSink(device, format, this);
        connect(m_sink, &QAudioSink::stateChanged, this, [this, generation](QAudio::State state) {
            if (generation == m_generation && (state == QAudio::IdleState || state == QAudio::StoppedState))
                finishPlaying();
        });
        m_sink->start(m_buffer);
    } else {
        // No audio output here: the utterance takes its time in silence.
        const qint64 ms = qint64(pcm.size()) / qint64(sizeof(short)) * 1000 / m_sampleRate;
        // 44100 bytes at 22050 Hz are 22050 samples, so the timer runs for 1000 ms.
        m_silentTimer = new QTimer(this);
        m_silentTimer->setSingleShot(true);
        connect(m_silentTimer, &QTimer::timeout, this, &EspeakSpeechSynthesizer::finishPlaying);
        m_silentTimer->start(int(ms));
    }
    emit audioStarted();
}

void EspeakSpeechSynthesizer::finishPlaying()
{
    if (m_sink) {
        // Disconnected first, or the stop could report StoppedState and enter this method again;
        // deleteLater is used because the call may come from the sink's own signal.
        m_sink->disconnect(this);
        m_sink->stop();
        m_sink->deleteLater();
    }
    if (m_buffer)
        m_buffer->deleteLater();
    if (m_silentTimer) {
        m_silentTimer->stop();
        m_silentTimer->deleteLater();
    }
    setState(State::Ready);
}

void EspeakSpeechSynthesizer::stop()
{
    m_current->store(++m_generation);
    if (m_state == State::Speaking)
        finishPlaying();
}

void EspeakSpeechSynthesizer::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

SpeechSynthesizer* SpeechSynthesizer::create(QObject* parent)
{
    return new EspeakSpeechSynthesizer(parent);
}

} // namespace platform
