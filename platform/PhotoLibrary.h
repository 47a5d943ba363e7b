#pragma once

#include "platform/Error.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

namespace platform {

class SerialQueue;

// The phone's photo album: a folder under the user's pictures folder, named by the user default
// "PhotoLibraryAlbum" ("CityMedia" unless set). Pictures are written as JPEG files on a worker
// of their own, each under a new name (never over another picture) and atomically (a picture is
// there whole or not at all). The completion runs on the main thread with the file's path, or
// with an error when the picture could not be written; with a context, not once it is gone.
class PhotoLibrary {
public:
    using Completion = std::function<void(const QString& path, const Error& error)>;

    static inline const QString AlbumDefaultsKey = QStringLiteral("PhotoLibraryAlbum");
    static inline const QString ErrorDomain = QStringLiteral("PhotoLibraryErrorDomain");
    enum ErrorCode { NoImage = 1, CannotWrite = 2 };

    static PhotoLibrary& shared();

    // The album's folder (made when the first picture is saved).
    static QString albumPath();

    void saveImage(const QImage& image, Completion completion, const QObject* context = nullptr);

private:
    PhotoLibrary();
    ~PhotoLibrary();
    static QString writeImage(const QImage& image, const QString& folder, Error* error);

    SerialQueue* m_queue;
};

} // namespace platform
