#pragma once

#include "tools/standin/StationApiStandIn.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

namespace standin {

// The comments of the station's commented items, in memory: one list per kind ("community",
// "audio", "video", "investigation") and item. It serves each kind's list ("community/comments",
// "<kind>/comment": "type" 1 gives the 5 most praised, 0 all, newest first, from "start" for
// "count"), "praise", "report" and "send_comments", under "<kind>_id". A comment's "status" is
// "0" for a user who praised it. Refusals ("ret" 1 with a "desp"): an unknown item or comment,
// an empty comment, a second praise or report by the same user, a report without a reason. Other
// APIs add their items with addItem() and hear of new comments through setCommentAdded().
class StationCommentStore : public QObject {
public:
    struct Comment {
        QString id;
        QString userName;
        QString picUrl;
        QString content;
        QString createTime;
        int praises = 0;
        QSet<QString> praisedBy;
        QSet<QString> reportedBy;
        QStringList reasons;
    };

    static inline const QStringList Kinds = {QStringLiteral("community"), QStringLiteral("audio"),
                                             QStringLiteral("video"), QStringLiteral("investigation")};
    static constexpr int HotCount = 5;

    // The station's store, made on the first call.
    static StationCommentStore* install(StationApiStandIn& station);

    // A picture name made an address on the station's own server ("/standin/images/<name>");
    // an address with a scheme, and an empty text, stay as they are.
    QString pictureAddress(const QString& name) const;

    // An item with that many generated comments (known items keep theirs).
    void addItem(const QString& kind, const QString& itemId, int sampleComments = 0);
    bool hasItem(const QString& kind, const QString& itemId) const;
    // Newest first.
    QList<Comment> comments(const QString& kind, const QString& itemId) const;
    int commentCount(const QString& kind, const QString& itemId) const;
    void setCommentAdded(std::function<void(const QString& kind, const QString& itemId)> added)
    {
        m_added = std::move(added);
    }

private:
    explicit StationCommentStore(StationApiStandIn& station);
    HttpResponse list(const QString& kind, const StationApiStandIn::Call& call) const;
    HttpResponse praise(const QString& kind, const StationApiStandIn::Call& call);
    HttpResponse report(const QString& kind, const StationApiStandIn::Call& call);
    HttpResponse send(const QString& kind, const StationApiStandIn::Call& call);
    Comment* find(const QString& kind, const QString& commentId);
    static QString key(const QString& kind, const QString& itemId) { return kind + QLatin1Char('/') + itemId; }

    QHash<QString, QList<Comment>> m_items; // "<kind>/<id>" -> comments, newest first
    int m_nextId = 1;
    std::function<void(const QString&, const QString&)> m_added;
};

} // namespace standin
