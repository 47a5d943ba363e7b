#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/PlatformApiStandIn.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

namespace standin {

// The platform server's news: the recommended news ("gethomepageinfo", channel 0) and the news
// of a channel ("getinfolist" by "chnl_id"), 15 a page by "page_no" (the recommended news also
// by "page_size"), with the first visit time sent back (or the sample's on a first visit); the
// news pages the application opens for an item ("toInfoConfDetailWap" by "id", the same page as
// the public share address "toInfoConfDetail" on the share host, and "/standin/news/wap" for
// items of the kind "wap"). Items come from "platform/news.json"; "{server}" in their addresses
// becomes the address the request reached.
class NewsApiStandIn : public QObject {
public:
    static constexpr int PageSize = 15;
    static inline const QString DetailPagePath =
        QStringLiteral("/civra-api-client-web/v7/infoConfCall/toInfoConfDetailWap");
    static inline const QString SharePagePath =
        QStringLiteral("/civra-api-client-web/v7/infoConfCall/toInfoConfDetail");
    static inline const QString WapPagePath = QStringLiteral("/standin/news/wap");

    static NewsApiStandIn* install(HttpServer& server);
    // The public share page on the share host's server.
    static void installSharePage(HttpServer& server);

    // The answer to a checked news request (either path): a page of the channel's items.
    static HttpResponse answer(const PlatformApiStandIn::Call& call);
    // The sample items of a channel, in order (empty for a channel without news).
    static QJsonArray channelNews(qint64 channelID);
    // The sample item of an id, or an empty object.
    static QJsonObject newsWithID(qint64 id);

private:
    explicit NewsApiStandIn(HttpServer& server);
    static HttpResponse newsPage(const HttpRequest& request);
};

} // namespace standin
