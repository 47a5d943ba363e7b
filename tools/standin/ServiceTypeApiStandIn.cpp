#include "tools/standin/ServiceTypeApiStandIn.h"

#include "tools/standin/StandInApis.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace standin {

namespace {

// The names of the file parts of a multipart form, in order.
QStringList fileParts(const HttpRequest& request)
{
    const QRegularExpression boundaryPattern(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    const QRegularExpressionMatch boundary = boundaryPattern.match(QString::fromLatin1(request.header("content-type")));
    QStringList names;
    if (!boundary.hasMatch())
        return names;
    const QByteArray delimiter = "--" + boundary.captured(1).toLatin1();
    const QRegularExpression disposition(QStringLiteral("name=\"([^\"]*)\"; filename=\""));
    for (const QByteArray& part : request.body.split('\n')) {
        if (!part.toLower().startsWith("content-disposition"))
            continue;
        const QRegularExpressionMatch match = disposition.match(QString::fromUtf8(part));
        if (match.hasMatch())
            names.append(match.captured(1));
    }
    return request.body.contains(delimiter) ? names : QStringList();
}

} // namespace

ServiceTypeApiStandIn::ServiceTypeApiStandIn(HttpServer& server)
    : QObject(&server)
{
    server.route(QByteArray("GET"), QStringLiteral("/exter.shtml"),
                 [this](const HttpRequest& request) { return answer(request); });

    const QList<QPair<QString, QString>> samples = {
        {QStringLiteral("/civra-api-client-other/kqpe/civra/service/user/mobileregister/encryptmobileregister"),
         QStringLiteral("register")},
        {QStringLiteral("/civra-api-client-major/kqpe/civra/service/personalcenter/mobilelogin/encryptlogin"),
         QStringLiteral("login")},
        {QStringLiteral("/civra/service/personalcenter/pcupdate/update"), QStringLiteral("headportrait")},
        {QStringLiteral("/civra/service/personalcenter/pcsign/sign"), QStringLiteral("sign")},
        {QStringLiteral("/civra-api-client-other/civra/service/charges/queryQPMCharges"), QStringLiteral("charges")},
        {QStringLiteral("/civra/service/pc/queryFlowAndCharge/query"), QStringLiteral("balance")},
        // Also the level-one menu list of the other platform engine: "data" carries both shapes.
        {QStringLiteral("/civra/service/menu/levelonemenu/query"), QStringLiteral("levelonemenu")},
    };
    for (const auto& [path, name] : samples)
        server.route(QByteArray("GET"), path, [name](const HttpRequest&) { return sample(name); });

    // The push token registration: a token of 32 bytes as hexadecimal text, and a mobile.
    server.route(QByteArray("GET"), QStringLiteral("/civra/service/msgsend/msgInfoOper/registerToken"),
                 [](const HttpRequest& request) {
                     const Call call{request};
                     static const QRegularExpression token(QStringLiteral("^[0-9a-f]{64}$"));
                     if (!token.match(call.field(QStringLiteral("tokenNum"))).hasMatch() || call.user().isEmpty())
                         return HttpResponse::json(R"({"responseCode":1,"msgInfo":"失败","msgDetailInfo":"参数错误"})");
                     return sample(QStringLiteral("registertoken"));
                 });

    // Stores nothing: answers one stored path per file part received.
    server.route(QByteArray("POST"), QStringLiteral("/uploadFile.action"), [](const HttpRequest& request) {
        const QStringList files = fileParts(request);
        if (files.isEmpty())
            return HttpResponse::json(R"({"status":"1","desc":"没有收到图片"})");
        QJsonObject answer = QJsonDocument::fromJson(sample(QStringLiteral("upload")).body).object();
        const QJsonObject stored = answer.value(QStringLiteral("relist")).toArray().first().toObject();
        QJsonArray relist;
        for (const QString& name : files) {
            QJsonObject entry;
            for (auto it = stored.begin(); it != stored.end(); ++it)
                entry.insert(it.key(), it.value().toString().replace(QStringLiteral("a1"), name));
            relist.append(entry);
        }
        answer.insert(QStringLiteral("relist"), relist);
        return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    });
}

ServiceTypeApiStandIn* ServiceTypeApiStandIn::install(HttpServer& server)
{
    return new ServiceTypeApiStandIn(server);
}

void ServiceTypeApiStandIn::serviceType(const QString& code, Handler handler)
{
    m_operations.insert(code, std::move(handler));
}

HttpResponse ServiceTypeApiStandIn::answer(const HttpRequest& request) const
{
    // The first "serviceType" of the query names the operation.
    const QString code = request.query.queryItemValue(QStringLiteral("serviceType"));
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    if (!fourDigits.match(code).hasMatch())
        return HttpResponse::json(R"({"status":"1","desc":"未知的服务类型"})");
    const Handler handler = m_operations.value(code);
    return handler ? handler(Call{request}) : sample(code);
}

HttpResponse ServiceTypeApiStandIn::sample(const QString& name)
{
    const QByteArray data =
        StandInApis::sampleData(QStringLiteral("platform/servicetype/") + name + QStringLiteral(".json"));
    if (data.isEmpty())
        return HttpResponse::json(R"({"status":"1","desc":"stand-in has no sample for this request"})");
    return HttpResponse::json(data);
}

} // namespace standin
