#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/StationApiStandIn.h"
#include "tools/standin/StationCommentStore.h"
#include "tools/standin/UserState.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>

namespace standin {

// The station's community reports, from station/community/reports.json: the columns (all six,
// or the first three), each column's reports ("community/list", "start" and "count"), a report's
// detail, whose "content" is the address of its HTML page on this server (a body of the report's
// known height: "/standin/community/<id>.html"), each user's own reports ("community/my") and the
// report upload "community/send_content": a multipart POST that the station takes without the
// signed headers ("json" and "filedata" parts), which becomes the user's newest report, "审核中",
// with its pictures served from "/standin/community/uploads/". Comments live in a
// StationCommentStore whose "community" items are the reports; a report's "comment_num" is its
// comment count there. Pictures named by the samples come from "/standin/images/" on this server.
class CommunityApiStandIn : public QObject {
public:
    struct Upload {
        QJsonObject json; // the "json" part, parsed
        QByteArray jsonText; // as sent
        QList<QPair<QString, QByteArray>> files; // file name and content of each "filedata" part
        QList<QByteArray> contentTypes;
    };

    static CommunityApiStandIn* install(HttpServer& server, StationApiStandIn& station);

    // The first count sample columns are listed (6 by default).
    void setColumnCount(int count) { m_columnCount = count; }
    StationCommentStore* comments() const { return m_comments; }
    // The uploads taken so far, oldest first.
    QList<Upload> uploads() const { return m_uploads; }
    // The report with this community or own-report id, as the detail answers it (empty when none).
    QJsonObject report(const QString& id) const;

    // The parts of a multipart/form-data body: their headers (names in lower case) and content.
    struct Part {
        QMap<QByteArray, QByteArray> headers;
        QByteArray content;
        QByteArray disposition(const QByteArray& parameter) const;
    };
    static std::optional<QList<Part>> multipartParts(const QByteArray& contentType, const QByteArray& body);

private:
    struct Report {
        QJsonObject fields;
        QString columnId;
        int pageHeight = 400;
    };

    CommunityApiStandIn(HttpServer& server, StationApiStandIn& station);
    void loadSamples();
    QJsonObject published(const Report& report, bool detail) const;
    const Report* find(const QString& id) const;
    QString address(const QString& path) const;
    HttpResponse columns() const;
    HttpResponse list(const StationApiStandIn::Call& call) const;
    HttpResponse mine(const StationApiStandIn::Call& call) const;
    HttpResponse detail(const StationApiStandIn::Call& call) const;
    HttpResponse upload(const HttpRequest& request);
    HttpResponse page(const HttpRequest& request) const;
    HttpResponse uploadedPicture(const HttpRequest& request) const;

    HttpServer& m_server;
    StationCommentStore* m_comments;
    QList<QJsonObject> m_columns;
    QList<Report> m_reports;
    UserState<QList<Report>> m_mine; // newest first
    QList<Upload> m_uploads;
    QHash<QString, QByteArray> m_pictures; // uploaded pictures by name
    int m_columnCount = 6;
    int m_nextOwn = 1;
};

} // namespace standin
