#include "tools/standin/ServiceTypeApiStandIn.h"

#include "tools/standin/StandInApis.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace standin {

namespace {

HttpResponse serviceTypeSample(const QString& name)
{
    const QByteArray data = StandInApis::sampleData(QStringLiteral("platform/servicetype/") + name + QStringLiteral(".json"));
    if (data.isEmpty())
        return HttpResponse::json(R"({"status":"1","desc":"stand-in has no sample for this request"})");
    return HttpResponse::json(data);
}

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

void ServiceTypeApiStandIn::install(HttpServer& server)
{
    // One page for every service type: the first "serviceType" of the query names the answer.
    server.route(QByteArray("GET"), QStringLiteral("/exter.shtml"), [](const HttpRequest& request) {
        const QString code = request.query.queryItemValue(QStringLiteral("serviceType"));
        static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
        if (!fourDigits.match(code).hasMatch())
            return HttpResponse::json(R"({"status":"1","desc":"未知的服务类型"})");
        return serviceTypeSample(code);
    });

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
        server.route(QByteArray("GET"), path, [name](const HttpRequest&) { return serviceTypeSample(name); });

    server.route(QByteArray("POST"), QStringLiteral("/civra-api-client-other/civra/service/share"),
                 [](const HttpRequest&) { return serviceTypeSample(QStringLiteral("share")); });

    // Stores nothing: answers one stored path per file part received.
    server.route(QByteArray("POST"), QStringLiteral("/uploadFile.action"), [](const HttpRequest& request) {
        const QStringList files = fileParts(request);
        if (files.isEmpty())
            return HttpResponse::json(R"({"status":"1","desc":"没有收到图片"})");
        QJsonObject answer = QJsonDocument::fromJson(serviceTypeSample(QStringLiteral("upload")).body).object();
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

} // namespace standin
