/*
 * Renames an unreadable file to the first free name beside it and logs the outcome. A taken name
 * leads on to the next, up to the limit, but a failed rename ends the search and returns an empty
 * text.
 */
#include "platform/UnreadableFile.h"

#include "platform/Logging.h"

#include <QFile>

namespace platform {

namespace {

constexpr int kMostSetAsideNames = 100;

} // namespace

QString UnreadableFile::setAside(const QString& path, const QString& problem)
{
    const QString base = path + QStringLiteral(".unreadable");
    for (int n = 1; n <= kMostSetAsideNames; ++n) {
        const QString target = n == 1 ? base : base + QStringLiteral("-%1").arg(n);
        if (QFile::exists(target))
            continue;
        if (QFile::rename(path, target)) {
            qCWarning(lcPlatform).noquote()
                << QStringLiteral("%1 cannot be read (%2); set aside as %3").arg(path, problem, target);
            return target;
        }
        break;
    }
    qCWarning(lcPlatform).noquote() << QStringLiteral("%1 cannot be read (%2) nor set aside").arg(path, problem);
    return {};
}

} // namespace platform
