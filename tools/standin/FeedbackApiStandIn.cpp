/*
 * Takes user opinions over HTTP, keeps them in memory and returns them as lists and conversations.
 * An opinion is found by its serial in m_opinions; m_samples holds the serials of the loaded
 * samples, and m_users those a user submitted, by project. Submitting adds a message to the
 * opinion with that serial, creating it when there is none; listing joins the samples with the
 * user's own; a conversation returns an opinion's messages in stored order. Refusals use the same
 * JSON shape as successes, with another "resp_code".
 */
#include "tools/standin/FeedbackApiStandIn.h"

#include "tools/standin/StandInApis.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace standin {

namespace feedbackstandin {

QByteArray answer(const QJsonObject& extra = {})
{
    // The success fields go in first, so a key of the same name in extra would replace them.
    QJsonObject object{{QStringLiteral("resp_code"), 0}, {QStringLiteral("resp_desc"), QStringLiteral("成功")}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        object.insert(it.key(), it.value());
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Brings submitted times to one form: "2027-03-31 08:05:00" becomes "20270331080500". A text
// without digits gives an empty string.
QString digitsOnly(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    return digits;
}

} // namespace feedbackstandin

FeedbackApiStandIn::FeedbackApiStandIn(HttpServer& server)
    : QObject(&server)
{
    // Loaded before the routes exist, so that the first request already finds the samples.
    loadSamples();
    server.route(QByteArray("GET"), QStringLiteral("/standin/health"),
                 [](const HttpRequest&) { return HttpResponse::json("{\"server\":\"feedback\",\"ok\":true}"); });
    // The path is matched as spelled here, so clients must send this same spelling.
    server.route(QByteArray("POST"), QStringLiteral("/jforum/opinion_sumbit"),
                 [this](const HttpRequest& request) { return submit(request); });
    server.route(QByteArray("GET"), QStringLiteral("/jforum/opinion_list"),
                 [this](const HttpRequest& request) { return list(request); });
    server.route(QByteArray("GET"), QStringLiteral("/jforum/opinion_resp"),
                 [this](const HttpRequest& request) { return conversation(request); });
}

FeedbackApiStandIn* FeedbackApiStandIn::install(HttpServer& server)
{
    // The server becomes the QObject parent and owns the result; the routes call into it, so it
    // must not be deleted while they are in use.
    return new FeedbackApiStandIn(server);
}

void FeedbackApiStandIn::loadSamples()
{
    // Data that does not parse, or has no "opinions" array, ends as an empty array, and the server
    // then starts without samples.
    const QJsonArray samples =
        QJsonDocument::fromJson(StandInApis::sampleData(QStringLiteral("feedback/opinions.json")))
            .object()
            .value(QLatin1String("opinions"))
            .toArray();
    for (const QJsonValue& value : samples) {
        const QJsonObject item = value.toObject();
        Opinion opinion{item.value(QLatin1String("req_serail")).toString(),
                        item.value(QLatin1String("project_id")).toString(),
                        item.value(QLatin1String("opinion_title")).toString(),
                        item.value(QLatin1String("submit_time")).toString(),
                        {},
                        {}};
        for (const QJsonValue& m : item.value(QLatin1String("messages")).toArray()) {
            const QJsonObject message = m.toObject();
            // Having the "prod_manager" key is what marks a message as a reply from the service,
            // even when its text is empty; conversation() writes the key back by the same rule.
            opinion.messages.append({message.value(QLatin1String("opinion_content")).toString(),
                                     message.value(QLatin1String("submit_time")).toString(),
                                     message.contains(QLatin1String("prod_manager")),
                                     message.value(QLatin1String("prod_manager")).toString()});
        }
        // The serial is the key for lookups, so a sample without one could not be asked for.
        // Serials in the sample data should be unique, as a repeated one replaces the stored
        // opinion.
        if (opinion.serial.isEmpty())
            continue;
        m_samples.append(opinion.serial);
        m_opinions.insert(opinion.serial, opinion);
    }
}

const FeedbackApiStandIn::Opinion* FeedbackApiStandIn::opinion(const QString& serial) const
{
    // The pointer leads into m_opinions and holds only until that container changes, so use it at
    // once and do not keep it across a submit.
    const auto it = m_opinions.constFind(serial);
    return it == m_opinions.constEnd() ? nullptr : &it.value();
}

QStringList FeedbackApiStandIn::opinionsOf(const QString& user, const QString& project) const
{
    // Does not create an entry for an unknown user; an unknown user or project gives an empty
    // list.
    const QHash<QString, QStringList>* projects = m_users.find(user);
    return projects ? projects->value(project) : QStringList();
}

QHash<QString, QString> FeedbackApiStandIn::formFields(const QByteArray& body)
{
    QHash<QString, QString> fields;
    // Splits before decoding, so an encoded ampersand or equals sign ("%26", "%3D") stays part of
    // its value.
    for (const QByteArray& pair : body.split('&')) {
        if (pair.isEmpty())
            continue; // the empty piece between the two ampersands of a separator
        // Only the first equals sign separates: "a=b=c" gives the key "a" and the value "b=c". A
        // piece without one becomes a key with an empty value.
        const qsizetype eq = pair.indexOf('=');
        const QByteArray key = eq < 0 ? pair : pair.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // Percent decoding leaves a plus sign as it is and does not turn it into a space. When a
        // key is repeated, the last value wins.
        fields.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                      QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    return fields;
}

HttpResponse FeedbackApiStandIn::refused(const QString& description)
{
    // Has the same two fields as answer(), so a client tells success from refusal by "resp_code".
    const QJsonObject object{{QStringLiteral("resp_code"), RefusedCode}, {QStringLiteral("resp_desc"), description}};
    return HttpResponse::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

HttpResponse FeedbackApiStandIn::submit(const HttpRequest& request)
{
    const QHash<QString, QString> fields = formFields(request.body);
    // These fields must be present but may be empty, except the serial, which is tested again
    // below. The refusal names the first missing one in this order.
    for (const char* key :
         {"req_serial", "opinion_title", "opinion_content", "submit_time", "client_type", "ext_filed", "user_name"}) {
        if (!fields.contains(QLatin1String(key)))
            return refused(QStringLiteral("缺少参数 %1").arg(QLatin1String(key)));
    }
    const QString serial = fields.value(QStringLiteral("req_serial"));
    if (serial.isEmpty())
        return refused(QStringLiteral("缺少参数 req_serial"));
    const Message message{fields.value(QStringLiteral("opinion_content")),
                          feedbackstandin::digitsOnly(fields.value(QStringLiteral("submit_time"))),
                          false,
                          {}};
    // The serial alone decides between a new opinion and a further message. For a known serial the
    // title, project, user and "ext_filed" sent this time are ignored.
    auto it = m_opinions.find(serial);
    if (it == m_opinions.end()) {
        const QString project = fields.value(QStringLiteral("client_type"));
        // The opinion takes the time of its first message and starts without messages, since the
        // append below serves both cases.
        it = m_opinions.insert(serial,
                               Opinion{serial,
                                       project,
                                       fields.value(QStringLiteral("opinion_title")),
                                       message.submitTime,
                                       fields.value(QStringLiteral("ext_filed")),
                                       {}});
        // Done only for a new opinion, so a serial is not listed twice after a second message. A
        // message to a sample is not recorded under the user either, as samples are listed anyway.
        // The project is the "client_type" sent, which "project_id" must equal when listing.
        m_users.of(fields.value(QStringLiteral("user_name")))[project].append(serial);
    }
    it->messages.append(message);
    return HttpResponse::json(feedbackstandin::answer());
}

HttpResponse FeedbackApiStandIn::list(const HttpRequest& request) const
{
    const QString user = request.query.queryItemValue(QStringLiteral("user_name"), QUrl::FullyDecoded);
    const QString project = request.query.queryItemValue(QStringLiteral("project_id"), QUrl::FullyDecoded);
    // When both are missing, the refusal names "user_name".
    if (user.isEmpty() || project.isEmpty())
        return refused(QStringLiteral("缺少参数 %1")
                           .arg(user.isEmpty() ? QStringLiteral("user_name") : QStringLiteral("project_id")));
    QStringList serials;
    // Samples belong to no user: whoever asks for their project sees them, ahead of the user's own
    // opinions.
    for (const QString& serial : m_samples) {
        if (m_opinions.value(serial).project == project)
            serials.append(serial);
    }
    serials += opinionsOf(user, project);
    QJsonArray datas;
    for (const QString& serial : serials) {
        // The serials come from m_samples and m_users, which get a serial only together with an
        // entry in m_opinions, so the lookup finds one.
        const Opinion& opinion = m_opinions[serial];
        // Counts only the service's replies: two messages from the user and one reply give "1",
        // sent as text.
        const auto replies = std::count_if(opinion.messages.begin(), opinion.messages.end(),
                                           [](const Message& m) { return m.fromService; });
        // The answer's key is "req_serail", as in the sample data, while submit and conversation
        // read "req_serial" from the request; the two spellings must stay apart.
        datas.append(QJsonObject{{QStringLiteral("opinion_title"), opinion.title},
                                 {QStringLiteral("submit_time"), opinion.submitTime},
                                 {QStringLiteral("datas_num"), QString::number(replies)},
                                 {QStringLiteral("req_serail"), opinion.serial}});
    }
    return HttpResponse::json(feedbackstandin::answer({{QStringLiteral("datas"), datas}}));
}

HttpResponse FeedbackApiStandIn::conversation(const HttpRequest& request) const
{
    const QString serial = request.query.queryItemValue(QStringLiteral("req_serial"), QUrl::FullyDecoded);
    if (serial.isEmpty())
        return refused(QStringLiteral("缺少参数 req_serial"));
    // Looked up by serial alone, so samples and submitted opinions are answered alike.
    const Opinion* found = opinion(serial);
    if (!found)
        return refused(QStringLiteral("没有这条意见"));
    QJsonArray datas;
    for (const Message& message : found->messages) {
        QJsonObject item{{QStringLiteral("opinion_content"), message.content},
                         {QStringLiteral("submit_time"), message.submitTime}};
        // The key is left out for the user's messages, so its presence tells a client who wrote
        // the message.
        if (message.fromService)
            item.insert(QStringLiteral("prod_manager"), message.prodManager);
        datas.append(item);
    }
    return HttpResponse::json(feedbackstandin::answer({{QStringLiteral("datas"), datas}}));
}

} // namespace standin
