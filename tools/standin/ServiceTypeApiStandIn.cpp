/*
 * Answers GETs of "/exter.shtml" by their four-digit "serviceType", and serves several fixed paths
 * beside it. For a service type, a handler registered through serviceType() comes first and the
 * sample of the same name second; the lookup happens per request, so handlers can be added after
 * install(). The photo upload and the photo GET share m_uploaded, an in-memory map from request
 * path to bytes, so a photo can be fetched once its upload has been answered. The routes capture
 * this object, which the server owns as its QObject child.
 */
#include "tools/standin/ServiceTypeApiStandIn.h"

#include "tools/standin/StandInApis.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace standin {

namespace {

// The names of the file parts of a multipart form, in order.
// The file parts of a multipart upload, in order: their field names and bytes (none when the
// body is not multipart).
QList<QPair<QString, QByteArray>> fileParts(const HttpRequest& request)
{
    // Takes the boundary with or without quotes and stops at a quote or semicolon, so
    // boundary="X1"; charset=utf-8 gives X1.
    const QRegularExpression boundaryPattern(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    const QRegularExpressionMatch boundary = boundaryPattern.match(QString::fromLatin1(request.header("content-type")));
    QList<QPair<QString, QByteArray>> parts;
    if (!boundary.hasMatch())
        return parts;
    const QByteArray delimiter = "--" + boundary.captured(1).toLatin1();
    // Matches a part whose "filename" follows directly after its "name", so ordinary form fields,
    // which carry no file name, are left out of the result.
    const QRegularExpression disposition(QStringLiteral("name=\"([^\"]*)\"; filename=\""));
    // Each part is the stretch between two neighbouring delimiters, and anything before the first
    // one is skipped. With boundary X1 the delimiter "--X1" has 4 bytes; if it stands at 0 and 60,
    // the part is the 56 bytes from 4 on.
    qsizetype at = request.body.indexOf(delimiter);
    while (at >= 0) {
        // The closing "--X1--" also contains the delimiter and so ends the last part. The search
        // after it finds nothing, which ends the loop.
        const qsizetype next = request.body.indexOf(delimiter, at + delimiter.size());
        if (next < 0)
            break;
        const QByteArray part = request.body.mid(at + delimiter.size(), next - at - delimiter.size());
        const qsizetype headerEnd = part.indexOf("\r\n\r\n");
        if (headerEnd >= 0) {
            const QRegularExpressionMatch match = disposition.match(QString::fromUtf8(part.left(headerEnd)));
            if (match.hasMatch()) {
                // The 4 bytes skipped are the blank line "\r\n\r\n" that ends the part's headers.
                QByteArray data = part.mid(headerEnd + 4);
                // The line break before the next delimiter belongs to the delimiter, not to the
                // file. Just one is removed, so a file that itself ends in "\r\n" keeps its own.
                if (data.endsWith("\r\n"))
                    data.chop(2);
                parts.append({match.captured(1), data});
            }
        }
        at = next;
    }
    return parts;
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
    // Each lambda holds its own copy of the sample name, as the list is gone after the
    // constructor. These paths do not consult m_operations, so serviceType() cannot change their
    // answers.
    for (const auto& [path, name] : samples)
        server.route(QByteArray("GET"), path, [name](const HttpRequest&) { return sample(name); });

    // The push token registration: a token of 32 bytes as hexadecimal text, and a mobile.
    server.route(QByteArray("GET"), QStringLiteral("/civra/service/msgsend/msgInfoOper/registerToken"),
                 [](const HttpRequest& request) {
                     const Call call{request};
                     static const QRegularExpression token(QStringLiteral("^[0-9a-f]{64}$"));
                     // 32 bytes make 64 hexadecimal digits, and they must be lower case: a token
                     // with "A" to "F" is refused, as is a request without a user.
                     if (!token.match(call.field(QStringLiteral("tokenNum"))).hasMatch() || call.user().isEmpty())
                         return HttpResponse::json(R"({"responseCode":1,"msgInfo":"失败","msgDetailInfo":"参数错误"})");
                     return sample(QStringLiteral("registertoken"));
                 });

    // Keeps every file part as "upload/photo/20150401/<field>.jpg" (a later upload of the same
    // field replaces it) and answers those paths; GET serves the kept files.
    server.route(QByteArray("POST"), QStringLiteral("/uploadFile.action"), [this](const HttpRequest& request) {
        const QList<QPair<QString, QByteArray>> files = fileParts(request);
        if (files.isEmpty())
            return HttpResponse::json(R"({"status":"1","desc":"没有收到图片"})");
        // The sample serves as a template: its first "relist" entry is copied for each file, while
        // the fields beside "relist" go out as they are.
        QJsonObject answer = QJsonDocument::fromJson(sample(QStringLiteral("upload")).body).object();
        const QJsonObject stored = answer.value(QStringLiteral("relist")).toArray().first().toObject();
        QJsonArray relist;
        for (const auto& [field, data] : files) {
            QJsonObject entry;
            // Every "a1" in every value is replaced by the field name, so for field "b2" a value
            // ending in "/a1.jpg" ends in "/b2.jpg". The sample must therefore hold "a1" just
            // where the field name belongs, and its values must be strings, since others become
            // empty.
            for (auto it = stored.begin(); it != stored.end(); ++it)
                entry.insert(it.key(), it.value().toString().replace(QStringLiteral("a1"), field));
            // The answered path has no leading slash but request.path has one, so it is added here
            // to let the GET route find the entry by an exact lookup.
            m_uploaded.insert(QLatin1Char('/') + entry.value(QStringLiteral("filePath")).toString(), data);
            relist.append(entry);
        }
        answer.insert(QStringLiteral("relist"), relist);
        return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    });
    // The wildcard lets any path below "/upload/photo/" in, and the map decides which exist. The
    // content type is image/jpeg whatever bytes were uploaded.
    server.route(QByteArray("GET"), QStringLiteral("/upload/photo/*"), [this](const HttpRequest& request) {
        const auto file = m_uploaded.constFind(request.path);
        if (file == m_uploaded.constEnd())
            return HttpResponse::text("no such file", 404);
        HttpResponse response;
        response.body = file.value();
        response.headers.append(qMakePair(QByteArray("content-type"), QByteArray("image/jpeg")));
        return response;
    });
}

ServiceTypeApiStandIn* ServiceTypeApiStandIn::install(HttpServer& server)
{
    return new ServiceTypeApiStandIn(server);
}

// A second call with the same code replaces the first handler. The code must be four digits, since
// answer() refuses others before it looks here.
void ServiceTypeApiStandIn::serviceType(const QString& code, Handler handler)
{
    m_operations.insert(code, std::move(handler));
}

HttpResponse ServiceTypeApiStandIn::answer(const HttpRequest& request) const
{
    // The first "serviceType" of the query names the operation.
    const QString code = request.query.queryItemValue(QStringLiteral("serviceType"));
    // The check comes before any use of the code because it may become a file name: "1234" without
    // a handler is answered from "platform/servicetype/1234.json".
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    if (!fourDigits.match(code).hasMatch())
        return HttpResponse::json(R"({"status":"1","desc":"未知的服务类型"})");
    // value() returns an empty handler for a code that was not registered, which tests false and
    // leads to the sample.
    const Handler handler = m_operations.value(code);
    return handler ? handler(Call{request}) : sample(code);
}

// Missing data becomes an ordinary "status" 1 answer, so a client asking for something without a
// sample still gets JSON it can parse. An empty sample file is treated the same way.
HttpResponse ServiceTypeApiStandIn::sample(const QString& name)
{
    const QByteArray data =
        StandInApis::sampleData(QStringLiteral("platform/servicetype/") + name + QStringLiteral(".json"));
    if (data.isEmpty())
        return HttpResponse::json(R"({"status":"1","desc":"stand-in has no sample for this request"})");
    return HttpResponse::json(data);
}

} // namespace standin
