#include "tools/standin/StandInApis.h"

#include "tools/standin/AccountsApiStandIn.h"
#include "tools/standin/AudioApiStandIn.h"
#include "tools/standin/AudioVodApiStandIn.h"
#include "tools/standin/CameraApiStandIn.h"
#include "tools/standin/CommunityApiStandIn.h"
#include "tools/standin/CouponApiStandIn.h"
#include "tools/standin/FeedbackApiStandIn.h"
#include "tools/standin/HotlineApiStandIn.h"
#include "tools/standin/InvestigationApiStandIn.h"
#include "tools/standin/MapApiStandIn.h"
#include "tools/standin/MediaStandIn.h"
#include "tools/standin/NewsApiStandIn.h"
#include "tools/standin/PlatformApiStandIn.h"
#include "tools/standin/RoadsApiStandIn.h"
#include "tools/standin/SecondTermApiStandIn.h"
#include "tools/standin/ServiceTypeApiStandIn.h"
#include "tools/standin/StandInImages.h"
#include "tools/standin/StandInWebPages.h"
#include "tools/standin/StationApiStandIn.h"
#include "tools/standin/SuggestionApiStandIn.h"
#include "tools/standin/TravelApiStandIn.h"
#include "tools/standin/VideoApiStandIn.h"

#include <QFile>

namespace standin {

namespace {

// Starts as the compiled-in directory and is returned by reference, so that setDataDirectory() can
// assign to the same string sampleData() reads.
QString& dataDir()
{
    static QString dir = QStringLiteral(CITYMEDIA_STANDIN_DATA);
    return dir;
}

} // namespace

void StandInApis::installPlatform(HttpServer& server)
{
    PlatformApiStandIn::install(server);
    NewsApiStandIn::install(server);
    StandInImages::install(server);
    StandInWebPages::install(server);
    // Must come before the adverts and the suggestions, which both take this object.
    ServiceTypeApiStandIn* serviceTypes = ServiceTypeApiStandIn::install(server);
    VideoApiStandIn::installAdverts(server, *serviceTypes);
    SuggestionApiStandIn::install(server, *serviceTypes);
    AccountsApiStandIn::install(server, *SecondTermApiStandIn::install(server));
    RoadsApiStandIn::install(server);
    MapApiStandIn::install(server);
}

void StandInApis::installSplash(HttpServer& server)
{
    PlatformApiStandIn::installSplash(server);
    NewsApiStandIn::installSharePage(server);
}

StationApiStandIn* StandInApis::installStation(HttpServer& server)
{
    // Created first because the modules below, down to travel, are handed this object.
    StationApiStandIn* station = StationApiStandIn::install(server);
    AudioApiStandIn::install(server, *station);
    AudioVodApiStandIn::install(server, *station);
    VideoApiStandIn::install(server, *station);
    CommunityApiStandIn::install(server, *station);
    HotlineApiStandIn::install(server, *station);
    CouponApiStandIn::install(server, *station);
    InvestigationApiStandIn::install(server, *station);
    TravelApiStandIn::install(server, *station);
    MediaStandIn::install(server);
    StandInImages::install(server); // the channel, coupon and report pictures the answers name
    return station;
}

void StandInApis::installCamera(HttpServer& server)
{
    CameraApiStandIn::install(server);
}

void StandInApis::installFeedback(HttpServer& server)
{
    FeedbackApiStandIn::install(server);
}

QByteArray StandInApis::sampleData(const QString& relativePath)
{
    // Keeps a relative path from climbing out of the data directory; "images/../x" gives empty
    // data.
    if (relativePath.contains(QLatin1String("..")))
        return {};
    QFile file(dataDir() + QLatin1Char('/') + relativePath);
    // A missing, unreadable or empty file gives the same empty array, which callers take as "no
    // sample". The file is opened anew on each call, so a new directory counts from the next read.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void StandInApis::setDataDirectory(const QString& path)
{
    dataDir() = path;
}

QString StandInApis::dataDirectory()
{
    return dataDir();
}

} // namespace standin
