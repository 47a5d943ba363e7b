// The speech engine of this machine: espeak-ng's Mandarin voice for a Chinese locale, an
// utterance that speaks until stop() and is silent at once after it, and sound that is not
// silence.
#include "platform/EspeakSpeechSynthesizer.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// The largest absolute 16-bit sample of little-endian PCM.
int peakOf(const QByteArray& pcm)
{
    int peak = 0;
    for (qsizetype i = 0; i + 1 < pcm.size(); i += 2) {
        const auto sample = qint16(quint8(pcm[i]) | (quint8(pcm[i + 1]) << 8));
        peak = std::max(peak, std::abs(int(sample)));
    }
    return peak;
}

} // namespace

TEST(SpeechSynthesizer, AChineseLocaleGetsTheMandarinVoiceAndOtherTagsGetTheirOwn)
{
    platform::EspeakSpeechSynthesizer speech;
    ASSERT_GT(speech.sampleRate(), 0);
    speech.setLocale(QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_TRUE(speech.isAvailable());
    EXPECT_TRUE(speech.voiceName().endsWith("cmn")) << speech.voiceName().toStdString();
    speech.setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_TRUE(speech.isAvailable());
    EXPECT_FALSE(speech.voiceName().contains("cmn"));
    speech.setLocale(QLocale(QLocale::Walser));
    EXPECT_FALSE(speech.isAvailable());
    // Without a voice nothing is said.
    speech.say(QStringLiteral("路况"));
    EXPECT_EQ(speech.state(), platform::SpeechSynthesizer::State::Ready);
}

TEST(SpeechSynthesizer, SpeaksUntilStoppedAndANewUtteranceReplacesTheOld)
{
    platform::EspeakSpeechSynthesizer speech;
    speech.setLocale(QLocale(QLocale::Chinese, QLocale::China));
    speech.setRate(-0.144);
    QSignalSpy states(&speech, &platform::SpeechSynthesizer::stateChanged);
    QSignalSpy audio(&speech, &platform::EspeakSpeechSynthesizer::audioStarted);
    speech.say(QStringLiteral(" 栖湖南路 前方道路拥堵，请绕行 栖禾路 事故"));
    EXPECT_EQ(speech.state(), platform::SpeechSynthesizer::State::Speaking);
    ASSERT_TRUE(testsupport::waitUntil([&] { return audio.count() == 1; }));
    EXPECT_EQ(speech.state(), platform::SpeechSynthesizer::State::Speaking);
    speech.stop();
    EXPECT_EQ(speech.state(), platform::SpeechSynthesizer::State::Ready);
    ASSERT_EQ(states.count(), 2);

    // Said twice at once: only the second is heard.
    speech.say(QStringLiteral("第一句"));
    speech.say(QStringLiteral("第二句"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return audio.count() == 2; }));
    testsupport::processEvents();
    EXPECT_EQ(audio.count(), 2);
    speech.stop();
    EXPECT_EQ(speech.state(), platform::SpeechSynthesizer::State::Ready);
}

TEST(SpeechSynthesizer, TheMandarinVoiceMakesSound)
{
    platform::EspeakSpeechSynthesizer speech;
    speech.setLocale(QLocale(QLocale::Chinese, QLocale::China));
    const QByteArray pcm = speech.synthesize(QStringLiteral("前方道路拥堵"));
    EXPECT_GT(pcm.size(), speech.sampleRate() / 2) << "at least a quarter of a second";
    EXPECT_GT(peakOf(pcm), 1000);

    // The same voice through the engine's own program, written to a WAV file.
    QTemporaryDir dir;
    const QString wav = dir.filePath("cmn.wav");
    QProcess espeak;
    espeak.start(QStringLiteral("espeak-ng"), {"-v", "cmn", "-w", wav, QStringLiteral("前方道路拥堵")});
    ASSERT_TRUE(espeak.waitForFinished(20000));
    ASSERT_EQ(espeak.exitCode(), 0) << espeak.readAllStandardError().toStdString();
    QFile file(wav);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GT(bytes.size(), 44);
    EXPECT_EQ(bytes.left(4), "RIFF");
    EXPECT_GT(peakOf(bytes.mid(44)), 1000);
}
