/*
 * Serves user reports in memory: their columns, lists, details and HTML pages, and the upload of
 * new ones. The sample reports are loaded at construction; an accepted upload goes to the front of
 * its user's own list, where the details and the page find it, but not into the column lists.
 * Answers with reports are built by published(), which adds the current comment count and the
 * picture addresses without changing the stored report. Each report has to be registered with the
 * shared comment store, which both loading and uploading do.
 */
#include "tools/standin/CommunityApiStandIn.h"

#include "tools/standin/StandInApis.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>

namespace standin {

namespace communitystandin {

// Cuts out "count" items from "start" on: of 5 items, start 3 and count 10 give the last two. A
// missing or non-numeric argument reads as 0, so a call without "count" gets an empty page.
// Negative values are raised to 0, because mid() takes a negative length as "all the rest".
QJsonArray page(const QList<QJsonObject>& items, const StationApiStandIn::Call& call)
{
    const int start = std::max(0, call.field(QStringLiteral("start")).toInt());
    const int count = std::max(0, call.field(QStringLiteral("count")).toInt());
    QJsonArray out;
    for (const QJsonObject& item : items.mid(start, count))
        out.append(item);
    return out;
}

// A report's title: the opening of its text, marked where it is cut.
QString titleOf(const QString& content)
{
    // The mark comes on top of the length: 20 characters become 14 and the mark, while a text of
    // exactly 14 stays whole.
    constexpr int Length = 14;
    return content.size() > Length ? content.left(Length) + QStringLiteral("…") : content;
}

} // namespace communitystandin

CommunityApiStandIn::CommunityApiStandIn(HttpServer& server, StationApiStandIn& station)
    : QObject(&server)
    , m_server(server)
    , m_comments(StationCommentStore::install(station))
{
    // Needs m_comments to be set already, since every sample report is registered there while it
    // loads.
    loadSamples();
    station.action(QStringLiteral("community/column_list"),
                   [this](const StationApiStandIn::Call&) { return columns(); });
    station.action(QStringLiteral("community/list"),
                   [this](const StationApiStandIn::Call& call) { return list(call); });
    station.action(QStringLiteral("community/my"), [this](const StationApiStandIn::Call& call) { return mine(call); });
    station.action(QStringLiteral("community/detail"),
                   [this](const StationApiStandIn::Call& call) { return detail(call); });
    // The upload comes without the signed headers: the server's own route, not a station action.
    server.route(QByteArray("POST"), QStringLiteral("/api/community/send_content.json"),
                 [this](const HttpRequest& request) { return upload(request); });
    // The wider pattern below covers these paths too, but page() would answer them with 404, as
    // its own pattern admits no further slash.
    server.route(QByteArray("GET"), QStringLiteral("/standin/community/uploads/*"),
                 [this](const HttpRequest& request) { return uploadedPicture(request); });
    server.route(QByteArray("GET"), QStringLiteral("/standin/community/*"),
                 [this](const HttpRequest& request) { return page(request); });
}

CommunityApiStandIn* CommunityApiStandIn::install(HttpServer& server, StationApiStandIn& station)
{
    // Owned by the server through the QObject parent; callers must not delete it.
    return new CommunityApiStandIn(server, station);
}

void CommunityApiStandIn::loadSamples()
{
    const QJsonObject sample =
        QJsonDocument::fromJson(StandInApis::sampleData(QStringLiteral("station/community/reports.json"))).object();
    for (const QJsonValue& column : sample.value(QLatin1String("columns")).toArray())
        m_columns.append(column.toObject());
    // Splits a sample record in two: the column, page height and starting comment count are for
    // use in here and are taken out of the fields, and what is left is sent to clients under the
    // names the file gives it. A record without "page_height" gets 400.
    const auto reportOf = [this](const QJsonObject& item) {
        Report report;
        report.columnId = item.value(QLatin1String("column_id")).toString();
        report.pageHeight = item.value(QLatin1String("page_height")).toInt(400);
        report.fields = item;
        for (const char* internal : {"column_id", "page_height", "comments"})
            report.fields.remove(QLatin1String(internal));
        const QString id = item.value(QLatin1String("community_id")).toString();
        // Own reports pass through here as well, so they have comment counts like the public ones.
        m_comments->addItem(QStringLiteral("community"), id, item.value(QLatin1String("comments")).toInt());
        return report;
    };
    for (const QJsonValue& item : sample.value(QLatin1String("reports")).toArray())
        m_reports.append(reportOf(item.toObject()));
    const QJsonObject mine = sample.value(QLatin1String("my")).toObject();
    // The member names of "my" are the user ids; each holds that user's reports in the order they
    // are listed.
    for (auto it = mine.begin(); it != mine.end(); ++it) {
        for (const QJsonValue& item : it.value().toArray())
            m_mine.of(it.key()).append(reportOf(item.toObject()));
    }
}

QString CommunityApiStandIn::address(const QString& path) const
{
    // Empty and full addresses are returned unchanged, so the function can be applied twice
    // without harm; other paths get the server's base address in front.
    if (path.isEmpty() || path.contains(QLatin1String("://")))
        return path;
    return m_server.baseUrl().toString() + path;
}

// Works on a copy of the fields, so the stored report keeps its text and its picture names. The
// comment count is asked for on each call and thus follows comments added later.
QJsonObject CommunityApiStandIn::published(const Report& report, bool detail) const
{
    QJsonObject fields = report.fields;
    const QString id = fields.value(QLatin1String("community_id")).toString();
    fields.insert(QStringLiteral("comment_num"), m_comments->commentCount(QStringLiteral("community"), id));
    QJsonArray previews;
    // Uploaded reports already hold full addresses here, while sample ones hold what the file
    // gives; both go through pictureAddress().
    for (const QJsonValue& name : fields.value(QLatin1String("previews")).toArray())
        previews.append(m_comments->pictureAddress(name.toString()));
    fields.insert(QStringLiteral("previews"), previews);
    fields.insert(QStringLiteral("pic_url"),
                  m_comments->pictureAddress(fields.value(QLatin1String("pic_url")).toString()));
    // Lists carry the text itself in "content"; the details carry the address of the page that
    // page() renders from that text.
    if (detail)
        fields.insert(QStringLiteral("content"), address(QStringLiteral("/standin/community/%1.html").arg(id)));
    return fields;
}

// Accepts either id of a report, "community_id" or "my_id", and looks through the public reports
// first. The pointer leads into the stored lists, so it must not be kept across an upload, which
// changes them.
const CommunityApiStandIn::Report* CommunityApiStandIn::find(const QString& id) const
{
    // A missing field reads as an empty string, so an empty id would match the first report that
    // lacks one of the two ids.
    if (id.isEmpty())
        return nullptr;
    const auto matches = [&id](const Report& report) {
        return report.fields.value(QLatin1String("community_id")).toString() == id
            || report.fields.value(QLatin1String("my_id")).toString() == id;
    };
    for (const Report& report : m_reports) {
        if (matches(report))
            return &report;
    }
    // Searches the reports of all users, as page() has only the path and no account to go by.
    for (const QString& user : m_mine.users()) {
        for (const Report& report : *m_mine.find(user)) {
            if (matches(report))
                return &report;
        }
    }
    return nullptr;
}

// Gives the same fields as the detail action, or an empty object for an unknown id.
QJsonObject CommunityApiStandIn::report(const QString& id) const
{
    const Report* found = find(id);
    return found ? published(*found, true) : QJsonObject();
}

HttpResponse CommunityApiStandIn::columns() const
{
    QJsonArray list;
    // Raised to at least 0, since mid() would return all columns for a negative length; a count
    // above the number of columns also gives all.
    for (const QJsonObject& column : m_columns.mid(0, std::max(0, m_columnCount)))
        list.append(column);
    return StationApiStandIn::accepted(QJsonObject{{QStringLiteral("columns"), list}});
}

HttpResponse CommunityApiStandIn::list(const StationApiStandIn::Call& call) const
{
    const QString column = call.field(QStringLiteral("column_id"));
    QList<QJsonObject> reports;
    // Matching reports keep their stored order, and paging comes after the filter, so "start"
    // counts within the column.
    for (const Report& report : m_reports) {
        if (report.columnId == column)
            reports.append(published(report, false));
    }
    const QJsonArray news = communitystandin::page(reports, call);
    // "is_end" is 1 once a page is shorter than asked for. With 10 reports and a count of 5, start
    // 5 still gives a full page and 0; only the empty page at start 10 gives 1.
    return StationApiStandIn::accepted(
        QJsonObject{{QStringLiteral("is_end"), news.size() < call.field(QStringLiteral("count")).toInt() ? 1 : 0},
                    {QStringLiteral("news"), news}});
}

HttpResponse CommunityApiStandIn::mine(const StationApiStandIn::Call& call) const
{
    QList<QJsonObject> reports;
    // The user comes from the call's account, not from a field. One without reports gets an empty
    // list and no refusal.
    if (const QList<Report>* own = m_mine.find(call.account)) {
        for (const Report& report : *own)
            reports.append(published(report, false));
    }
    const QJsonArray news = communitystandin::page(reports, call);
    return StationApiStandIn::accepted(
        QJsonObject{{QStringLiteral("is_end"), news.size() < call.field(QStringLiteral("count")).toInt() ? 1 : 0},
                    {QStringLiteral("my_news"), news}});
}

HttpResponse CommunityApiStandIn::detail(const StationApiStandIn::Call& call) const
{
    const Report* found = find(call.field(QStringLiteral("community_id")));
    if (!found)
        return StationApiStandIn::refused(QStringLiteral("爆料不存在"));
    return StationApiStandIn::accepted(published(*found, true));
}

// Reads a quoted parameter of the part's Content-Disposition. A missing parameter and an empty one
// both give an empty result.
QByteArray CommunityApiStandIn::Part::disposition(const QByteArray& parameter) const
{
    const QByteArray value = headers.value("content-disposition");
    // The name must follow the start or a semicolon; otherwise "name" would also match inside
    // "filename". From form-data; name="filedata"; filename="a.jpg" it takes "filedata" for "name"
    // and "a.jpg" for "filename". The parameter goes into the pattern as it is, so it has to be a
    // plain word.
    const QRegularExpression pattern(QStringLiteral("(?:^|;)\\s*%1=\"([^\"]*)\"").arg(QString::fromLatin1(parameter)));
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(value));
    return match.hasMatch() ? match.captured(1).toUtf8() : QByteArray();
}

// Splits a multipart body into its parts, with null for a wrong content type, a missing boundary
// or a body that breaks off before the closing delimiter. No partial list is returned.
std::optional<QList<CommunityApiStandIn::Part>> CommunityApiStandIn::multipartParts(const QByteArray& contentType,
                                                                                    const QByteArray& body)
{
    if (!contentType.trimmed().toLower().startsWith("multipart/form-data"))
        return std::nullopt;
    const int at = contentType.indexOf("boundary=");
    if (at < 0)
        return std::nullopt;
    // Skips the 9 characters of "boundary=" and stops at the next semicolon: boundary="abc";
    // charset=utf-8 gives abc once the quotes are gone. The value is taken from the header as
    // sent, since the case of a boundary matters.
    QByteArray boundary = contentType.mid(at + 9).split(';').first().trimmed();
    if (boundary.startsWith('"') && boundary.endsWith('"') && boundary.size() >= 2)
        boundary = boundary.mid(1, boundary.size() - 2);
    if (boundary.isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary;
    QList<Part> parts;
    // Anything before the first delimiter is skipped.
    qsizetype position = body.indexOf(delimiter);
    if (position < 0)
        return std::nullopt;
    // At the top of each round position stands on the first dash of a delimiter; the last line of
    // the loop restores this.
    while (true) {
        position += delimiter.size();
        if (body.mid(position, 2) == "--")
            return parts; // the closing delimiter
        if (body.mid(position, 2) != "\r\n")
            return std::nullopt;
        position += 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", position);
        const qsizetype next = body.indexOf("\r\n" + delimiter, position);
        // A blank line found beyond the next delimiter belongs to a later part, so this part has
        // no end to its headers.
        if (headersEnd < 0 || next < 0 || headersEnd > next)
            return std::nullopt;
        Part part;
        // Splitting at the line feed leaves a carriage return on the lines, which trimmed()
        // removes. Names are stored in lower case, so lookups must use lower case too.
        for (const QByteArray& line : body.mid(position, headersEnd - position).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                part.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        // The line break before the next delimiter belongs to the delimiter, not to the content:
        // with the header end at 100 and the next delimiter at 150, the content is the 46 bytes
        // from 104 on.
        part.content = body.mid(headersEnd + 4, next - headersEnd - 4);
        parts.append(part);
        // Steps over that line break, onto the delimiter's dashes.
        position = next + 2;
    }
}

HttpResponse CommunityApiStandIn::upload(const HttpRequest& request)
{
    const std::optional<QList<Part>> parts = multipartParts(request.header("Content-Type"), request.body);
    if (!parts)
        return StationApiStandIn::refused(QStringLiteral("参数错误"));
    Upload received;
    for (const Part& part : *parts) {
        // Parts with other names are ignored. "filedata" may come several times, once for each
        // picture.
        const QByteArray name = part.disposition("name");
        if (name == "json") {
            received.jsonText = part.content;
            received.json = QJsonDocument::fromJson(part.content).object();
        } else if (name == "filedata") {
            received.files.append({QString::fromUtf8(part.disposition("filename")), part.content});
            // Appended together with the file, so both lists have the same length and share their
            // indexes.
            received.contentTypes.append(part.headers.value("content-type"));
        }
    }
    // Recorded before the checks below, so m_uploads also holds uploads that are refused for their
    // fields; only a body that could not be split is left out.
    m_uploads.append(received);
    const QJsonObject& json = received.json;
    const QString user = json.value(QLatin1String("user_id")).toString();
    const QString content = json.value(QLatin1String("content")).toString();
    const QString columnId = json.value(QLatin1String("column_id")).toString();
    // Searches all loaded columns, including those that columns() holds back through
    // m_columnCount. The iterator may be used only after the check against cend() below.
    const auto column = std::find_if(m_columns.cbegin(), m_columns.cend(), [&columnId](const QJsonObject& c) {
        return c.value(QLatin1String("column_id")).toString() == columnId;
    });
    if (json.isEmpty() || user.isEmpty())
        return StationApiStandIn::refused(QStringLiteral("参数错误"));
    if (column == m_columns.cend())
        return StationApiStandIn::refused(QStringLiteral("栏目不存在"));
    // Blanks at both ends do not count: " abcd " has 4 characters and is refused.
    if (content.trimmed().size() < 5)
        return StationApiStandIn::refused(QStringLiteral("爆料内容太短"));

    // The id is made of letters and digits only, as the path pattern in page() demands. Refused
    // uploads use up no number.
    const QString id = QStringLiteral("u%1").arg(m_nextOwn++);
    QJsonArray previews;
    for (int i = 0; i < received.files.size(); ++i) {
        // For id "u7" the pictures are "u7-0.jpg", "u7-1.jpg" and so on. The same name is the key
        // in m_pictures and the end of the address, which is how uploadedPicture() finds the
        // bytes.
        const QString name = QStringLiteral("%1-%2.jpg").arg(id).arg(i);
        m_pictures.insert(name, received.files[i].second);
        previews.append(address(QStringLiteral("/standin/community/uploads/") + name));
    }
    Report report;
    report.columnId = columnId;
    // Both ids are the same for an upload. "content" stores the plain text, which page() needs;
    // published() swaps in the page's address for the details.
    report.fields = QJsonObject{
        {QStringLiteral("my_id"), id},
        {QStringLiteral("community_id"), id},
        {QStringLiteral("category"), column->value(QLatin1String("column_name"))},
        {QStringLiteral("title"), communitystandin::titleOf(content)},
        {QStringLiteral("content"), content},
        {QStringLiteral("date_publish"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
        {QStringLiteral("pic_url"), json.value(QLatin1String("user_url"))},
        {QStringLiteral("previews"), previews},
        {QStringLiteral("user_name"), json.value(QLatin1String("user_name"))},
        {QStringLiteral("audit_status"), QStringLiteral("审核中")},
    };
    // Registers the new report under the id that published() will ask the comment count for.
    m_comments->addItem(QStringLiteral("community"), id);
    // Puts the newest report first. The list is keyed by the "user_id" of the upload, so mine()
    // shows it to the account with that id.
    m_mine.of(user).prepend(report);
    return StationApiStandIn::accepted({}, QStringLiteral("爆料成功，请等待审核"));
}

HttpResponse CommunityApiStandIn::page(const HttpRequest& request) const
{
    // Takes the id from paths such as /standin/community/u7.html; any other form gets the same 404
    // as an unknown id.
    static const QRegularExpression path(QStringLiteral("^/standin/community/([A-Za-z0-9]+)\\.html$"));
    const QRegularExpressionMatch match = path.match(request.path);
    const Report* found = match.hasMatch() ? find(match.captured(1)) : nullptr;
    if (!found)
        return HttpResponse::text("no such report", 404);
    // The report's text, then its pictures three to a row (two for four), on a page of its height.
    const QJsonArray previews = published(*found, false).value(QLatin1String("previews")).toArray();
    const int perRow = previews.size() == 4 ? 2 : 3;
    QString pictures;
    // Each picture has a margin of 8px on its right, so a row gives up 8px per picture before it
    // is divided: at a width of 360px and three to a row, (360 - 24) / 3 = 112, and three times
    // 112 + 8 fill the row exactly.
    for (const QJsonValue& picture : previews)
        pictures += QStringLiteral("<img src=\"%1\" style=\"width:calc((100% - %2px) / %3);aspect-ratio:90/67;"
                                   "object-fit:cover;margin:0 8px 8px 0;vertical-align:top\">")
                        .arg(picture.toString().toHtmlEscaped(), QString::number(8 * perRow), QString::number(perRow));
    // All values go into one arg() call, which fills the markers in a single pass; chained calls
    // would also replace a "%2" that stands in a report's own text. Title and text are escaped so
    // that they show as written. The box has a fixed height and hides what runs over it.
    const QString html =
        QStringLiteral(
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
            "<body style=\"margin:0;padding:0\"><div style=\"height:%2px;overflow:hidden;margin:0;padding:0 10px;"
            "font-size:14px;line-height:24px\"><h3>%1</h3><p>%3</p><div style=\"font-size:0\">%4</div></div>"
            "</body></html>")
            .arg(found->fields.value(QLatin1String("title")).toString().toHtmlEscaped(),
                 QString::number(found->pageHeight),
                 found->fields.value(QLatin1String("content")).toString().toHtmlEscaped(), pictures);
    // Built as a text response, then given the HTML type so that a browser renders it.
    HttpResponse response = HttpResponse::text(html.toUtf8());
    response.contentType = "text/html; charset=utf-8";
    return response;
}

HttpResponse CommunityApiStandIn::uploadedPicture(const HttpRequest& request) const
{
    // Only the last segment of the path is used, as the key into m_pictures.
    const QString name = request.path.section(QLatin1Char('/'), -1);
    const auto it = m_pictures.constFind(name);
    if (it == m_pictures.constEnd())
        return HttpResponse::text("no such picture", 404);
    HttpResponse response = HttpResponse::text(it.value());
    // Sent as JPEG whatever type the upload gave, in keeping with the ".jpg" names that upload()
    // hands out.
    response.contentType = "image/jpeg";
    return response;
}

} // namespace standin
