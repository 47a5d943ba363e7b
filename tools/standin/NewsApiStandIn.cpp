/*
 * Answers news lists as JSON and news pages as HTML, both from one sample file that is parsed
 * once. The two signed POST paths share answer(), which tells them apart by the end of the path,
 * cuts a page out of the channel's items and fills in the server address. The page routes share
 * newsPage(), which looks the item up by id over all channels and fills an HTML template. Handlers
 * are static and keep no state between requests, so the share page can be put on another server
 * without an object there.
 */
#include "tools/standin/NewsApiStandIn.h"

#include "tools/standin/PlatformApiStandIn.h"
#include "tools/standin/StandInApis.h"

#include <QJsonDocument>

namespace standin {

namespace {

const QJsonObject& newsSamples()
{
    // Sample data that cannot be parsed gives an empty object, and then every channel is simply
    // empty.
    static const QJsonObject samples =
        QJsonDocument::fromJson(StandInApis::sampleData(QStringLiteral("platform/news.json"))).object();
    return samples;
}

// "{server}" in the sample becomes the address the request came to.
QByteArray newsWithServer(const QByteArray& text, const HttpRequest& request)
{
    QByteArray host = request.header("host");
    if (host.isEmpty())
        host = "127.0.0.1";
    // The Host header carries the port as well, so the addresses lead back to the server that was
    // asked. The text is copied because replace() changes it in place.
    return QByteArray(text).replace("{server}", "http://" + host);
}

qint64 newsNumberField(const QJsonObject& fields, const char* key, qint64 fallback)
{
    // Takes both 5 and "5". A missing field reads as an empty string, which does not parse, and so
    // gives the fallback.
    const QJsonValue value = fields.value(QLatin1String(key));
    if (value.isDouble())
        return qint64(value.toDouble());
    bool ok = false;
    const qint64 number = value.toString().toLongLong(&ok);
    return ok ? number : fallback;
}

QByteArray newsHtmlEscaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

} // namespace

NewsApiStandIn::NewsApiStandIn(HttpServer& server)
    : QObject(&server)
{
    const QStringList common = PlatformApiStandIn::commonFieldNames();
    PlatformApiStandIn::signedPost(server, QStringLiteral("/civra-api-client-v7/civra/service/v7/gethomepageinfo"),
                                   PlatformApiStandIn::mobileAndIMSI(), &NewsApiStandIn::answer, common);
    PlatformApiStandIn::signedPost(server, QStringLiteral("/civra-api-client-v7/civra/service/v7/getinfolist"),
                                   PlatformApiStandIn::mobileAndIMSI(), &NewsApiStandIn::answer, common);
    // The pages are plain GET routes outside signedPost(), so they depend only on the id in the
    // query.
    server.route(QByteArray("GET"), DetailPagePath, &NewsApiStandIn::newsPage);
    server.route(QByteArray("GET"), WapPagePath, &NewsApiStandIn::newsPage);
}

NewsApiStandIn* NewsApiStandIn::install(HttpServer& server)
{
    return new NewsApiStandIn(server);
}

void NewsApiStandIn::installSharePage(HttpServer& server)
{
    server.route(QByteArray("GET"), SharePagePath, &NewsApiStandIn::newsPage);
}

HttpResponse NewsApiStandIn::answer(const PlatformApiStandIn::Call& call)
{
    const bool recommended = call.request.path.endsWith(QLatin1String("gethomepageinfo"));
    // Without a usable "chnl_id" the lookup goes to channel -1, so the request does not fall back
    // to the recommended news of channel 0.
    const qint64 channel = recommended ? 0 : newsNumberField(call.fields, "chnl_id", -1);
    const qint64 size =
        std::clamp<qint64>(recommended ? newsNumberField(call.fields, "page_size", PageSize) : PageSize, 1, 1000);
    // Page numbers below 1 become 1, and the upper limits keep the product in the loop far inside
    // a qint64.
    const qint64 number = std::clamp<qint64>(newsNumberField(call.fields, "page_no", 1), 1, 1000000);
    const QJsonArray all = channelNews(channel);
    QJsonArray items;
    // Page 2 of 15 starts at index 15. A page past the end gives an empty list and still result
    // code 0.
    for (qint64 i = (number - 1) * size; i < all.size() && items.size() < size; ++i)
        items.append(all.at(i));
    // Only a string is sent back; a number reads as empty here and gets the sample's time.
    const QString sent = call.fields.value(QStringLiteral("first_visit_time")).toString();
    const QJsonObject answer{
        {QStringLiteral("result_code"), 0},
        {QStringLiteral("result_desc"), QStringLiteral("成功")},
        {QStringLiteral("first_visit_time"),
         sent.isEmpty() ? newsSamples().value(QStringLiteral("first_visit_time")) : sent},
        {QStringLiteral("data"), items},
    };
    // The address is filled in after the JSON is written out, so one replace reaches every field,
    // however deeply nested.
    return HttpResponse::json(newsWithServer(QJsonDocument(answer).toJson(QJsonDocument::Compact), call.request));
}

QJsonArray NewsApiStandIn::channelNews(qint64 channelID)
{
    // An unknown channel falls through the empty defaults of each step to an empty array.
    return newsSamples().value(QStringLiteral("channels")).toObject().value(QString::number(channelID)).toArray();
}

QJsonObject NewsApiStandIn::newsWithID(qint64 id)
{
    const QJsonObject channels = newsSamples().value(QStringLiteral("channels")).toObject();
    // Channels come in the order of their keys, so an item listed under several is taken from the
    // first of them.
    for (const QJsonValue& channel : channels) {
        for (const QJsonValue& item : channel.toArray()) {
            if (qint64(item.toObject().value(QStringLiteral("id")).toDouble()) == id)
                return item.toObject();
        }
    }
    return {};
}

// The news page of an item: its title, source and view count, a link to the next item, a vote
// link, a link that is not a page, a bridge button and the comments that callFuncFromClient('2')
// opens. An unknown id still gets a page, titled by its number.
HttpResponse NewsApiStandIn::newsPage(const HttpRequest& request)
{
    // A missing or unreadable id becomes 0 and goes through the same lookup.
    const qint64 id = request.query.queryItemValue(QStringLiteral("id")).toLongLong();
    const QJsonObject item = newsWithID(id);
    const QString title = item.isEmpty()
        ? QStringLiteral("新闻%1").arg(id)
        : item.value(QStringLiteral("infoTemplateVO")).toObject().value(QStringLiteral("title")).toString();
    QByteArray page = StandInApis::sampleData(QStringLiteral("platform/news-detail.html"));
    // Texts from the sample are escaped before they enter the HTML; the numbers need no escaping.
    // The next link is just id + 1, whether or not such an item exists.
    page.replace("{{title}}", newsHtmlEscaped(title))
        .replace("{{source}}", newsHtmlEscaped(item.value(QStringLiteral("source_name")).toString()))
        .replace("{{clicks}}", QByteArray::number(item.value(QStringLiteral("click_count")).toInt()))
        .replace("{{id}}", QByteArray::number(id))
        .replace("{{next}}", QByteArray::number(id + 1));
    HttpResponse response = HttpResponse::text(page);
    // The charset is named because the inserted texts are UTF-8.
    response.contentType = "text/html; charset=utf-8";
    return response;
}

} // namespace standin
