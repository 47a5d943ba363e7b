/*
 * Builds the folder paths from Qt's standard locations, passing all but the runtime folder through
 * ensure() so that they are created on the way out.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

QString Paths::ensure(const QString& path)
{
    // Makes missing parents too, and succeeds when the folder already exists, so every call can
    // repeat it.
    QDir().mkpath(path);
    return path;
}

QString Paths::dataDirectory()
{
    return ensure(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString Paths::documentsDirectory()
{
    return ensure(dataDirectory() + QStringLiteral("/Documents"));
}

QString Paths::cachesDirectory()
{
    return ensure(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

QString Paths::temporaryDirectory()
{
    return ensure(dataDirectory() + QStringLiteral("/tmp"));
}

QString Paths::runtimeDirectory()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace platform
