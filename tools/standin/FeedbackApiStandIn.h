#pragma once

#include "tools/standin/HttpServer.h"
#include "tools/standin/UserState.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

namespace standin {

// The stand-in of the feedback server: "/jforum/opinion_sumbit" (POST of "&&"-separated,
// percent-encoded pairs), "/jforum/opinion_list" and "/jforum/opinion_resp" (GET). A submission
// under a known serial is a reply appended to that opinion's conversation; any other starts a
// new opinion of its user ("user_name") and project ("client_type"). The list gives a user's
// opinions of a project and the sample opinions of feedback/opinions.json for that project;
// a conversation is found by its serial alone, as the server does. A missing field gets a
// refusal with "resp_code" and "resp_desc". The object lives as long as its server.
class FeedbackApiStandIn : public QObject {
public:
    struct Message {
        QString content;
        QString submitTime; // "yyyyMMddHHmmss"
        bool fromService = false;
        QString prodManager; // sent (even when empty) on the service's messages
    };
    struct Opinion {
        QString serial;
        QString project;
        QString title;
        QString submitTime; // "yyyyMMddHHmmss"
        QString contact; // "ext_filed" as sent
        QList<Message> messages;
    };

    static constexpr int RefusedCode = 1001;

    static FeedbackApiStandIn* install(HttpServer& server);

    // The opinion with that serial (sample ones included), or nullptr.
    const Opinion* opinion(const QString& serial) const;
    // Serials of a user's own opinions of a project, oldest first.
    QStringList opinionsOf(const QString& user, const QString& project) const;

    // The pairs of an "&&"-separated body with their values percent-decoded.
    static QHash<QString, QString> formFields(const QByteArray& body);
    static HttpResponse refused(const QString& description);

private:
    explicit FeedbackApiStandIn(HttpServer& server);
    void loadSamples();
    HttpResponse submit(const HttpRequest& request);
    HttpResponse list(const HttpRequest& request) const;
    HttpResponse conversation(const HttpRequest& request) const;

    // Per user: project -> serials of the user's opinions.
    UserState<QHash<QString, QStringList>> m_users;
    QHash<QString, Opinion> m_opinions;
    QStringList m_samples;
};

} // namespace standin
