// Start-up time: from starting the process to the first paint of the main tab bar, beside a
// bare Qt window of the same size started the same way, in the same run (and that window with
// the tab titles drawn in the application's font, to show what the first text costs). Starts
// the stand-in servers on free ports and points a copy of the configuration at them; every
// process runs with the same temporary home and environment (offscreen by default, or under
// Xvfb). Prints the median and range of each, the part before main(), the shared objects
// loaded and the main thread's processor time at the paint, and the ratios of the application's
// median to both windows' (also in processor time, which a busy machine disturbs less than the
// elapsed time). With --baseline, another build of the application probe (an earlier tree, say)
// runs in the same rounds, so a change is measured beside its predecessor and both anchors.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Paint {
    double toMainMs = 0; // process start to main()
    double ms = 0; // process start to the first paint
    int width = 0;
    int height = 0;
    int objects = 0; // shared objects loaded at the paint (0: not told, by an older probe)
    double cpuMs = 0; // the main thread's processor time by then (0: not told)
};

// Starts the program and waits for its "painted" line; nullopt (with a message) on failure.
std::optional<Paint> timeFirstPaint(const QString& program, const QStringList& arguments,
                                    const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    const qint64 start = monotonicNs();
    process.start(program, arguments);
    std::optional<Paint> paint;
    while (!paint && process.waitForReadyRead(30000)) {
        while (process.canReadLine()) {
            const QList<QByteArray> fields = process.readLine().trimmed().split(' ');
            if (fields.size() >= 5 && fields[0] == "painted")
                paint = Paint{(fields[1].toLongLong() - start) / 1e6, (fields[2].toLongLong() - start) / 1e6,
                              fields[3].toInt(), fields[4].toInt(), fields.value(5).toInt(), fields.value(6).toLongLong() / 1e6};
        }
    }
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    if (!paint)
        std::fprintf(stderr, "%s reported no paint (exit %d)\n", qPrintable(program), process.exitCode());
    return paint;
}

struct Summary {
    double median, low, high;
};

Summary summarise(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

// The stand-in servers on free ports; the platform port, or 0 when they did not start.
quint16 startStandIn(QProcess& standIn)
{
    QStringList arguments{QStringLiteral("--data"), QStringLiteral(CITYMEDIA_RESOURCES "/standin")};
    for (const char* server : {"platform", "station", "camera", "feedback", "splash", "violation"})
        arguments << QStringLiteral("--%1-port").arg(QLatin1String(server)) << QStringLiteral("0");
    standIn.start(QStringLiteral(BENCH_STANDIN), arguments);
    const QRegularExpression platformLine(QStringLiteral("^platform API on http://127.0.0.1:(\\d+)"));
    while (standIn.waitForReadyRead(10000)) {
        while (standIn.canReadLine()) {
            const auto match = platformLine.match(QString::fromUtf8(standIn.readLine()));
            if (match.hasMatch())
                return match.captured(1).toUShort();
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Start-up of the application beside a bare Qt window"));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs of each (default 21)."),
                                        QStringLiteral("n"), QStringLiteral("21"));
    const QCommandLineOption xvfbOption(QStringLiteral("xvfb"),
                                        QStringLiteral("Run both under Xvfb instead of offscreen."));
    const QCommandLineOption baselineOption(
        QStringLiteral("baseline"), QStringLiteral("Another build of the application probe, timed in the same rounds."),
        QStringLiteral("program"));
    parser.addOptions({runsOption, xvfbOption, baselineOption});
    parser.addPositionalArgument(QStringLiteral("app-arguments"),
                                 QStringLiteral("Further arguments for the application."));
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());

    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/citymedia-startup-XXXXXX"));
    for (const char* sub : {"config", "data", "cache", "runtime"})
        QDir().mkpath(home.path() + QLatin1Char('/') + QLatin1String(sub));
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcess standIn;
    const quint16 platformPort = startStandIn(standIn);
    if (!platformPort) {
        std::fprintf(stderr, "the stand-in servers did not start\n");
        return 1;
    }
    QFile shipped(QStringLiteral(CITYMEDIA_RESOURCES "/AppConfig.plist"));
    QFile config(home.path() + QStringLiteral("/AppConfig.plist"));
    if (!shipped.open(QIODevice::ReadOnly) || !config.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot copy the configuration\n");
        return 1;
    }
    config.write(shipped.readAll().replace("18080", QByteArray::number(platformPort)));
    config.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=/nonexistent-citymedia-bus"));
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox"));
    environment.remove(QStringLiteral("CITYMEDIA_CONFIG"));
    environment.remove(QStringLiteral("CITYMEDIA_RESOURCES"));

    QProcess xvfb;
    QString platformName = QStringLiteral("offscreen");
    if (parser.isSet(xvfbOption)) {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (server.isEmpty()) {
            std::fprintf(stderr, "Xvfb is not installed (./tools/install-deps.sh --run)\n");
            return 1;
        }
        const QString display = QStringLiteral(":%1").arg(90 + QCoreApplication::applicationPid() % 100);
        xvfb.start(server,
                   {display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!xvfb.waitForStarted()) {
            std::fprintf(stderr, "Xvfb did not start\n");
            return 1;
        }
        const QString socket = QStringLiteral("/tmp/.X11-unix/X") + display.mid(1);
        for (int i = 0; i < 100 && !QFile::exists(socket); ++i)
            QThread::msleep(50);
        environment.insert(QStringLiteral("DISPLAY"), display);
        platformName = QStringLiteral("xcb");
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platformName);

    const QStringList appArguments = QStringList{QStringLiteral("--config"), config.fileName(),
                                                 QStringLiteral("--resources"), QStringLiteral(CITYMEDIA_RESOURCES)}
        + parser.positionalArguments();
    // One discarded run of each: the first start fills the home and the page cache.
    // A first run of each, untimed, which also tells the shared objects loaded at the paint.
    const std::optional<Paint> first = timeFirstPaint(QStringLiteral(BENCH_APP), appArguments, environment);
    if (!first)
        return 1;
    const QStringList bareArguments{QString::number(first->width), QString::number(first->height)};
    const std::optional<Paint> firstBare = timeFirstPaint(QStringLiteral(BENCH_BARE), bareArguments, environment);
    if (!firstBare)
        return 1;
    const QStringList textArguments = bareArguments + QStringList{QStringLiteral("text")};
    const std::optional<Paint> firstText = timeFirstPaint(QStringLiteral(BENCH_BARE), textArguments, environment);
    if (!firstText)
        return 1;

    const QString baseline = parser.value(baselineOption);
    std::optional<Paint> firstBase;
    if (!baseline.isEmpty() && !(firstBase = timeFirstPaint(baseline, appArguments, environment)))
        return 1;

    std::vector<double> bareTimes, textTimes, appTimes, baseTimes, bareToMain, textToMain, appToMain, baseToMain;
    std::vector<double> bareCpu, textCpu, appCpu, baseCpu;
    for (int i = 0; i < runs; ++i) {
        const auto bare = timeFirstPaint(QStringLiteral(BENCH_BARE), bareArguments, environment);
        const auto text = timeFirstPaint(QStringLiteral(BENCH_BARE), textArguments, environment);
        const auto application = timeFirstPaint(QStringLiteral(BENCH_APP), appArguments, environment);
        if (!bare || !text || !application)
            return 1;
        bareTimes.push_back(bare->ms);
        textTimes.push_back(text->ms);
        appTimes.push_back(application->ms);
        bareToMain.push_back(bare->toMainMs);
        textToMain.push_back(text->toMainMs);
        appToMain.push_back(application->toMainMs);
        bareCpu.push_back(bare->cpuMs);
        textCpu.push_back(text->cpuMs);
        appCpu.push_back(application->cpuMs);
        if (!baseline.isEmpty()) {
            const auto base = timeFirstPaint(baseline, appArguments, environment);
            if (!base)
                return 1;
            baseTimes.push_back(base->ms);
            baseToMain.push_back(base->toMainMs);
            baseCpu.push_back(base->cpuMs);
        }
    }
    standIn.kill();
    standIn.waitForFinished();
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished();
    }

    const Summary bare = summarise(bareTimes);
    const Summary text = summarise(textTimes);
    const Summary application = summarise(appTimes);
    std::printf("process start to first paint, %s, %d runs of each, median (min-max); of it, start to main():\n",
                qPrintable(platformName), runs);
    std::printf("(main thread's processor time by the paint, the loader's included, where the program tells it)\n");
    std::printf("bare Qt window %dx%d: %.1f ms (%.1f-%.1f); to main %.1f ms; %d shared objects; cpu %.1f ms\n",
                first->width, first->height, bare.median, bare.low, bare.high, summarise(bareToMain).median,
                firstBare->objects, summarise(bareCpu).median);
    std::printf("the same window with the tab titles in the application's font: %.1f ms (%.1f-%.1f); to main %.1f ms; "
                "%d shared objects; cpu %.1f ms\n",
                text.median, text.low, text.high, summarise(textToMain).median, firstText->objects,
                summarise(textCpu).median);
    std::printf("application, main tab bar: %.1f ms (%.1f-%.1f); to main %.1f ms; %d shared objects; cpu %.1f ms\n",
                application.median, application.low, application.high, summarise(appToMain).median, first->objects,
                summarise(appCpu).median);
    std::printf("ratio application / bare window: %.2f; / window with the tab titles: %.2f (processor time: %.2f)\n",
                application.median / bare.median, application.median / text.median,
                summarise(appCpu).median / summarise(textCpu).median);
    if (!baseTimes.empty()) {
        const Summary base = summarise(baseTimes);
        std::printf("baseline %s: %.1f ms (%.1f-%.1f); to main %.1f ms; %d shared objects; cpu %.1f ms\n",
                    qPrintable(baseline), base.median, base.low, base.high, summarise(baseToMain).median,
                    firstBase->objects, summarise(baseCpu).median);
        std::printf("ratio baseline / bare window: %.2f; / window with the tab titles: %.2f (processor time: %.2f)\n",
                    base.median / bare.median, base.median / text.median,
                    summarise(baseCpu).median / summarise(textCpu).median);
    }
    return 0;
}
