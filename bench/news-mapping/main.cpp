// Maps a 1,000-item news answer into records (the news request's road: parse, envelope,
// ZRNewsInfo list) and compares it with parsing the same bytes into a QJsonDocument only.
// Prints the median times, their ratio and the heap held by each result.
#include "platform/FileCredentialStore.h"
#include "platform/RecordMapper.h"
#include "services/platformserver/ZRAppInterfaceResponseData.h"
#include "services/platformserver/ZRNewsInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <malloc.h>
#include <vector>

namespace {

QByteArray answerBytes(int count)
{
    QJsonArray data;
    for (int i = 0; i < count; ++i) {
        // Each item has a nested infoTemplateVO, comma-separated tags and three picture paths, two
        // relative and one absolute. A single arg(i) fills every %1 in the path list: item 7 gets
        // 7-a, 7-b and 7-c.
        data.append(QJsonObject{
            {"chnl_id", i % 20},
            {"chnl_name", "本地新闻"},
            {"transcoding_url", ""},
            {"source_url", QStringLiteral("http://news.example.org/%1.html").arg(i)},
            {"source_name", "城市日报"},
            {"wap_url", ""},
            {"is_top", i == 0 ? 1 : 0},
            {"is_front_show", 1},
            {"effice_time", "2026-12-16 08:00:00"},
            {"create_time", "2026-12-16 07:00:00"},
            {"type", "news"},
            {"id", 100000 + i},
            {"content", ""},
            {"subtitle", QStringLiteral("第%1条新闻的摘要").arg(i)},
            {"click_count", 100 + i},
            {"isCollect", false},
            {"infoTemplateVO",
             QJsonObject{
                 {"id", 500000 + i},
                 {"title", QStringLiteral("城市新闻第%1条").arg(i)},
                 {"type", 1 + i % 3},
                 {"urls",
                  QStringLiteral("upload/news/%1-a.jpg,upload/news/%1-b.jpg,http://img.example.org/%1-c.jpg").arg(i)},
                 {"tags", "本地,民生"}}},
        });
    }
    const QJsonObject answer{
        {"result_code", 0}, {"result_desc", "成功"}, {"first_visit_time", "2026-12-16 09:00:00"}, {"data", data}};
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

// Parses the bytes itself, so its time includes the parse it is compared with. Bytes that are no
// valid JSON become an empty object here rather than an error.
QList<ZRNewsInfo> mapAnswer(const QByteArray& bytes)
{
    const QJsonObject answer = QJsonDocument::fromJson(bytes).object();
    const auto envelope = platform::RecordMapper::fromJson<ZRAppInterfaceResponseData>(answer);
    return platform::RecordMapper::listFromJson<ZRNewsInfo>(envelope.resultObject);
}

// Meant to be read before and after building a result that is kept alive; the difference is the
// figure reported as held.
size_t heapInUse()
{
    return mallinfo2().uordblks;
}

double threadCpuMs()
{
    // Seconds and nanoseconds both become milliseconds: 1 s and 500,000,000 ns give 1500.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Times {
    double wallMs;
    double cpuMs; // this thread's processor time: less disturbed by other work on the machine
};

// Takes a copy, so sorting leaves the caller's order alone. 51 values give element 25, the exact
// middle; an even count gives the upper of the two middle ones. The list must not be empty, so
// medianMs() needs at least one round.
double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename F>
Times medianMs(int rounds, F&& f)
{
    std::vector<double> wall, cpu;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        // The processor time is read before the wall clock starts and again after it is read, so
        // its span encloses the wall time's.
        const double cpuStart = threadCpuMs();
        timer.start();
        f();
        wall.push_back(timer.nsecsElapsed() / 1e6);
        cpu.push_back(threadCpuMs() - cpuStart);
    }
    // The two medians are picked separately and may come from different rounds.
    return {medianOf(wall), medianOf(cpu)};
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    // The home and the XDG directories are redirected before the application object exists and
    // before any path is looked up, so the run neither reads nor changes the user's own files.
    setenv("HOME", home.path().toUtf8().constData(), 1);
    setenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8().constData(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8().constData(), 1);
    setenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8().constData(), 1);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("citymedia"));
    QCoreApplication::setApplicationName(QStringLiteral("citymedia-bench"));
    // Installed ahead of the warm-up, the first call into the mapping code.
    platform::CredentialStore::setShared(std::make_unique<platform::FileCredentialStore>());

    const QByteArray bytes = answerBytes(1000);
    (void)mapAnswer(bytes); // warm-up: configuration, record plans

    const int rounds = 51;
    int items = 0;
    const Times parse =
        medianMs(rounds, [&] { items = int(QJsonDocument::fromJson(bytes).object().value("data").toArray().size()); });
    // Overwrites the count left by the parse rounds, so the number of items printed below is that
    // of the mapped records.
    const Times map = medianMs(rounds, [&] { items = int(mapAnswer(bytes).size()); });

    malloc_trim(0);
    size_t before = heapInUse();
    auto* document = new QJsonDocument(QJsonDocument::fromJson(bytes));
    const size_t documentBytes = heapInUse() - before;
    // A new starting point with the document still alive, so its memory is not counted as the
    // records'. The document mapAnswer() parses is gone by the second reading, except for data the
    // records still share.
    before = heapInUse();
    auto* records = new QList<ZRNewsInfo>(mapAnswer(bytes));
    const size_t recordBytes = heapInUse() - before;

    std::printf("news answer: %d items, %lld bytes of JSON\n", items, qlonglong(bytes.size()));
    std::printf("QJsonDocument parse only: %.2f ms (processor time %.2f ms; medians of %d)\n", parse.wallMs,
                parse.cpuMs, rounds);
    std::printf("parse + envelope + ZRNewsInfo records: %.2f ms (processor time %.2f ms; medians of %d)\n", map.wallMs,
                map.cpuMs, rounds);
    // Mapping includes parsing: 2 ms for the parse and 6 ms for the mapping print 3.00, of which
    // the records and envelope account for 4 ms.
    std::printf("ratio mapping / parse: %.2f (processor time %.2f)\n", map.wallMs / parse.wallMs,
                map.cpuMs / parse.cpuMs);
    std::printf("heap held: QJsonDocument %.0f KiB, %lld records %.0f KiB\n", documentBytes / 1024.0,
                qlonglong(records->size()), recordBytes / 1024.0);
    // Freed only now, because both had to outlive the heap readings and the line above still asks
    // for the record count.
    delete records;
    delete document;
    return 0;
}
