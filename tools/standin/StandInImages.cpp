/*
 * Serves pictures by name, from a sample file if there is one and otherwise drawn from the name's
 * digest. Both routes reduce the request path to a name and pass it to answer(), which gets the
 * bytes from picture(), tags them and decides between a full answer and a 304. Drawn pictures are
 * kept in a process-wide cache under a mutex, while files are read again for each request.
 */
#include "tools/standin/StandInImages.h"

#include "tools/standin/StandInApis.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QRegularExpression>

namespace standin {

namespace {

const QString RoutePrefix = QStringLiteral("/standin/images/");
const QString UploadPrefix = QStringLiteral("/upload/");

// Accepts 1 to 128 characters and no leading dot. The pattern has no slash, so a name cannot reach
// a subfolder, and ".." is refused separately because the pattern alone would let "a..b" through.
bool acceptableName(const QString& name)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,127}$"));
    return allowed.match(name).hasMatch() && !name.contains(QLatin1String(".."));
}

// A picture that only depends on the name: a gradient in two colours taken from its digest,
// with a few bands and a disc, 320 points wide and 160 to 480 high.
QByteArray drawnPicture(const QString& name)
{
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1);
    // The cast to quint8 keeps bytes above 127 from turning negative where char is signed.
    auto byte = [&digest](int i) { return int(quint8(digest.at(i))); };
    const int width = 320;
    // One of five heights: a first byte of 7 gives 7 % 5 = 2, so 160 + 2 * 80 = 320.
    const int height = 160 + (byte(0) % 5) * 80;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    // Scales a byte to a hue of 0 to 359, the range fromHsv() takes: 255 * 359 / 255 = 359.
    gradient.setColorAt(0, QColor::fromHsv(byte(1) * 359 / 255, 120 + byte(2) % 100, 200));
    gradient.setColorAt(1, QColor::fromHsv(byte(3) * 359 / 255, 120 + byte(4) % 100, 120));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(QColor(255, 255, 255, 40 + byte(5 + i) % 60));
        // The band's top is a fraction of the height: byte 128 at height 320 gives 160. Its
        // thickness is 6 to 25.
        painter.drawRect(0, (byte(8 + i) * height) / 256, width, 6 + byte(11 + i) % 20);
    }
    painter.setBrush(QColor::fromHsv(byte(14) * 359 / 255, 200, 240, 180));
    const int r = 20 + byte(15) % 40;
    painter.drawEllipse(QPoint(byte(16) * width / 256, byte(17) * height / 256), r, r);
    // Painting has to end before the image is saved.
    painter.end();

    const bool jpeg = name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, jpeg ? "JPEG" : "PNG", jpeg ? 85 : -1);
    return bytes;
}

// The leading bytes decide before the name does, so a file with a misleading extension still gets
// its real type. SVG is text without such a signature and is told by its extension.
QByteArray contentTypeOf(const QString& name, const QByteArray& data)
{
    if (data.startsWith("\xFF\xD8"))
        return "image/jpeg";
    if (data.startsWith("\x89PNG"))
        return "image/png";
    if (data.startsWith("GIF8"))
        return "image/gif";
    if (name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return "image/svg+xml";
    return "application/octet-stream";
}

} // namespace

void StandInImages::install(HttpServer& server)
{
    server.route(QByteArray("GET"), RoutePrefix + QLatin1Char('*'), [](const HttpRequest& request) {
        return answer(request.path.mid(RoutePrefix.size()), request.header("if-none-match"));
    });
    // Relative addresses of the samples ("upload/<folder>/<file>", the app items' icons, the
    // adverts, photo topics, splash pictures): the picture named "<folder>-<file>".
    server.route(QByteArray("GET"), UploadPrefix + QLatin1Char('*'), [](const HttpRequest& request) {
        // "/upload/a/b.jpg" becomes "a-b.jpg"; without the replacement acceptableName() would
        // refuse the slash.
        QString name = request.path.mid(UploadPrefix.size());
        return answer(name.replace(QLatin1Char('/'), QLatin1Char('-')), request.header("if-none-match"));
    });
}

QByteArray StandInImages::picture(const QString& name)
{
    if (!acceptableName(name))
        return {};
    const QByteArray file = StandInApis::sampleData(QStringLiteral("images/") + name);
    if (!file.isEmpty())
        return file;
    static QMutex mutex;
    static QHash<QString, QByteArray> drawn;
    // Held while drawing too, so simultaneous requests for one name draw it once. The result is
    // copied out before the lock is released.
    QMutexLocker lock(&mutex);
    auto it = drawn.find(name);
    if (it == drawn.end())
        it = drawn.insert(name, drawnPicture(name));
    return *it;
}

QByteArray StandInImages::entityTag(const QByteArray& data)
{
    return '"' + QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex().left(20) + '"';
}

HttpResponse StandInImages::answer(const QString& name, const QByteArray& ifNoneMatch)
{
    const QByteArray data = picture(name);
    if (data.isEmpty())
        return HttpResponse::text("no such picture", 404);
    const QByteArray tag = entityTag(data);
    HttpResponse response;
    // Added before the If-None-Match check, so a 304 carries the tag as well.
    response.headers.append({"ETag", tag});
    if (!ifNoneMatch.isEmpty() && ifNoneMatch.split(',').contains(tag)) {
        response.status = 304;
        response.contentType.clear();
        return response;
    }
    response.body = data;
    response.contentType = contentTypeOf(name, data);
    return response;
}

} // namespace standin
