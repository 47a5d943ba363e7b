#pragma once

#include <QLocale>
#include <QObject>
#include <QString>

namespace platform {

// The speech synthesizer: one utterance at a time in the voice of a locale, with a rate and a
// pitch on -1..1 (0 the engine's normal). say() replaces whatever is being spoken; stop() ends
// it at once. The engine of the application is made by create(); tests give their own.
class SpeechSynthesizer : public QObject {
    Q_OBJECT
public:
    enum class State { Ready, Speaking };

    explicit SpeechSynthesizer(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    // The engine of this machine (espeak-ng through Qt Multimedia's audio output).
    static SpeechSynthesizer* create(QObject* parent = nullptr);

    // False when there is no engine or no voice for the locale: say() then speaks nothing.
    virtual bool isAvailable() const = 0;
    virtual void setLocale(const QLocale& locale) = 0;
    virtual QLocale locale() const = 0;
    virtual void setRate(double rate) = 0;
    virtual double rate() const = 0;
    virtual void setPitch(double pitch) = 0;
    virtual double pitch() const = 0;

    virtual void say(const QString& text) = 0;
    virtual void stop() = 0;
    virtual State state() const = 0;

signals:
    void stateChanged(platform::SpeechSynthesizer::State state);
};

} // namespace platform
