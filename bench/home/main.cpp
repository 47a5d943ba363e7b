// City search per keystroke over 2,000 cities, and the message centre reading 1,000 stored push
// messages (the first read after the file changed, and a refresh of a loaded page). Runs in a
// temporary home; prints medians.
#include "base/GWDocumentService.h"
#include "features/home/ZRCitySearchIndex.h"
#include "features/home/ZRMessageCenterViewController.h"
#include "platform/PropertyList.h"
#include "services/platformserver/ZRPushMessageStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Works on a copy, so the caller's samples keep their order. The 459 keystroke samples give index
// 229 and the 21 message rounds index 10, both the exact middle; at() throws on an empty list.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The 10th and 90th percentiles, as "p10–p90".
QString spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // The index is cut down to a whole number, with no interpolation: for 459 samples 0.1 * 458 =
    // 45.8 picks index 45, and 0.9 * 458 = 412.2 picks 412.
    const auto at = [&](double q) { return values.at(size_t(q * double(values.size() - 1))); };
    return QStringLiteral("%1–%2").arg(at(0.1), 0, 'f', 3).arg(at(0.9), 0, 'f', 3);
}

// Runs the callable once and drops its return value; a caller that needs a result stores it
// through a captured variable, as found is below.
template <typename F>
double timedMs(F&& f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return timer.nsecsElapsed() / 1e6;
}

// Writes n as three base-20 digits, lowest first, one syllable per digit. 45 gives the digits 5,
// 2, 0 and so "ningshanzhang". Three digits reach 8,000 combinations, enough for the 2,000 city
// numbers.
QString syllables(int n)
{
    static const char* parts[] = {"zhang", "zhou", "shan", "xi",   "an",    "ning",  "de", "long", "yan",  "fu",
                                  "nan",   "jing", "su",   "hang", "guang", "cheng", "du", "tai",  "yuan", "qing"};
    QString out;
    for (int i = 0; i < 3; ++i) {
        out += QString::fromLatin1(parts[n % 20]);
        n /= 20;
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    // The paths are redirected before the application and the store exist, so nothing is looked up
    // in the user's real home. The last argument 1 replaces an existing value; the 0 for the
    // platform plugin lets the caller's choice stand.
    setenv("HOME", home.path().toUtf8().constData(), 1);
    setenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8().constData(), 1);
    setenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8().constData(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8().constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // Qt builds its per-application data paths from these two names, so they are set before the
    // store is used.
    QCoreApplication::setOrganizationName(QStringLiteral("citymedia"));
    QCoreApplication::setApplicationName(QStringLiteral("citymedia-bench"));

    // 2,000 cities in 34 provinces; one keystroke at a time of "zhangzhou".
    QList<ZRProvinceInfo> provinces;
    for (int p = 0; p < 34; ++p) {
        ZRProvinceInfo province;
        province.provinceName = QStringLiteral("省%1").arg(p);
        // Steps by the number of provinces, so each number below 2,000 lands in exactly one
        // province: 59 cities in the first 28 and 58 in the last six.
        for (int c = p; c < 2000; c += 34) {
            ZRCityInfo city;
            city.cityName = QStringLiteral("城%1").arg(c);
            city.cityQuanPin = syllables(c);
            // The initials of the first two syllables: c / 20 drops the lowest digit, so city 45
            // gets "n" from "ning" and "s" from "shan".
            city.cityJianPin = city.cityQuanPin.left(1) + syllables(c / 20).left(1);
            province.cityList.append(city);
        }
        provinces.append(province);
    }
    ZRCitySearchIndex index;
    const double buildMs = timedMs([&] { index.build(provinces); });
    const QString typed = QStringLiteral("zhangzhou");
    std::vector<double> perKeystroke;
    int found = 0;
    for (int round = 0; round < 51; ++round) {
        // Times the prefixes from "z" to the full word, nine a round, so the median mixes short
        // and long input. found is overwritten on each search and ends as the count for the whole
        // word.
        for (int n = 1; n <= typed.size(); ++n)
            perKeystroke.push_back(timedMs([&] { found = int(index.search(typed.left(n)).size()); }));
    }
    std::printf(
        "City search, 2000 cities: index built in %.2f ms; per keystroke median %.3f ms, p10–p90 %s ms (%d found "
        "for \"%s\")\n",
        buildMs, median(perKeystroke), qPrintable(spread(perKeystroke)), found, qPrintable(typed));

    // 1,000 stored push messages.
    const QDateTime start(QDate(2016, 3, 5), QTime(8, 0));
    for (int i = 0; i < 1000; ++i) {
        ZRHomePageAppItemInfo item;
        item.itemDesc = QStringLiteral("道路提示 %1").arg(i);
        item.itemName = item.itemDesc;
        item.wapUrl = QStringLiteral("http://push.example.invalid/%1").arg(i);
        // Times one second apart and differing addresses keep the messages distinct.
        ZRPushMessageStore::saveMessage(item, start.addSecs(i));
    }
    const QString path = GWDocumentService::shareInstance().getPushMessagePath();
    // Relies on the saves above having left a readable file. The parsed content is kept so that
    // each round can write the same messages back.
    const QVariant stored = *platform::PropertyList::readFile(path);
    std::vector<double> cold, refresh;
    auto* page = new ZRMessageCenterViewController;
    page->view()->resize(375, 667);
    for (int round = 0; round < 21; ++round) {
        // Another writer replaces the file: the next read decodes every message again.
        QFile::remove(path);
        platform::PropertyList::writeFile(path, stored);
        // Has to come straight after the write: the refresh below would otherwise be the first to
        // read the changed file, and the two figures would swap their meaning.
        cold.push_back(timedMs([&] { found = int(ZRMessageCenterViewController::readMessPlist().size()); }));
        refresh.push_back(timedMs([&] { page->OnRefreshV7MessageCenter(); }));
    }
    std::printf("Message centre, 1000 stored messages: first read after a change median %.2f ms, p10–p90 %s ms "
                "(%d messages); refresh of the page median %.2f ms, p10–p90 %s ms (%d rows)\n",
                median(cold), qPrintable(spread(cold)), found, median(refresh), qPrintable(spread(refresh)),
                int(page->keys().size()));
    // The page is on the heap with no owner here, and its widgets must go while the application
    // object still exists.
    delete page;
    return 0;
}
