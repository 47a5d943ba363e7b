#pragma once

#include <QImage>
#include <QString>

// Pictures of the application by name, and absolute addresses for the server's image paths.
class GWImageService {
public:
    // The image, or a null image; the same as imageNamedInBundle(name, {}).
    static QImage imageNamed(const QString& name);
    // The image inside the resource bundle folder (".bundle" is added unless the name ends so).
    static QImage imageNamedInBundle(const QString& name, const QString& bundleName);
    // The named image, trying PNG first and then JPEG (name + ".jpg").
    static QImage PNGOrJEPGImageNamed(const QString& name);

    // "http://" + server:port + "/" + path; an empty path or one beginning with "http" as is.
    static QString absoluteURLStringWithPath(const QString& path);
    // The same on the real-time port.
    static QString realTimeAbsoluteURLStringWithPath(const QString& path);
    // The path part of an address; text without a path comes back unchanged.
    static QString pathFromAbsoluteURLString(const QString& urlString);

private:
    static QString absoluteURLString(const QString& path, int port);
};
