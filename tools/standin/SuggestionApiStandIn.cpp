/*
 * Answers two service types from one list per user, held in memory: add() appends a record under
 * the calling user, and list() reads it back through sentBy() and puts it behind the sample
 * records. The handlers capture this, and the server, as the QObject parent, deletes the object.
 */
#include "tools/standin/SuggestionApiStandIn.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace standin {

SuggestionApiStandIn::SuggestionApiStandIn(HttpServer& server, ServiceTypeApiStandIn& serviceTypes)
    : QObject(&server)
{
    using Call = ServiceTypeApiStandIn::Call;
    serviceTypes.serviceType(QStringLiteral("1006"), [this](const Call& call) { return add(call); });
    serviceTypes.serviceType(QStringLiteral("1046"), [this](const Call& call) { return list(call); });
}

SuggestionApiStandIn* SuggestionApiStandIn::install(HttpServer& server, ServiceTypeApiStandIn& serviceTypes)
{
    return new SuggestionApiStandIn(server, serviceTypes);
}

QList<QJsonObject> SuggestionApiStandIn::sentBy(const QString& user) const
{
    const QList<QJsonObject>* sent = m_sent.find(user);
    // A user who has sent nothing has no entry, and gets an empty list.
    return sent ? *sent : QList<QJsonObject>();
}

HttpResponse SuggestionApiStandIn::add(const ServiceTypeApiStandIn::Call& call)
{
    const QString advice = call.field(QStringLiteral("advice"));
    // Trimming serves this test alone; the text is stored with its outer spaces.
    if (advice.trimmed().isEmpty())
        return HttpResponse::json(R"({"status":"1","desc":"反馈内容不能为空"})");
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Text and time are stored under several keys, so that one record answers under either set of
    // field names. The replies stay empty.
    m_sent.of(call.user())
        .append(QJsonObject{
            {QStringLiteral("adviceType"), call.field(QStringLiteral("adviceType"))},
            {QStringLiteral("advice"), advice},
            {QStringLiteral("createTime"), time},
            {QStringLiteral("reply"), QString()},
            {QStringLiteral("feedback"), advice},
            {QStringLiteral("time"), time},
            {QStringLiteral("feedbackTime"), time},
            {QStringLiteral("feedbackReply"), QString()},
            {QStringLiteral("feedbackReplyTime"), QString()},
        });
    return ServiceTypeApiStandIn::sample(QStringLiteral("1006"));
}

HttpResponse SuggestionApiStandIn::list(const ServiceTypeApiStandIn::Call& call) const
{
    // The sample is parsed anew for each request, so records appended here do not pile up in it.
    QJsonObject answer = QJsonDocument::fromJson(ServiceTypeApiStandIn::sample(QStringLiteral("1046")).body).object();
    QJsonArray records = answer.value(QLatin1String("list")).toArray();
    for (const QJsonObject& sent : sentBy(call.user()))
        records.append(sent);
    answer.insert(QStringLiteral("list"), records);
    return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

} // namespace standin
