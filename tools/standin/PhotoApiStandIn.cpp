/*
 * Runs a photo sharing service in memory: sample photos, topics and comments are loaded first, and
 * then votes, collections, comments and new photos change them. The constructor hangs one handler
 * per service type number on a ServiceTypeApiStandIn and adds direct routes for uploads and social
 * posts. List handlers filter the stored records, mark photos with the user's own votes and
 * collections, and cut out one page. Changing handlers find a photo by its guid and keep its
 * counters in step with the users' state and the comment lists. An upload comes before publishing,
 * as its answer holds the paths that a publish request names.
 */
#include "tools/standin/PhotoApiStandIn.h"

#include "tools/standin/ServiceTypeApiStandIn.h"
#include "tools/standin/StandInApis.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace standin {

namespace photostandin {

// Without a leading slash, as in the keys of m_uploads and the paths sent to the client. The
// download route adds the slash and its handler strips it again.
const QString UploadPrefix = QStringLiteral("upload/photo/standin/");

// The list is a pointer so that an answer without one leaves the key out, while an empty list is
// still sent as [].
HttpResponse answer(const QString& status, const QString& desc, const QJsonArray* list = nullptr)
{
    QJsonObject object{{QStringLiteral("status"), status}, {QStringLiteral("desc"), desc}};
    if (list)
        object.insert(QStringLiteral("list"), *list);
    return HttpResponse::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString field(const HttpRequest& request, const QString& key)
{
    // Full decoding matters because the default form may leave some percent sequences in the text.
    // A missing key gives an empty string.
    return request.query.queryItemValue(key, QUrl::FullyDecoded);
}

// The parts of a multipart form: field name, whether it is a file, and its bytes.
struct FormPart {
    QString name;
    bool isFile = false;
    QByteArray content;
};

// Takes what stands between one delimiter and the next as a part. A request without a boundary
// gives no parts, which the callers treat like an empty form.
QList<FormPart> multipartParts(const HttpRequest& request)
{
    // The boundary may be quoted or bare; the capture stops at a quote or a semicolon.
    static const QRegularExpression boundaryPattern(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    const QRegularExpressionMatch boundary = boundaryPattern.match(QString::fromLatin1(request.header("content-type")));
    QList<FormPart> parts;
    if (!boundary.hasMatch())
        return parts;
    const QByteArray delimiter = "--" + boundary.captured(1).toLatin1();
    // The second group matches only when a file name directly follows the field name, and that is
    // what marks a part as a file.
    static const QRegularExpression disposition(QStringLiteral("name=\"([^\"]*)\"(; filename=\")?"));
    qsizetype from = request.body.indexOf(delimiter);
    while (from >= 0) {
        const qsizetype start = from + delimiter.size();
        const qsizetype next = request.body.indexOf(delimiter, start);
        // The closing delimiter has none after it, which ends the loop. In a body that was cut
        // off, the unfinished last part is dropped.
        if (next < 0)
            break;
        const QByteArray part = request.body.mid(start, next - start);
        // A blank line ends the part's headers; a part without one is skipped.
        const qsizetype headersEnd = part.indexOf("\r\n\r\n");
        if (headersEnd >= 0) {
            const QRegularExpressionMatch name = disposition.match(QString::fromUtf8(part.left(headersEnd)));
            QByteArray content = part.mid(headersEnd + 4);
            // The line break before a delimiter belongs to the delimiter, not to the data. Only
            // one is cut, so a file that itself ends in a line break keeps its own.
            if (content.endsWith("\r\n"))
                content.chop(2);
            if (name.hasMatch())
                parts.append({name.captured(1), name.hasCaptured(2), content});
        }
        // The delimiter that ended this part also starts the next one.
        from = next;
    }
    return parts;
}

} // namespace photostandin

PhotoApiStandIn* PhotoApiStandIn::install(HttpServer& server)
{
    ServiceTypeApiStandIn* api = nullptr;
    // An already installed service type handler is reused, so that the photo types join the others
    // on it; one is installed only when the server has none.
    for (QObject* child : server.children()) {
        if (auto* found = dynamic_cast<ServiceTypeApiStandIn*>(child))
            api = found;
    }
    if (!api)
        api = ServiceTypeApiStandIn::install(server);
    return new PhotoApiStandIn(server, *api);
}

PhotoApiStandIn::PhotoApiStandIn(HttpServer& server, ServiceTypeApiStandIn& api)
    : QObject(&server)
{
    // Runs before any handler is registered, so the first request already finds the samples.
    loadSamples();
    using Call = ServiceTypeApiStandIn::Call;
    // Only checked photos, most votes first. A photo from publish() starts unchecked and so stays
    // out of this list.
    api.serviceType(QStringLiteral("2000"), [this](const Call& call) {
        return photoList(
            call.request, [](const QJsonObject& photo) { return photo.value("isCheck").toBool(); }, true);
    });
    // Everything, newest first, including photos still waiting for their check.
    api.serviceType(QStringLiteral("2001"), [this](const Call& call) {
        return photoList(call.request, [](const QJsonObject&) { return true; });
    });
    api.serviceType(QStringLiteral("2008"), [this](const Call& call) {
        // An empty word is contained in every text, so it lists all checked photos.
        const QString word = call.field(QStringLiteral("key_word")).trimmed();
        return photoList(call.request, [word](const QJsonObject& photo) {
            return photo.value("isCheck").toBool()
                && (photo.value("desc").toString().contains(word)
                    || photo.value("locationName").toString().contains(word)
                    || photo.value("subjectName").toString().contains(word));
        });
    });
    // Ids are compared as strings; without a subjectId the request gets the checked photos whose
    // own subjectId is empty.
    api.serviceType(QStringLiteral("2013"), [this](const Call& call) {
        const QString subject = call.field(QStringLiteral("subjectId"));
        return photoList(call.request, [subject](const QJsonObject& photo) {
            return photo.value("isCheck").toBool() && photo.value("subjectId").toString() == subject;
        });
    });
    // The user's own photos, checked or not. They are matched by "trueMobile" because "mobile"
    // holds the masked number.
    api.serviceType(QStringLiteral("2007"), [this](const Call& call) {
        const QString user = call.user();
        return photoList(call.request,
                         [user](const QJsonObject& photo) { return photo.value("trueMobile").toString() == user; });
    });
    // Follows the order of the user's collection, which toggle() keeps with the latest first, not
    // the order of the photos. A guid without a photo is skipped, and a user without state gets an
    // empty list.
    api.serviceType(QStringLiteral("2010"), [this](const Call& call) {
        QList<QJsonObject> records;
        if (const UserPhotos* state = m_users.find(call.user())) {
            for (const QString& guid : state->collected) {
                if (const int index = indexOf(guid); index >= 0)
                    records.append(photoFor(m_photos.at(index), call.user()));
            }
        }
        return page(records, call.request);
    });
    api.serviceType(QStringLiteral("2011"), [this](const Call& call) { return page(m_topics, call.request); });
    api.serviceType(QStringLiteral("2012"), [this](const Call& call) {
        const QString word = call.field(QStringLiteral("key_word")).trimmed();
        QList<QJsonObject> records;
        for (const QJsonObject& topic : std::as_const(m_topics)) {
            if (topic.value("subjectName").toString().contains(word))
                records.append(topic);
        }
        return page(records, call.request);
    });
    // The four toggles differ only in counter and direction: 1051 votes and 2002 takes the vote
    // back, 2006 collects and 2009 takes that back.
    api.serviceType(QStringLiteral("1051"),
                    [this](const Call& call) { return toggle(call.request, QStringLiteral("voteCount"), true); });
    api.serviceType(QStringLiteral("2002"),
                    [this](const Call& call) { return toggle(call.request, QStringLiteral("voteCount"), false); });
    api.serviceType(QStringLiteral("2006"),
                    [this](const Call& call) { return toggle(call.request, QStringLiteral("collectCount"), true); });
    api.serviceType(QStringLiteral("2009"),
                    [this](const Call& call) { return toggle(call.request, QStringLiteral("collectCount"), false); });
    // Comments come in the order they were added. An unknown guid gives an empty list and not an
    // error.
    api.serviceType(QStringLiteral("1050"), [this](const Call& call) {
        QList<QJsonObject> records;
        for (const Comment& comment : m_comments.value(call.field(QStringLiteral("guid"))))
            records.append(comment.record);
        return page(records, call.request);
    });
    api.serviceType(QStringLiteral("1054"), [this](const Call& call) { return addComment(call.request); });
    api.serviceType(QStringLiteral("2005"), [this](const Call& call) { return deleteComment(call.request); });
    api.serviceType(QStringLiteral("2003"), [this](const Call& call) { return publish(call.request); });

    server.route(QByteArray("POST"), QStringLiteral("/standin/social/post"),
                 [this](const HttpRequest& request) { return socialPost(request); });
    server.route(QByteArray("POST"), QStringLiteral("/uploadFile.action"),
                 [this](const HttpRequest& request) { return keepUpload(request); });
    server.route(QByteArray("GET"), QStringLiteral("/") + photostandin::UploadPrefix + QStringLiteral("*"),
                 [this](const HttpRequest& request) {
                     // Drops the leading slash, since the keys are stored without it. An unknown
                     // path and an upload of no bytes both end in 404.
                     const QByteArray data = m_uploads.value(request.path.mid(1));
                     if (data.isEmpty())
                         return HttpResponse::text("not found", 404);
                     HttpResponse response;
                     response.body = data;
                     // The type is fixed, whatever kind of image was uploaded.
                     response.contentType = "image/jpeg";
                     return response;
                 });
}

void PhotoApiStandIn::loadSamples()
{
    // If the sample cannot be parsed there are no topics, and the photos below are made without
    // one.
    const QJsonArray topics =
        QJsonDocument::fromJson(StandInApis::sampleData(QStringLiteral("platform/servicetype/2011.json")))
            .object()
            .value(QStringLiteral("list"))
            .toArray();
    for (const QJsonValue& topic : topics)
        m_topics.append(topic.toObject());
    static const QStringList texts = {QStringLiteral("清晨的栖湖"), QStringLiteral("望山的梧桐"),
                                      QStringLiteral("老城门下的夕阳"), QStringLiteral("雨后的栖川河"),
                                      QStringLiteral("街角的早点铺")};
    static const QStringList places = {QStringLiteral("栖湖公园"), QStringLiteral("望山"), QStringLiteral("南城门"),
                                       QStringLiteral("文庙街"), QStringLiteral("十字街口")};
    static const QStringList moods = {QStringLiteral("薄雾还没散"),   QStringLiteral("光线刚刚好"),
                                      QStringLiteral("随手记下"),     QStringLiteral("等了半个小时"),
                                      QStringLiteral("下班路上看到"), QStringLiteral("周末出门走走"),
                                      QStringLiteral("冬天也很好看"), QStringLiteral("和家人一起")};
    // Every seven hours over the last twelve days; the newest on the afternoon before today.
    const QDateTime first(QDate(2026, 12, 6), QTime(8, 0));
    // Oldest first, then turned round: the list keeps the newest first.
    for (int i = 0; i < SampleCount; ++i) {
        // Guids count up from here with age, so the highest belongs to the newest sample.
        const QString guid = QString::number(880001 + i);
        // Three authors in turn.
        const QString mobile = QStringLiteral("1390000000") + QString::number(i % 3 + 1);
        // The check for an empty list also prevents a remainder by zero.
        const QJsonObject topic = m_topics.isEmpty() ? QJsonObject() : m_topics.at(i % m_topics.size());
        // The text changes with each photo and the mood after every five, so the 40 pairs come
        // round before one repeats: i = 7 takes text 2 and mood 1. Votes are spread the same way,
        // i = 4 giving 28 % 23 = 5. The masked number keeps the first three and last four digits.
        QJsonObject photo{
            {"guid", guid},
            {"pubDate", first.addSecs(i * 7 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
            {"thumbnail", QStringLiteral("standin/images/photo") + guid + QStringLiteral("_s.jpg")},
            {"desc", texts.at(i % texts.size()) + QStringLiteral("，") + moods.at(i / texts.size() % moods.size())},
            {"link", QStringLiteral("standin/images/photo") + guid + QStringLiteral(".jpg")},
            {"cityCode", QStringLiteral("990100")},
            {"voteCount", (i * 7) % 23},
            {"stampCount", 0},
            {"mobile", mobile.left(3) + QStringLiteral("****") + mobile.right(4)},
            {"lng", QString::number(130.08 + i * 0.001, 'f', 3)},
            {"lat", QString::number(24.49 + i * 0.001, 'f', 3)},
            {"locationName", places.at(i % places.size())},
            {"photoUrl", QStringLiteral("standin/images/head") + mobile.right(1) + QStringLiteral(".jpg")},
            {"collectCount", i % 5},
            // The author as every photo page shows it: the masked number.
            {"userName", mobile.left(3) + QStringLiteral("****") + mobile.right(4)},
            {"subjectName", topic.value("subjectName")},
            {"trueMobile", mobile},
            {"subjectId", topic.value("id")},
            {"commentCount", 0},
            {"title", QString()},
            {"isCheck", true},
        };
        m_photos.prepend(photo);
    }
    // publish() goes on counting after the samples, so no guid is given out twice.
    m_nextGuid = 880001 + SampleCount;
    const QJsonArray comments =
        QJsonDocument::fromJson(StandInApis::sampleData(QStringLiteral("platform/servicetype/1050.json")))
            .object()
            .value(QStringLiteral("list"))
            .toArray();
    // The sample comments on the newest photo, made after it in the order of the sample.
    const QString newest = m_photos.first().value("guid").toString();
    // Taking the first photo needs at least one sample, so SampleCount must stay above zero.
    QDateTime commented =
        QDateTime::fromString(m_photos.first().value("pubDate").toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const QJsonValue& value : comments) {
        QJsonObject record = value.toObject();
        record.insert(QStringLiteral("guid"), newest);
        // Added before use, so the first comment comes 25 minutes after the photo and the second
        // 50.
        commented = commented.addSecs(25 * 60);
        record.insert(QStringLiteral("createTime"), commented.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // The author is kept beside the record, where deleteComment() compares it with the user
        // who asks.
        m_comments[newest].append({record, record.value("trueMobile").toString()});
    }
    // The photos were made with a count of 0, so the newest must be brought in line with its
    // comment list.
    m_photos.first().insert(QStringLiteral("commentCount"), int(comments.size()));
    // Sample comments should have ids that do not occur from here on, because deleteComment()
    // takes the first comment with a matching id.
    m_nextComment = 6000;
}

// A linear search that gives -1 for an unknown guid. The index holds only until m_photos changes:
// publish() puts a photo in front and shifts them all.
int PhotoApiStandIn::indexOf(const QString& guid) const
{
    for (int i = 0; i < m_photos.size(); ++i) {
        if (m_photos.at(i).value("guid").toString() == guid)
            return i;
    }
    return -1;
}

QJsonObject PhotoApiStandIn::photo(const QString& guid) const
{
    const int index = indexOf(guid);
    // Callers can tell an unknown guid by the empty object.
    return index < 0 ? QJsonObject() : m_photos.at(index);
}

QJsonObject PhotoApiStandIn::photoFor(const QJsonObject& photo, const QString& user) const
{
    // Works on a copy, so one user's flags never reach the stored photo that others see. A user
    // without state gets false for both.
    QJsonObject record = photo;
    const UserPhotos* state = m_users.find(user);
    const QString guid = photo.value("guid").toString();
    record.insert(QStringLiteral("isVote"), state && state->votes.contains(guid));
    record.insert(QStringLiteral("isCollect"), state && state->collected.contains(guid));
    return record;
}

HttpResponse PhotoApiStandIn::page(const QList<QJsonObject>& records, const HttpRequest& request) const
{
    bool ok = false;
    // Despite its name, "pageNumber" is the number of records on a page; the page itself is
    // "currentPage". Missing, unreadable or too small values become 10 and 1.
    int size = photostandin::field(request, QStringLiteral("pageNumber")).toInt(&ok);
    if (!ok || size < 1)
        size = 10;
    int number = photostandin::field(request, QStringLiteral("currentPage")).toInt(&ok);
    if (!ok || number < 1)
        number = 1;
    QJsonArray list;
    // With 10 a page, page 3 starts at index 20. The cast comes before the product so that large
    // values are not multiplied as int. Past the end the list is empty and the status still "0".
    for (qsizetype i = qsizetype(number - 1) * size; i < records.size() && list.size() < size; ++i)
        list.append(records.at(i));
    return photostandin::answer(QStringLiteral("0"), QStringLiteral("成功"), &list);
}

HttpResponse PhotoApiStandIn::photoList(const HttpRequest& request, const std::function<bool(const QJsonObject&)>& keep,
                                        bool byVotes) const
{
    const QString user = photostandin::field(request, QStringLiteral("mobile"));
    QList<QJsonObject> records;
    for (const QJsonObject& photo : m_photos) {
        // The filter sees the stored record, before the user's flags are added.
        if (keep(photo))
            records.append(photoFor(photo, user));
    }
    if (byVotes) {
        // The sort must be stable: photos with equal votes keep their order in m_photos, newest
        // first.
        std::stable_sort(records.begin(), records.end(), [](const QJsonObject& a, const QJsonObject& b) {
            return a.value("voteCount").toInt() > b.value("voteCount").toInt();
        });
    }
    return page(records, request);
}

HttpResponse PhotoApiStandIn::toggle(const HttpRequest& request, const QString& counter, bool on)
{
    const QString user = photostandin::field(request, QStringLiteral("mobile"));
    const int index = indexOf(photostandin::field(request, QStringLiteral("guid")));
    if (index < 0)
        return photostandin::answer(QStringLiteral("1"), QStringLiteral("照片不存在"));
    // A reference, so that the counter changes in the stored photo. It stays valid because nothing
    // is added to or removed from m_photos in this method.
    QJsonObject& photo = m_photos[index];
    const QString guid = photo.value("guid").toString();
    UserPhotos& state = m_users.of(user);
    bool changed = false;
    if (counter == QStringLiteral("voteCount")) {
        // Worked out before the set is touched, as afterwards it would no longer show whether this
        // request made a difference. A second vote by the same user therefore leaves the counter
        // alone.
        changed = on ? !state.votes.contains(guid) : state.votes.contains(guid);
        if (on)
            state.votes.insert(guid);
        else
            state.votes.remove(guid);
    } else {
        // The collection is an ordered list, not a set, so a guid is put in front only when it is
        // new; otherwise it would be listed twice.
        changed = on != state.collected.contains(guid);
        if (on && changed)
            state.collected.prepend(guid);
        else if (!on)
            state.collected.removeAll(guid);
    }
    // The counter moves by one only on a real change and does not fall below zero. Sample counts
    // stand for no stored user, so the counter can be higher than the votes kept in m_users.
    if (changed)
        photo.insert(counter, std::max(0, photo.value(counter).toInt() + (on ? 1 : -1)));
    // Repeating a request is no error: it gets the same answer as the first time.
    return photostandin::answer(QStringLiteral("0"), on ? QStringLiteral("操作成功") : QStringLiteral("已取消"));
}

HttpResponse PhotoApiStandIn::publish(const HttpRequest& request)
{
    const QString user = photostandin::field(request, QStringLiteral("mobile"));
    const QString file = photostandin::field(request, QStringLiteral("filePath"));
    // The path is the one required field. It is stored as sent and not looked up in m_uploads.
    if (file.isEmpty())
        return photostandin::answer(QStringLiteral("1"), QStringLiteral("没有图片"));
    QString subjectName;
    const QString subjectId = photostandin::field(request, QStringLiteral("subjectId"));
    // The name comes from the topic list, not from the request. An unknown id is still stored,
    // with an empty name.
    for (const QJsonObject& topic : std::as_const(m_topics)) {
        if (topic.value("id").toString() == subjectId)
            subjectName = topic.value("subjectName").toString();
    }
    // The number is used up only after the path check, so a refused request leaves no gap.
    const QString guid = QString::number(m_nextGuid++);
    QJsonObject photo{
        {"guid", guid},
        {"pubDate", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {"thumbnail", photostandin::field(request, QStringLiteral("thumbnailFilePath"))},
        {"desc", photostandin::field(request, QStringLiteral("description"))},
        {"link", file},
        {"cityCode", photostandin::field(request, QStringLiteral("cityCode"))},
        {"voteCount", 0},
        {"collectCount", 0},
        {"commentCount", 0},
        {"mobile", user.left(3) + QStringLiteral("****") + user.right(4)},
        {"trueMobile", user},
        {"lng", photostandin::field(request, QStringLiteral("lng"))},
        {"lat", photostandin::field(request, QStringLiteral("lat"))},
        {"locationName", photostandin::field(request, QStringLiteral("locationName"))},
        {"userName", user},
        {"subjectId", subjectId},
        {"subjectName", subjectName},
        {"isCheck", false},
    };
    // Goes in front to keep the newest first, which the lists rely on. With "isCheck" false it
    // shows up in 2001 and in its author's 2007, but not in 2000, 2008 or 2013.
    m_photos.prepend(photo);
    return photostandin::answer(QStringLiteral("0"), QStringLiteral("发布成功，等待审核"));
}

HttpResponse PhotoApiStandIn::addComment(const HttpRequest& request)
{
    const QString guid = photostandin::field(request, QStringLiteral("guid"));
    const QString content = photostandin::field(request, QStringLiteral("content"));
    const QString user = photostandin::field(request, QStringLiteral("mobile"));
    const int index = indexOf(guid);
    // Content of nothing but spaces is refused; other content is stored untrimmed. The photo must
    // exist, so no comment list is started for an unknown guid.
    if (index < 0 || content.trimmed().isEmpty())
        return photostandin::answer(QStringLiteral("1"), QStringLiteral("评论失败"));
    const QJsonObject record{
        {"content", content},
        {"guid", guid},
        {"commentId", QString::number(m_nextComment++)},
        {"mobile", user.left(3) + QStringLiteral("****") + user.right(4)},
        {"trueMobile", user},
        {"cityCode", photostandin::field(request, QStringLiteral("cityCode"))},
        {"createTime", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
    };
    m_comments[guid].append({record, user});
    // The count is taken from the list and not increased by one, so the two cannot drift apart.
    m_photos[index].insert(QStringLiteral("commentCount"), int(m_comments.value(guid).size()));
    return photostandin::answer(QStringLiteral("0"), QStringLiteral("评论成功"));
}

HttpResponse PhotoApiStandIn::deleteComment(const HttpRequest& request)
{
    const QString id = photostandin::field(request, QStringLiteral("commentId"));
    const QString user = photostandin::field(request, QStringLiteral("mobile"));
    // Comments are grouped by photo but the request gives only the comment's id, so every list is
    // searched.
    for (auto it = m_comments.begin(); it != m_comments.end(); ++it) {
        for (int i = 0; i < it->size(); ++i) {
            const Comment& comment = it->at(i);
            if (comment.record.value("commentId").toString() != id)
                continue;
            // The request names only the comment; a mobile, when sent, must be its author's.
            if (!user.isEmpty() && comment.author != user)
                return photostandin::answer(QStringLiteral("1"), QStringLiteral("只能删除自己的评论"));
            // The reference to the comment is no longer valid after this, and the later ones move
            // up by one. Both are harmless only because the method returns without going on with
            // the loop.
            it->removeAt(i);
            // The map's key is the photo's guid; the size is read after the removal and so is
            // already the new count.
            if (const int index = indexOf(it.key()); index >= 0)
                m_photos[index].insert(QStringLiteral("commentCount"), int(it->size()));
            return photostandin::answer(QStringLiteral("0"), QStringLiteral("删除成功"));
        }
    }
    return photostandin::answer(QStringLiteral("1"), QStringLiteral("评论不存在"));
}

HttpResponse PhotoApiStandIn::keepUpload(const HttpRequest& request)
{
    QList<QByteArray> files;
    for (const photostandin::FormPart& part : photostandin::multipartParts(request)) {
        if (part.isFile)
            files << part.content;
    }
    // Also reached when the body is not a multipart form, as that gives no parts at all.
    if (files.isEmpty())
        return HttpResponse::json(R"({"status":"1","desc":"没有收到图片"})");
    QJsonArray relist;
    for (const QByteArray& data : std::as_const(files)) {
        // Each file adds two entries and none is removed, so half the size plus one is the next
        // free number: 1 for the first file, 2 once two entries are stored. Changing the number of
        // entries per file would break this.
        const QString stem = photostandin::UploadPrefix + QString::number(m_uploads.size() / 2 + 1);
        const QString path = stem + QStringLiteral(".jpg");
        const QString thumbnail = stem + QStringLiteral("_s.jpg");
        m_uploads.insert(path, data);
        // The thumbnail is the full image under a second name; nothing is scaled.
        m_uploads.insert(thumbnail, data);
        relist.append(QJsonObject{{"filePath", path}, {"thumbnailFilePath", thumbnail}});
    }
    const QJsonObject answer{{"status", "0"}, {"desc", QStringLiteral("上传成功")}, {"relist", relist}};
    return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

HttpResponse PhotoApiStandIn::socialPost(const HttpRequest& request)
{
    QHash<QString, QByteArray> fields;
    SocialPost post;
    for (const photostandin::FormPart& part : photostandin::multipartParts(request)) {
        // One post holds one image, so with several file parts the last one wins.
        if (part.isFile)
            post.image = part.content;
        else
            fields.insert(part.name, part.content);
    }
    // Empty parts are skipped, so an empty or missing field gives no networks, and that leads to
    // code 400.
    post.networks =
        QString::fromUtf8(fields.value(QStringLiteral("networks"))).split(QLatin1Char(','), Qt::SkipEmptyParts);
    post.text = QString::fromUtf8(fields.value(QStringLiteral("text")));
    // Every network needs the token its sign-in handed out.
    int code = post.networks.isEmpty() ? 400 : 200;
    // A missing token field reads as empty and fails the prefix check. One bad token refuses the
    // post for all its networks.
    for (const QString& network : std::as_const(post.networks)) {
        if (!fields.value(QStringLiteral("token_") + network).startsWith("standin-token-"))
            code = 401;
    }
    // Only accepted posts are kept; the client learns the outcome from the code in the JSON body.
    if (code == 200)
        m_socialPosts.append(post);
    return HttpResponse::json(QJsonDocument(QJsonObject{{"code", code}}).toJson(QJsonDocument::Compact));
}

} // namespace standin
