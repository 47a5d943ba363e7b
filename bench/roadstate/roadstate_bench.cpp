// The spoken read-out on the real engine and the photo upload of a road report. Reports, as
// medians over runs: the time from a change of the nearby store to the synthesizer speaking and
// to the utterance's sound starting, and from stop() to silence; and the time to fit and encode
// six photos (640 x 640, JPEG 50) and to upload them to the in-process stand-in.
#include "app/ZRRoadConditionAppData.h"
#include "base/PubFunction.h"
#include "platform/EspeakSpeechSynthesizer.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "services/platformserver/ZRNearbyRoadConditionBroadcastInfo.h"
#include "services/platformserver/ZRUploadMultiImagesInterfaceParams.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/ServiceTypeApiStandIn.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sorts its own copy, so the caller's list keeps its order. An even count gives the upper of the
// two middle values: entry 5 of ten. Runs recorded as -1 sort to the front, so two of them among
// five uploads still leave a real time in the middle, while three make the median -1.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Spins the event loop until the condition holds (at most 10 s).
void waitFor(const std::function<bool()>& condition)
{
    // The condition is tested first, so one that already holds returns without running any events.
    // Reaching the limit is not reported: the caller's own timer then shows about 10,000 ms.
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// The seed fixes the random sequence, so the six photos differ from each other while their
// rectangles recur each time the program runs, which keeps the encoding work comparable.
QImage photo(int seed)
{
    QImage image(3264, 2448, QImage::Format_RGB32);
    QPainter painter(&image);
    QRandomGenerator random(seed);
    for (int i = 0; i < 400; ++i) {
        // Sides go up to 599 pixels from a corner anywhere in the image; the painter clips what
        // runs over the edge.
        painter.fillRect(random.bounded(3264), random.bounded(2448), random.bounded(600), random.bounded(600),
                         QColor::fromRgb(random.generate()));
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to precede the QApplication, which chooses its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = 10;

    // --- read-out ------------------------------------------------------------------------------
    ZRRoadConditionAppData state;
    auto* speech = new platform::EspeakSpeechSynthesizer;
    state.setSpeechSynthesizer(speech);
    // Without a voice only this part is skipped; the photo upload below is still measured.
    if (!speech->isAvailable()) {
        std::printf("no Mandarin voice: read-out not measured\n");
    } else {
        // The observer and both switches are in place before the first report arrives, so run 0 is
        // measured under the same conditions as the later ones.
        state.addObserverForRoadCondition();
        state.setNeedPlayRoadCondition(true);
        state.setVoiceBroadcastEnabled(true);
        std::vector<double> toSpeaking, toSound, toSilent;
        bool sound = false;
        QObject::connect(speech, &platform::EspeakSpeechSynthesizer::audioStarted, [&] { sound = true; });
        for (int i = 0; i < runs; ++i) {
            ZRNearbyRoadConditionBroadcastInfo report;
            // Each run has its own identifier, 100 to 109, and its own title, so no report repeats
            // an earlier one.
            report.identifier = 100 + i;
            report.title = QStringLiteral("栖湖南路%1").arg(i);
            report.detail = QStringLiteral("前方两车追尾，占用一条车道，请绕行");
            // Cleared before the report is added; a flag left from the previous run would end the
            // wait for sound at once.
            sound = false;
            QElapsedTimer timer;
            timer.start();
            state.nearbyRoadConditionStore()->dataStoreAppendData({QVariant::fromValue(report)});
            // The state is read straight after the append, with no event loop in between, so a
            // time is recorded only if the append itself set the synthesizer speaking; otherwise
            // the run counts as -1.
            toSpeaking.push_back(
                speech->state() == platform::SpeechSynthesizer::State::Speaking ? timer.nsecsElapsed() / 1e6 : -1);
            waitFor([&] { return sound; });
            // The timer has run on since the store change, so this figure includes the time to
            // speaking.
            toSound.push_back(timer.nsecsElapsed() / 1e6);
            timer.restart();
            state.stopRoadConditionVoice();
            // Besides ending the measurement, this leaves the synthesizer idle for the next
            // report.
            waitFor([&] { return speech->state() == platform::SpeechSynthesizer::State::Ready; });
            toSilent.push_back(timer.nsecsElapsed() / 1e6);
        }
        // Nothing in the loop empties the store: each run appends one report to those before it.
        std::printf("read-out, %d runs, texts of %d reports at the end\n", runs, runs);
        std::printf("  store change -> speaking   %8.3f ms\n", median(toSpeaking));
        std::printf("  store change -> sound      %8.3f ms\n", median(toSound));
        std::printf("  stop -> silent             %8.3f ms\n", median(toSilent));
    }

    // --- six photos ----------------------------------------------------------------------------
    standin::HttpServer server;
    standin::ServiceTypeApiStandIn::install(server);
    server.listen();
    // The port is read only once the server is listening.
    ZRCivraFirstTermNetworkEngine::shareInstance().setPortNumber(server.port());
    // Drawn once, ahead of the timers, so making the photos is not part of any figure.
    QList<QImage> photos;
    for (int i = 0; i < 6; ++i)
        photos.append(photo(i));
    std::vector<double> encode, upload;
    qint64 bytes = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        auto params = std::make_shared<ZRUploadMultiImagesInterfaceParams>();
        for (const QImage& image : std::as_const(photos)) {
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            PubFunction::image(image, QSizeF(640, 640)).save(&buffer, "JPEG", 50);
            params->imagesData.append(jpeg);
        }
        encode.push_back(timer.nsecsElapsed() / 1e6);
        // Reset in each run, so the size printed is that of one set of six photos and not the sum
        // of five runs.
        bytes = 0;
        for (const QByteArray& jpeg : std::as_const(params->imagesData))
            bytes += jpeg.size();
        bool done = false;
        bool failed = false;
        // Restarted after the sizes are added up, so only the upload is timed.
        timer.restart();
        ZRCivraFirstTermNetworkEngine::shareInstance().uploadMultiImageWithParams(
            params, [&](const GWInterfaceReturnResult&) { done = true; },
            [&](const platform::Error&) { done = failed = true; });
        // Both handlers set done, so a failure ends the wait as well; failed then turns the entry
        // into -1.
        waitFor([&] { return done; });
        upload.push_back(failed ? -1 : timer.nsecsElapsed() / 1e6);
    }
    std::printf("six photos of 3264 x 2448, 5 runs (%lld bytes of JPEG)\n", static_cast<long long>(bytes));
    std::printf("  fit and encode             %8.1f ms\n", median(encode));
    std::printf("  upload to the stand-in     %8.1f ms\n", median(upload));
    return 0;
}
