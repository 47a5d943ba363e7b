/*
 * Saves pictures by handing each to a serial queue and bringing the result back to the main
 * thread. saveImage() settles the folder, then writeImage() does the file work from its arguments
 * alone, touching no member. Its path or error is copied into the completion's main-thread call.
 */
#include "platform/PhotoLibrary.h"

#include "platform/CallbackContext.h"
#include "platform/Dispatch.h"
#include "platform/Logging.h"
#include "platform/SerialQueue.h"
#include "platform/UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

PhotoLibrary::PhotoLibrary()
    : m_queue(new SerialQueue(QStringLiteral("photo-library"), SerialQueue::AtExit::Finish))
{
}

PhotoLibrary::~PhotoLibrary()
{
    delete m_queue;
}

PhotoLibrary& PhotoLibrary::shared()
{
    // Never deleted, so no destructor runs for it during static teardown.
    static PhotoLibrary* library = new PhotoLibrary;
    return *library;
}

QString PhotoLibrary::albumPath()
{
    QString album = UserDefaults::standardUserDefaults().stringForKey(AlbumDefaultsKey).trimmed();
    // One folder name, never a path.
    album.replace(QLatin1Char('/'), QLatin1Char('_'));
    // These names would otherwise mean the pictures folder itself or its parent. A name such as
    // "a/b" has already become "a_b".
    if (album.isEmpty() || album == QLatin1String(".") || album == QLatin1String(".."))
        album = QStringLiteral("CityMedia");
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QLatin1Char('/') + album;
}

void PhotoLibrary::saveImage(const QImage& image, Completion completion, const QObject* context)
{
    const CallbackContext guard(context);
    // Read at the time of the call, so a later change of the default does not move pictures
    // already queued.
    const QString folder = albumPath();
    m_queue->async([image, folder, completion = std::move(completion), guard] {
        Error error;
        const QString path = writeImage(image, folder, &error);
        dispatchMain([completion, path, error, guard] {
            // The context is checked only here, just before the completion; a picture whose
            // context has gone is still written.
            if (completion && !guard.isGone())
                completion(path, error);
        });
    });
}

QString PhotoLibrary::writeImage(const QImage& image, const QString& folder, Error* error)
{
    if (image.isNull()) {
        *error = {ErrorDomain, NoImage, QStringLiteral("There is no picture to save.")};
        return {};
    }
    if (!QDir().mkpath(folder)) {
        *error = {ErrorDomain, CannotWrite, QStringLiteral("The album folder cannot be made.")};
        return {};
    }
    // The name is taken by making the file (never over another one), then the picture replaces
    // that empty file in one step.
    const QString stem =
        QStringLiteral("IMG_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString path;
    // Saves within the same second get the stem alone, then the stem with _1, _2 and so on up to
    // _999.
    for (int n = 0; n < 1000 && path.isEmpty(); ++n) {
        const QString candidate =
            folder + QLatin1Char('/') + stem + (n ? QStringLiteral("_%1").arg(n) : QString()) + QStringLiteral(".jpg");
        QFile reserve(candidate);
        // NewOnly fails if the file exists, so checking and taking the name are one step. A
        // failure with no such file means the folder refuses new files, and further numbers would
        // not help.
        if (reserve.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            path = candidate;
        else if (!reserve.exists())
            break;
    }
    QSaveFile file(path);
    // The tests run in order and stop at the first failure. The reserved empty file is then
    // removed, so no blank picture stays in the album.
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly) || !image.save(&file, "JPEG", 92) || !file.commit()) {
        if (!path.isEmpty())
            QFile::remove(path);
        qCWarning(lcPlatform) << "photo library: a picture could not be written in" << folder;
        *error = {ErrorDomain, CannotWrite, QStringLiteral("The picture cannot be written in the album.")};
        return {};
    }
    return path;
}

} // namespace platform
