/*
 * Keeps the comments of the station's items in memory and answers the list, praise, report and
 * send actions for each kind of item. An item must be made known with addItem() before it can be
 * listed or commented on; its list is kept newest first, and later actions change it in place.
 * Praises and reports are tied to the account that signed the request, so each account counts once
 * per comment. One store serves all modules of a station and lives as long as that station.
 */
#include "tools/standin/StationCommentStore.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace standin {

namespace stationcomments {

// Leaves "data" out when there is nothing to send, as after a praise or a report. An empty comment
// list still has its "commList" member and so keeps "data".
QByteArray accepted(const QJsonObject& data = {})
{
    QJsonObject answer{{QStringLiteral("ret"), 0}, {QStringLiteral("desp"), QStringLiteral("成功")}};
    if (!data.isEmpty())
        answer.insert(QStringLiteral("data"), data);
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

// The empty entry gives some comments no user name, so that clients meet this case too.
const QStringList& sampleNames()
{
    static const QStringList names = {QStringLiteral("晨跑的人"),
                                      QStringLiteral("江畔听风"),
                                      QStringLiteral("老街坊"),
                                      QStringLiteral("夜归人"),
                                      QString(),
                                      QStringLiteral("骑车上班族")};
    return names;
}

// From a single character to a long sentence, to exercise different row heights.
const QStringList& sampleTexts()
{
    static const QStringList texts = {
        QStringLiteral("说得对。"),
        QStringLiteral("这个问题反映好几次了，希望这次能解决。"),
        QStringLiteral("昨天路过也看到了，确实是这样，附近的居民都很着急，希望相关部门早点处理，谢谢小编关注！"),
        QStringLiteral("顶"),
        QStringLiteral("支持！"),
        QStringLiteral("有没有人知道后续怎么样了？"),
    };
    return texts;
}

} // namespace stationcomments

// The station is the parent, so the store lives as long as the station whose handlers hold this.
StationCommentStore::StationCommentStore(StationApiStandIn& station)
    : QObject(&station)
{
    for (const QString& kind : Kinds) {
        // The list action of "community" is named "comments", that of the other kinds "comment".
        const QString list = kind == QLatin1String("community") ? QStringLiteral("community/comments")
                                                                : kind + QStringLiteral("/comment");
        // this-> is required, because the local string named list hides the method.
        station.action(list, [this, kind](const StationApiStandIn::Call& call) { return this->list(kind, call); });
        station.action(kind + QStringLiteral("/praise"),
                       [this, kind](const StationApiStandIn::Call& call) { return praise(kind, call); });
        station.action(kind + QStringLiteral("/report"),
                       [this, kind](const StationApiStandIn::Call& call) { return report(kind, call); });
        station.action(kind + QStringLiteral("/send_comments"),
                       [this, kind](const StationApiStandIn::Call& call) { return send(kind, call); });
    }
}

// A second store would register the same actions again and keep items of its own, so an existing
// one is looked up among the station's children.
StationCommentStore* StationCommentStore::install(StationApiStandIn& station)
{
    // One store per station, shared by the APIs whose items take comments.
    for (QObject* child : station.children()) {
        if (auto* existing = dynamic_cast<StationCommentStore*>(child))
            return existing;
    }
    return new StationCommentStore(station);
}

// Adding a known item again changes nothing, so comments and praises collected since then survive.
// With a count of 0 the item still comes into being, with an empty list, and can take comments.
void StationCommentStore::addItem(const QString& kind, const QString& itemId, int sampleComments)
{
    if (m_items.contains(key(kind, itemId)))
        return;
    QList<Comment>& list = m_items[key(kind, itemId)];
    const QStringList& names = stationcomments::sampleNames();
    const QStringList& texts = stationcomments::sampleTexts();
    // Newest first: the last generated is the newest.
    for (int i = sampleComments - 1; i >= 0; --i) {
        Comment comment;
        // The counter runs on across all items and kinds, so an id is unique in the store and
        // find() needs no item id.
        comment.id = QStringLiteral("c%1").arg(m_nextId++);
        comment.userName = names.at(i % names.size());
        comment.picUrl = QStringLiteral("avatar-%1.jpg").arg(i % 8);
        comment.content = texts.at(i % texts.size());
        // The remainders keep day, hour and minute valid: i = 9 gives day 10, hour 8 + 9 = 17 and
        // minute 63 % 60 = 3, so 17:03.
        comment.createTime = QStringLiteral("2026-11-%1 %2:%3")
                                 .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                 .arg(8 + i % 12, 2, 10, QLatin1Char('0'))
                                 .arg((i * 7) % 60, 2, 10, QLatin1Char('0'));
        // Spreads the counts over -2 to 20 so that the hot list has something to sort: i = 1 gives
        // 37 % 23 - 2 = 12.
        comment.praises = (i * 37) % 23 - 2; // a few below zero, as the station sends them
        list.append(comment);
    }
}

// The server is the parent of the station, which is the parent of this store. An empty name, a
// full address, or any name when no server is found comes back unchanged; "avatar-3.jpg" gets the
// address of the image route on the same server.
QString StationCommentStore::pictureAddress(const QString& name) const
{
    const auto* server = qobject_cast<const HttpServer*>(parent() ? parent()->parent() : nullptr);
    if (name.isEmpty() || name.contains(QLatin1String("://")) || !server)
        return name;
    return server->baseUrl().toString() + QStringLiteral("/standin/images/") + name;
}

bool StationCommentStore::hasItem(const QString& kind, const QString& itemId) const
{
    return m_items.contains(key(kind, itemId));
}

// An unknown item gives an empty list too and is not created by asking; hasItem() tells the two
// apart.
QList<StationCommentStore::Comment> StationCommentStore::comments(const QString& kind, const QString& itemId) const
{
    return m_items.value(key(kind, itemId));
}

int StationCommentStore::commentCount(const QString& kind, const QString& itemId) const
{
    return int(m_items.value(key(kind, itemId)).size());
}

// Looks through all items of the kind, since praise and report requests are looked up by comment
// id alone. The pointer leads into m_items and is valid until the lists change, so use it at once.
StationCommentStore::Comment* StationCommentStore::find(const QString& kind, const QString& commentId)
{
    // The slash keeps a kind from matching another whose name merely begins with it.
    const QString prefix = kind + QLatin1Char('/');
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (!it.key().startsWith(prefix))
            continue;
        for (Comment& comment : it.value()) {
            if (comment.id == commentId)
                return &comment;
        }
    }
    return nullptr;
}

// The item id comes in a field named after the kind, such as "community_id".
HttpResponse StationCommentStore::list(const QString& kind, const StationApiStandIn::Call& call) const
{
    const QString itemId = call.field(kind + QStringLiteral("_id"));
    if (!hasItem(kind, itemId))
        return StationApiStandIn::refused(QStringLiteral("内容不存在"));
    // Works on a copy, so sorting the hot list leaves the stored order alone.
    QList<Comment> list = comments(kind, itemId);
    if (call.field(QStringLiteral("type")) == QLatin1String("1")) {
        // The stable sort keeps newer comments ahead of older ones with as many praises.
        std::stable_sort(list.begin(), list.end(),
                         [](const Comment& a, const Comment& b) { return a.praises > b.praises; });
        // Cut before paging, so "start" and "count" move within the hot comments.
        list = list.mid(0, HotCount);
    }
    const int start = std::max(0, call.field(QStringLiteral("start")).toInt());
    // A negative length would make mid() return the whole rest, so it is raised to 0. A missing or
    // non-numeric count is 0 as well and gives an empty page. With 25 comments, start 20 and count
    // 20 give the last 5.
    const int count = std::max(0, call.field(QStringLiteral("count")).toInt());
    QJsonArray out;
    for (const Comment& comment : list.mid(start, count)) {
        // "status" is "0" once the asking account has praised the comment and "1" while it still
        // can.
        out.append(QJsonObject{
            {QStringLiteral("comment_id"), comment.id},
            {QStringLiteral("comment_zan_num"), comment.praises},
            {QStringLiteral("content"), comment.content},
            {QStringLiteral("create_time"), comment.createTime},
            {QStringLiteral("pic_url"), pictureAddress(comment.picUrl)},
            {QStringLiteral("status"),
             comment.praisedBy.contains(call.account) ? QStringLiteral("0") : QStringLiteral("1")},
            {QStringLiteral("user_name"), comment.userName},
        });
    }
    return HttpResponse::json(stationcomments::accepted({{QStringLiteral("commList"), out}}));
}

// The set of accounts is checked before counting, so a repeated praise is refused and leaves the
// number as it was. The same set drives "status" in list().
HttpResponse StationCommentStore::praise(const QString& kind, const StationApiStandIn::Call& call)
{
    Comment* comment = find(kind, call.field(QStringLiteral("comment_id")));
    if (!comment)
        return StationApiStandIn::refused(QStringLiteral("评论不存在"));
    if (comment->praisedBy.contains(call.account))
        return StationApiStandIn::refused(QStringLiteral("您已经赞过了"));
    comment->praisedBy.insert(call.account);
    ++comment->praises;
    return HttpResponse::json(stationcomments::accepted());
}

HttpResponse StationCommentStore::report(const QString& kind, const StationApiStandIn::Call& call)
{
    Comment* comment = find(kind, call.field(QStringLiteral("comment_id")));
    if (!comment)
        return StationApiStandIn::refused(QStringLiteral("评论不存在"));
    const QString reason = call.field(QStringLiteral("report_reason"));
    // Checked before the account is recorded, so a report without a reason does not use up the
    // account's one report.
    if (reason.isEmpty())
        return StationApiStandIn::refused(QStringLiteral("请选择举报理由"));
    if (comment->reportedBy.contains(call.account))
        return StationApiStandIn::refused(QStringLiteral("您已经举报过该评论"));
    comment->reportedBy.insert(call.account);
    comment->reasons.append(reason);
    return HttpResponse::json(stationcomments::accepted());
}

// The item is checked after the kind is settled, so that an audio item is looked up under "audio".
// The check also keeps the insertion below from creating an unknown item.
HttpResponse StationCommentStore::send(const QString& givenKind, const StationApiStandIn::Call& call)
{
    QString kind = givenKind;
    QString itemId = call.field(kind + QStringLiteral("_id"));
    // The earlier audio detail container sends to the survey path with the audio item as "video_id".
    if (kind == QLatin1String("investigation") && itemId.isEmpty()) {
        kind = QStringLiteral("audio");
        itemId = call.field(QStringLiteral("video_id"));
    }
    if (!hasItem(kind, itemId))
        return StationApiStandIn::refused(QStringLiteral("内容不存在"));
    // Trimmed first, so a comment of blanks alone is refused and the stored text has none at its
    // ends.
    const QString content = call.field(QStringLiteral("content")).trimmed();
    if (content.isEmpty())
        return StationApiStandIn::refused(QStringLiteral("评论内容不能为空"));
    Comment comment;
    comment.id = QStringLiteral("c%1").arg(m_nextId++);
    // Name and picture are taken from the form as sent, not derived from the account; list() turns
    // the picture into a full address later.
    comment.userName = call.field(QStringLiteral("user_name"));
    comment.picUrl = call.field(QStringLiteral("user_url"));
    comment.content = content;
    comment.createTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // Put in front to keep the list newest first.
    m_items[key(kind, itemId)].prepend(comment);
    // Called after the comment is stored, so the callback already finds it in commentCount(), and
    // with the settled kind, not the one of the path.
    if (m_added)
        m_added(kind, itemId);
    return HttpResponse::json(stationcomments::accepted());
}

} // namespace standin
