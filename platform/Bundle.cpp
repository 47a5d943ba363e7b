/*
 * Finds files in the resources folder and reads images and bundle information from them. Image
 * lookup, the information dictionary and the icon all go through pathForResource(), which asks
 * resourcePath() for the folder on each call. Nothing found is cached, so a path or version set
 * later counts from the next call on, and a failed lookup comes back as an empty value.
 */
#include "platform/Bundle.h"

#include "platform/PropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace platform {

Bundle& Bundle::mainBundle()
{
    static Bundle bundle;
    return bundle;
}

QString Bundle::resourcePath() const
{
    if (!m_resourcePath.isEmpty())
        return m_resourcePath;
    const QString fromEnv = qEnvironmentVariable("CITYMEDIA_RESOURCES");
    if (!fromEnv.isEmpty())
        return fromEnv;
    // applicationDirPath() needs the application object, so the folders near the executable are
    // tried only while one exists.
    if (QCoreApplication::instance()) {
        const QDir dir(QCoreApplication::applicationDirPath());
        for (const QString& candidate : {QStringLiteral("resources"), QStringLiteral("../resources"),
                                         QStringLiteral("../share/citymedia/resources")}) {
            // AppConfig.plist marks the right folder; a candidate without it is passed over.
            if (QFileInfo(dir.filePath(candidate) + QStringLiteral("/AppConfig.plist")).exists())
                return QDir::cleanPath(dir.filePath(candidate));
        }
    }
    return QStringLiteral(CITYMEDIA_SOURCE_RESOURCES);
}

void Bundle::setResourcePath(const QString& path)
{
    m_resourcePath = path;
}

QString Bundle::pathForResource(const QString& name) const
{
    if (name.isEmpty())
        return {};
    const QString path = QDir(resourcePath()).filePath(name);
    return QFileInfo(path).isFile() ? path : QString();
}

QString Bundle::imagePath(const QString& name) const
{
    // Refusing ".." keeps a name from climbing out of images/; it also turns down a harmless name
    // such as "a..b".
    if (name.isEmpty() || name.contains(QLatin1String("..")))
        return {};
    const QString base = QStringLiteral("images/") + name;
    // The empty suffix comes first, so "logo.png" is found as given, while "logo" goes on to
    // "logo.png", then "logo.svg".
    for (const QString& suffix : {QString(), QStringLiteral(".png"), QStringLiteral(".svg"), QStringLiteral(".jpg")}) {
        const QString path = pathForResource(base + suffix);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QImage Bundle::imageNamed(const QString& name) const
{
    const QString path = imagePath(name);
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    return reader.read();
}

QVariantMap Bundle::infoDictionary() const
{
    const QString path = pathForResource(QStringLiteral("Info.plist"));
    if (path.isEmpty())
        return {};
    return PropertyList::readFile(path).value_or(QVariant()).toMap();
}

QStringList Bundle::primaryIconFiles() const
{
    // A missing level yields an empty map, so the chain ends in an empty list instead of failing.
    return infoDictionary()
        .value(QStringLiteral("CFBundleIcons"))
        .toMap()
        .value(QStringLiteral("CFBundlePrimaryIcon"))
        .toMap()
        .value(QStringLiteral("CFBundleIconFiles"))
        .toStringList();
}

QImage Bundle::primaryIcon() const
{
    const QStringList files = primaryIconFiles();
    return files.isEmpty() ? QImage() : imageNamed(files.first());
}

QString Bundle::shortVersionString() const
{
    if (!m_shortVersion.isEmpty())
        return m_shortVersion;
    const QString fromInfo = infoDictionary().value(QStringLiteral("CFBundleShortVersionString")).toString();
    return fromInfo.isEmpty() ? QCoreApplication::applicationVersion() : fromInfo;
}

void Bundle::setShortVersionString(const QString& version)
{
    m_shortVersion = version;
}

} // namespace platform
