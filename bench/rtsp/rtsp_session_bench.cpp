// Time from rtspPlay: to the first picture at the face over TCP, beside ffmpeg's low-delay
// client on the same stream, the stream's key-frame interval, and the longest stall of the
// main thread around rtspStop.
//   rtsp_session_bench [starts, default 20]
// Serves the helper's H.264 + PCMA mount (x264 zerolatency, key-int-max 25, 320x240 at 30/s).
#include "rtsp/VRTMorrickRTSPClient.h"

#include "platform/ImageView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <set>
#include <cstdio>
#include <vector>

namespace {

struct Figures {
    std::vector<double> values;
    void add(double v) { values.push_back(v); }
    double at(double fraction) const
    {
        if (values.empty())
            return 0;
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        size_t index = size_t(fraction * double(sorted.size() - 1) + 0.5);
        return sorted[std::min(index, sorted.size() - 1)];
    }
    void print(FILE* out, const char* what) const
    {
        fprintf(out, "  %-46s median %7.1f ms, 90th percentile %7.1f ms (%zu runs)\n", what, at(0.5), at(0.9),
                values.size());
    }
};

QStringList words(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); }

// Runs a program to its end; returns its standard output (and error when asked) and wall time.
QByteArray run(const QString& program, const QStringList& args, double& wallMs, bool withErrors = false)
{
    QProcess process;
    process.setProcessChannelMode(withErrors ? QProcess::MergedChannels : QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, args);
    process.waitForFinished(60000);
    wallMs = double(clock.nsecsElapsed()) / 1e6;
    return process.readAllStandardOutput();
}

// The face for the stall figure: notes when a picture has been shown.
class Face : public VRTMorrickRTSPClient {
public:
    Face()
    {
        Init(true);
        setImageView(&view);
    }
    ~Face() override { Destroy(); }
    void ShowImage(const QImage& image) override
    {
        RTSPClientIOS::ShowImage(image);
        shown = true;
    }
    platform::ImageView view;
    bool shown = false;
};

bool waitFor(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("citymedia.rtsp.info=false"));
    QApplication app(argc, argv);
    const int starts = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    // The client core logs every request to standard output; the figures go to standard error.
    FILE* out = stderr;

    QProcess helper;
    helper.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(RTSP_HELPER_SCRIPT)}
                     + words("serve --mount cam=h264+pcma --key-interval 25 --mtu 400"));
    if (!helper.waitForReadyRead(30000)) {
        fprintf(out, "the RTSP helper did not start\n");
        return 1;
    }
    const QByteArray line = helper.readLine().trimmed();
    const QString url = QStringLiteral("rtsp://127.0.0.1:%1/cam").arg(QString::fromLatin1(line.mid(5)));
    fprintf(out, "stream %s: H.264 320x240 at 30/s (x264 zerolatency, key-int-max 25) with PCMA\n", qPrintable(url));

    // The key-frame interval, as ffprobe sees the stream.
    double wall = 0;
    const QByteArray frames = run(QStringLiteral("/usr/bin/ffprobe"),
                                  words("-v error -rtsp_transport tcp -select_streams v -read_intervals %+5 "
                                        "-show_entries frame=key_frame,pts_time -of csv=p=0")
                                      << url,
                                  wall);
    // ffprobe lists a frame once per slice; a frame is its presentation time.
    std::set<double> keys, all;
    for (const QByteArray& row : frames.split('\n')) {
        const QList<QByteArray> fields = row.trimmed().split(',');
        bool timed = false;
        const double time = fields.size() >= 2 ? fields[1].toDouble(&timed) : 0;
        if (!timed)
            continue;
        all.insert(time);
        if (fields[0] == "1")
            keys.insert(time);
    }
    if (keys.size() >= 2)
        fprintf(out, "  key frames every %.0f ms (%zu key frames in %zu frames)\n",
                (*keys.rbegin() - *keys.begin()) * 1000 / double(keys.size() - 1), keys.size(), all.size());

    Figures probeFirst, probeWall, ffmpegWall;
    const QRegularExpression first(QStringLiteral("first picture: (\\d+) ms"));
    for (int i = 0; i < starts; ++i) {
        const QByteArray text = run(QStringLiteral(RTSP_PROBE_PATH), QStringList{url} + words("--frames 1"), wall);
        const QRegularExpressionMatch match = first.match(QString::fromUtf8(text));
        if (match.hasMatch()) {
            probeFirst.add(match.captured(1).toDouble());
            probeWall.add(wall);
        }
        run(QStringLiteral("/usr/bin/ffmpeg"),
            words("-v error -rtsp_transport tcp -fflags nobuffer -flags low_delay -i") << url
                << words("-frames:v 1 -f null -"),
            wall);
        ffmpegWall.add(wall);
    }
    fprintf(out, "first picture over TCP, %d starts each:\n", starts);
    probeFirst.print(out, "rtsp-probe, rtspPlay: to the face");
    probeWall.print(out, "rtsp-probe, whole process");
    ffmpegWall.print(out, "ffmpeg -fflags nobuffer -flags low_delay, wall");

    // The main thread around rtspStop: the call itself and the longest gap between 1 ms
    // ticks of its event loop until the stopped session is gone.
    Figures stopCall, stall;
    for (int i = 0; i < starts; ++i) {
        Face face;
        face.UseTCP(true);
        face.rtspPlay(url.toUtf8().constData());
        if (!waitFor([&] { return face.shown; }, 20000))
            continue;
        QElapsedTimer clock;
        qint64 last = 0, longest = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        tick.start(1);
        clock.start();
        face.rtspStop();
        stopCall.add(double(clock.nsecsElapsed()) / 1e6);
        waitFor([] { return false; }, 800);
        stall.add(double(longest) / 1e6);
    }
    fprintf(out, "main thread around rtspStop, %d stops:\n", starts);
    stopCall.print(out, "rtspStop call");
    stall.print(out, "longest event-loop gap in the 800 ms after");
    fprintf(out, "  %-46s %7.1f ms\n", "longest rtspStop call", stopCall.at(1.0));
    fprintf(out, "  %-46s %7.1f ms\n", "longest event-loop gap", stall.at(1.0));

    helper.kill();
    helper.waitForFinished();
    return 0;
}
