#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace platform {

// The application's resources folder: configuration, storyboards, images and sample data.
// Its path comes from setResourcePath(), the environment variable CITYMEDIA_RESOURCES, a
// "resources" folder beside or above the executable, or the source tree's, in that order.
class Bundle {
public:
    static Bundle& mainBundle();

    QString resourcePath() const;
    void setResourcePath(const QString& path);

    // Path of a resource file, or empty when it does not exist.
    QString pathForResource(const QString& name) const;

    // An image by name from "images/": the name as given, then with .png, .svg and .jpg.
    // A missing or unreadable image is a null image.
    QImage imageNamed(const QString& name) const;
    QString imagePath(const QString& name) const;

    // "Info.plist" of the resources folder (empty when missing or unreadable).
    QVariantMap infoDictionary() const;
    // The application's icon: the first name of CFBundleIcons / CFBundlePrimaryIcon /
    // CFBundleIconFiles in the information dictionary, as an image; null when there is none.
    QImage primaryIcon() const;
    // The names of CFBundleIcons / CFBundlePrimaryIcon / CFBundleIconFiles, in order.
    QStringList primaryIconFiles() const;

    // The short version ("2.3"): the override, else "CFBundleShortVersionString" of the info
    // dictionary, else the application version.
    QString shortVersionString() const;
    void setShortVersionString(const QString& version);

private:
    Bundle() = default;
    QString m_resourcePath;
    QString m_shortVersion;
};

} // namespace platform
