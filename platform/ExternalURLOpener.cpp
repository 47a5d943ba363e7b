/*
 * Decides whether a desktop application declares a handler for an address's scheme, and opens the
 * address only then. canOpenURL builds the handler type and asks fileDeclares about the
 * mimeapps.list files first, then about the desktop entries, stopping at the first match; both
 * openURL forms go through it, the second adding a tip on failure. The files are read anew on each
 * call, with no state kept between calls.
 */
#include "platform/ExternalURLOpener.h"

#include "platform/ProgressHUD.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

namespace platform {

namespace externalurlopener {

// Whether the file declares a handler of the type: a desktop entry by its "MimeType=a;b;c" line,
// mimeapps.list by a line "<type>=<entry>" outside its removed associations.
bool fileDeclares(const QString& path, const QString& mimeType, bool desktopEntry)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    bool removed = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any other section header ends the removed section, so associations after it count
            // again.
            removed = line == QLatin1String("[Removed Associations]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines without an equals sign and lines with nothing before it.
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (desktopEntry) {
            // MimeType=text/html;x-scheme-handler/mailto; declares mailto: the value is split at
            // semicolons and the empty last part is dropped.
            if (key == QLatin1String("MimeType")
                && value.split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(mimeType, Qt::CaseInsensitive))
                return true;
        } else if (!removed && key.compare(mimeType, Qt::CaseInsensitive) == 0 && !value.isEmpty()) {
            return true;
        }
    }
    return false;
}

} // namespace externalurlopener

bool ExternalURLOpener::canOpenURL(const QUrl& url)
{
    using namespace externalurlopener;
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    const QString mimeType = QStringLiteral("x-scheme-handler/") + url.scheme().toLower();
    QStringList lists;
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << QDir(dir).filePath(QStringLiteral("mimeapps.list"));
    const QStringList applicationDirs = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString& dir : applicationDirs)
        lists << QDir(dir).filePath(QStringLiteral("mimeapps.list"));
    // A hit in these lists spares the recursive walk through the desktop entries below.
    for (const QString& list : lists) {
        if (fileDeclares(list, mimeType, false))
            return true;
    }
    for (const QString& dir : applicationDirs) {
        QDirIterator entries(dir, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            if (fileDeclares(entries.next(), mimeType, true))
                return true;
        }
    }
    return false;
}

bool ExternalURLOpener::openURL(const QUrl& url)
{
    return canOpenURL(url) && QDesktopServices::openUrl(url);
}

bool ExternalURLOpener::openURL(const QUrl& url, const QString& unavailableTip)
{
    // False also when an application is declared but the desktop service fails to open the
    // address, so the tip covers both cases.
    if (openURL(url))
        return true;
    ProgressHUD::showTip(unavailableTip);
    return false;
}

} // namespace platform
