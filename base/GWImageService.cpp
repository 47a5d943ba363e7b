/*
 * Finds pictures by name in the main bundle and turns server paths into absolute addresses and
 * back. The picture lookups end in one cached loader. The two address builders differ only in the
 * configured port they pass to a shared joining routine.
 */
#include "base/GWImageService.h"

#include "base/ZRAppConfig.h"
#include "platform/Bundle.h"

#include <QCache>
#include <QMutex>
#include <QStringBuilder>
#include <QUrl>

QImage GWImageService::imageNamed(const QString& name)
{
    return imageNamedInBundle(name, {});
}

QImage GWImageService::imageNamedInBundle(const QString& name, const QString& bundleName)
{
    if (bundleName.isEmpty())
        return PNGOrJEPGImageNamed(name);
    const QString folder = bundleName.endsWith(QLatin1String(".bundle")) ? bundleName + QLatin1Char('/')
                                                                         : bundleName + QStringLiteral(".bundle/");
    return PNGOrJEPGImageNamed(folder + name);
}

QImage GWImageService::PNGOrJEPGImageNamed(const QString& name)
{
    if (name.isEmpty())
        return {};
    static QMutex mutex;
    static QCache<QString, QImage> cache(64);
    // The lock is held while loading too, so two threads asking at once for the same picture do
    // not both load it.
    QMutexLocker lock(&mutex);
    if (const QImage* cached = cache.object(name))
        return *cached;
    QImage image = platform::Bundle::mainBundle().imageNamed(name);
    if (image.isNull())
        image = platform::Bundle::mainBundle().imageNamed(name + QStringLiteral(".jpg"));
    // A miss is not stored, so an unknown name is searched for again at the next call. The cache
    // owns the copy made here.
    if (!image.isNull())
        cache.insert(name, new QImage(image));
    return image;
}

QString GWImageService::absoluteURLString(const QString& path, int port)
{
    if (path.isEmpty() || path.startsWith(QLatin1String("http")))
        return path;
    // Joined as a path component: one slash between, doubled slashes collapse, no trailing one.
    const QLatin1StringView scheme("http://");
    QString url = scheme % ZRAppConfig::shareInstance().serverURL() % u':' % QString::number(port) % u'/' % path;
    QChar* text = url.data();
    qsizetype size = scheme.size();
    // Reads at i and writes at size, which never runs ahead of i, and starts after the scheme so
    // that its own two slashes stay. With server "host", port 80 and path "/a//b/", the text
    // "host:80//a//b/" becomes "host:80/a/b/", and the loop below drops the last slash.
    for (qsizetype i = size; i < url.size(); ++i) {
        if (text[i] != u'/' || size == scheme.size() || text[size - 1] != u'/')
            text[size++] = text[i];
    }
    while (size > scheme.size() + 1 && text[size - 1] == u'/')
        --size;
    url.truncate(size);
    return url;
}

QString GWImageService::absoluteURLStringWithPath(const QString& path)
{
    return absoluteURLString(path, ZRAppConfig::shareInstance().serverPort());
}

QString GWImageService::realTimeAbsoluteURLStringWithPath(const QString& path)
{
    return absoluteURLString(path, ZRAppConfig::shareInstance().realTimeServerPort());
}

QString GWImageService::pathFromAbsoluteURLString(const QString& urlString)
{
    const QUrl url(urlString);
    // Escapes are decoded and a query is left out: "/a%20b.png?v=1" gives "/a b.png".
    const QString path = url.path(QUrl::FullyDecoded);
    return path.isEmpty() ? urlString : path;
}
