// rtsp-probe URL [--udp] [--user U --password P] [--frames N] [--timeout S] [--verbose]
//
// Plays a stream through the face without a window. Prints "first picture: <ms> ms <W>x<H>"
// when the first picture reaches the face (counted from rtspPlay:), and at the end the
// pictures and audio samples received; exits 0 after N pictures (default 25). A session that
// fails ends the probe with status 1 and one line saying why; bad arguments give status 2.
#include "rtsp/VRTMorrickRTSPClient.h"

#include "platform/ImageView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

// Where the results go: standard output itself, or a duplicate of it once main has sent stdout to
// /dev/null.
FILE* g_out = stdout;

// A client that counts what it receives and ends the event loop through finish(). Enough pictures
// end it with status 0; the timeout or a failing report ends it with status 1.
class Probe : public VRTMorrickRTSPClient {
public:
    Probe(quint32 wanted, int timeoutSeconds)
        : m_wanted(wanted)
    {
        Init();
        setImageView(&m_view);
        // The time runs from construction and arriving pictures do not stop it; a run already
        // finished ignores it. With this as context, the timer does not fire on a destroyed probe.
        QTimer::singleShot(timeoutSeconds * 1000, this, [this, timeoutSeconds] {
            fail(QStringLiteral("no picture within %1 s%2").arg(timeoutSeconds).arg(lastReport()));
        });
    }
    // Needed although the base destructor does the same: the overrides below use members of this
    // class, which are gone by the time the base destructor runs.
    ~Probe() override { Destroy(); }

    void play(const QByteArray& url)
    {
        // Started before the request, so connecting and negotiating count towards the first
        // picture's time.
        m_clock.start();
        rtspPlay(url.constData());
    }

    void ShowImage(const QImage& image) override
    {
        // The base handles the picture first, and frames() is read only after that.
        RTSPClientIOS::ShowImage(image);
        if (!m_first) {
            m_first = true;
            fprintf(g_out, "first picture: %lld ms %dx%d\n", static_cast<long long>(m_clock.elapsed()), image.width(),
                    image.height());
            fflush(g_out);
        }
        if (frames() >= m_wanted)
            finish(0, QString());
    }

    void PlayFrame(int channels, int samplerate, int bitspersample, const uint8_t* buf, int buflen, uint32_t timestamp,
                   rtsp::RTSPStreamInfo* streaminfo) override
    {
        // Counts samples per channel: 640 bytes of 16-bit stereo give 640 / (2 * 2) = 160. The
        // condition keeps the divisor above zero, since fewer than 8 bits would make it 0.
        if (channels > 0 && bitspersample >= 8)
            m_samples += buflen / (channels * (bitspersample / 8));
        RTSPClientIOS::PlayFrame(channels, samplerate, bitspersample, buf, buflen, timestamp, streaminfo);
    }

    void OnRTSPClientNotify(const char* method, const char* code, const char* descr) override
    {
        // The base still tells its delegate. The texts are then copied into QStrings, because the
        // lambda may run after the caller's pointers have gone.
        VRTMorrickRTSPClient::OnRTSPClientNotify(method, code, descr);
        const QString m = QString::fromUtf8(method), c = QString::fromUtf8(code);
        const QString d = descr ? QString::fromUtf8(descr) : QString();
        dispatchForSession([this, m, c, d] { onReport(m, c, d); });
    }

private:
    // Sorts a report into three kinds: harmless, remembered for a later failure message, or ending
    // the probe at once. URL_TYPE ends it whatever its code.
    void onReport(const QString& method, const QString& code, const QString& description)
    {
        if (method == QLatin1String("URL_TYPE")) {
            fail(QStringLiteral("the session ended%1").arg(lastReport()));
            return;
        }
        // RANGE and PLAYPOS pass whatever their code. For the others, a code that is not a number
        // becomes 0 and so counts as a failure.
        const bool fine = (code.toInt() >= 200 && code.toInt() < 300) || method == QLatin1String("RANGE")
                          || method == QLatin1String("PLAYPOS");
        if (fine)
            return;
        // Most failures only leave their text here: "SETUP" with "461" becomes "SETUP 461" and
        // shows up if the probe fails later.
        m_lastReport = method + QLatin1Char(' ') + code;
        if (!description.isEmpty())
            m_lastReport += QLatin1Char(' ') + description;
        // A 401 to another method does not end the probe, while a 408 does for any method that
        // gets this far.
        if (method == QLatin1String("DESCRIBE") && code == QLatin1String("401"))
            fail(QStringLiteral("the server refused the credentials (DESCRIBE 401)"));
        else if (code == QLatin1String("408"))
            fail(QStringLiteral("no answer from the server (%1 408)").arg(method));
    }

    QString lastReport() const
    {
        return m_lastReport.isEmpty() ? QString() : QStringLiteral(" (last report: %1)").arg(m_lastReport);
    }

    void fail(const QString& why) { finish(1, why); }

    void finish(int status, const QString& why)
    {
        // The first outcome wins. exit() only asks the event loop to stop, so pictures, reports or
        // the timer may still call in afterwards.
        if (m_done)
            return;
        m_done = true;
        if (!why.isEmpty())
            fprintf(stderr, "rtsp-probe: %s\n", qPrintable(why));
        fprintf(g_out, "pictures: %u audio samples: %lld\n", frames(), static_cast<long long>(m_samples.load()));
        fflush(g_out);
        QCoreApplication::exit(status);
    }

    platform::ImageView m_view;
    quint32 m_wanted;
    QElapsedTimer m_clock;
    bool m_first = false;
    bool m_done = false;
    // Atomic, so PlayFrame may add to it on a different thread from the one that prints it.
    std::atomic<qint64> m_samples{0};
    QString m_lastReport;
};

// Returns the exit status for bad arguments, so main can return the call directly.
int usage(const char* why)
{
    fprintf(stderr, "rtsp-probe: %s\nusage: rtsp-probe URL [--udp] [--user U --password P] [--frames N] "
                    "[--timeout S] [--verbose]\n", why);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    bool verbose = false;
    // Looked up ahead of the real parsing, because the output has to be redirected before
    // QApplication is made.
    for (int i = 1; i < argc; ++i)
        verbose = verbose || strcmp(argv[i], "--verbose") == 0;
    // The client's own log lines go to standard output; unless asked, only ours do.
    if (!verbose) {
        // The duplicate must be taken before freopen, which closes the original stream; through it
        // g_out still reaches the real output.
        int out = dup(STDOUT_FILENO);
        g_out = fdopen(out, "w");
        if (!g_out || !freopen("/dev/null", "w", stdout))
            g_out = stdout;
        QLoggingCategory::setFilterRules(QStringLiteral("citymedia.rtsp.info=false"));
    }
    // Lets the probe run without a display, yet respects a platform the user chose. QApplication
    // reads the variable, so it is set before.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QStringList args = app.arguments();
    args.removeFirst();
    QString url, user, password;
    bool udp = false, hasUser = false;
    long frames = 25, timeout = 20;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Moves i on to the option's value, so the loop does not read it again as an argument.
        // Whatever follows is taken: "--user --udp" sets the user to "--udp".
        auto value = [&](QString& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        QString text;
        bool ok = true;
        if (a == QLatin1String("--udp")) {
            udp = true;
        } else if (a == QLatin1String("--verbose")) {
        } else if (a == QLatin1String("--user")) {
            ok = value(user);
            hasUser = true;
        } else if (a == QLatin1String("--password")) {
            ok = value(password);
        } else if (a == QLatin1String("--frames")) {
            // toLong clears ok for text that is not a number, so "x", "0" and "-3" are all turned
            // down.
            ok = value(text) && (frames = text.toLong(&ok)) > 0 && ok;
        } else if (a == QLatin1String("--timeout")) {
            ok = value(text) && (timeout = text.toLong(&ok)) > 0 && ok;
        } else if (url.isEmpty() && !a.startsWith(QLatin1String("--"))) {
            // Only the first bare argument becomes the address; a second one ends as unknown.
            url = a;
        } else {
            return usage(qPrintable(QStringLiteral("unknown argument %1").arg(a)));
        }
        if (!ok)
            return usage(qPrintable(QStringLiteral("%1 needs a value").arg(a)));
    }
    QUrl address(url, QUrl::StrictMode);
    if (url.isEmpty() || !address.isValid() || address.scheme() != QLatin1String("rtsp") || address.host().isEmpty())
        return usage("an rtsp:// address is needed");
    if (hasUser) {
        // The setters take plain text and toEncoded escapes it, so an "@" in the password cannot
        // be read as the start of the host. A password without --user is ignored.
        address.setUserName(user);
        address.setPassword(password);
    }

    Probe probe{quint32(frames), int(timeout)};
    probe.UseTCP(!udp);
    probe.play(address.toEncoded());
    // Returns the status that finish() passed to exit().
    return app.exec();
}
