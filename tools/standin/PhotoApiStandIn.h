#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/UserState.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

namespace standin {

class ServiceTypeApiStandIn;

// The photo sharing of the platform server's service-type requests, kept in memory: 40 sample
// photos over the topics of platform/servicetype/2011.json, newest first, the users' praise,
// collections, comments and published photos. Lists page by "currentPage" and "pageNumber" (10
// when absent): 2000 by praise, 2001 all newest first (a published photo at once), 2008 by "key_word", 2011 the topics,
// 2012 topics by "key_word", 2013 by "subjectId", 2007 the user's own photos with their review flags, 2010 the user's
// collected photos. 1051/2002 praise and withdraw it, 2006/2009 collect and withdraw it, 1050 a photo's comments, 1054
// adds one, 2005 deletes one (refused when a mobile is sent that is not its author's), 2003 publishes a photo (under
// review, at the head of the recent list and the user's own). The user is the request's "mobile". "uploadFile.action"
// keeps the files it receives and serves them at the paths it answers. "/standin/social/post" takes the share kit's
// direct posts: "code" 200 when every network carries the token its sign-in handed out, 401 when one does not, 400
// without networks. The object lives as long as its server.
class PhotoApiStandIn : public QObject {
public:
    static constexpr int SampleCount = 40;
    struct SocialPost {
        QStringList networks;
        QString text;
        QByteArray image; // JPEG
    };

    // Installs over the service-type stand-in that StandInApis::installPlatform put on server.
    static PhotoApiStandIn* install(HttpServer& server);

    // The photo of a guid as the server keeps it (empty when unknown).
    QJsonObject photo(const QString& guid) const;
    // A kept upload by its answered path (without the leading "/"), empty when unknown.
    QByteArray upload(const QString& path) const { return m_uploads.value(path); }
    // The social posts taken, oldest first.
    QList<SocialPost> socialPosts() const { return m_socialPosts; }

private:
    struct UserPhotos {
        QSet<QString> votes;
        QStringList collected; // newest first
    };
    struct Comment {
        QJsonObject record;
        QString author; // the full mobile
    };

    PhotoApiStandIn(HttpServer& server, ServiceTypeApiStandIn& api);
    void loadSamples();
    int indexOf(const QString& guid) const;
    QJsonObject photoFor(const QJsonObject& photo, const QString& user) const;
    HttpResponse page(const QList<QJsonObject>& records, const HttpRequest& request) const;
    HttpResponse photoList(const HttpRequest& request, const std::function<bool(const QJsonObject&)>& keep,
                           bool byVotes = false) const;
    HttpResponse toggle(const HttpRequest& request, const QString& counter, bool on);
    HttpResponse publish(const HttpRequest& request);
    HttpResponse addComment(const HttpRequest& request);
    HttpResponse deleteComment(const HttpRequest& request);
    HttpResponse keepUpload(const HttpRequest& request);
    HttpResponse socialPost(const HttpRequest& request);

    QList<QJsonObject> m_photos; // newest first
    QList<QJsonObject> m_topics;
    QHash<QString, QList<Comment>> m_comments; // by guid, oldest first
    UserState<UserPhotos> m_users;
    QHash<QString, QByteArray> m_uploads;
    QList<SocialPost> m_socialPosts;
    int m_nextGuid = 0;
    int m_nextComment = 0;
};

} // namespace standin
