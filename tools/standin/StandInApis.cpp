#include "tools/standin/StandInApis.h"

#include <QFile>

namespace standin {

namespace {

QString& dataDir()
{
    static QString dir = QStringLiteral(CITYMEDIA_STANDIN_DATA);
    return dir;
}

void installHealth(HttpServer& server, const QByteArray& name)
{
    server.route(QByteArray("GET"), QStringLiteral("/standin/health"), [name](const HttpRequest&) {
        return HttpResponse::json("{\"server\":\"" + name + "\",\"ok\":true}");
    });
}

} // namespace

void StandInApis::installPlatform(HttpServer& server)
{
    installHealth(server, "platform");
}

void StandInApis::installStation(HttpServer& server)
{
    installHealth(server, "station");
}

void StandInApis::installCamera(HttpServer& server)
{
    installHealth(server, "camera");
}

void StandInApis::installFeedback(HttpServer& server)
{
    installHealth(server, "feedback");
}

QByteArray StandInApis::sampleData(const QString& relativePath)
{
    if (relativePath.contains(QLatin1String("..")))
        return {};
    QFile file(dataDir() + QLatin1Char('/') + relativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void StandInApis::setDataDirectory(const QString& path)
{
    dataDir() = path;
}

QString StandInApis::dataDirectory()
{
    return dataDir();
}

} // namespace standin
