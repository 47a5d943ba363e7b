/*
 * Takes over the opening of addresses in chosen schemes: Qt hands them to open, which appends them
 * to urls. The constructor also writes a desktop entry for these schemes, and the destructor
 * undoes both.
 */
#include "tests/support/OpenedURLRecorder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace testsupport {

OpenedURLRecorder::OpenedURLRecorder(const QStringList& schemes)
    : m_schemes(schemes)
{
    QStringList types;
    for (const QString& scheme : m_schemes) {
        // Qt finds the slot by this name at run time, so renaming open means changing the string
        // too.
        QDesktopServices::setUrlHandler(scheme, this, "open");
        types << QStringLiteral("x-scheme-handler/") + scheme;
    }
    const QDir applications(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
    applications.mkpath(QStringLiteral("."));
    // The object's own address in the name keeps the entries of recorders in one process apart.
    m_entry = applications.filePath(QStringLiteral("opened-url-recorder-%1.desktop").arg(quintptr(this), 0, 16));
    QFile entry(m_entry);
    // The entry's command is true, which does nothing if launched. Two schemes a and b give
    // MimeType=x-scheme-handler/a;x-scheme-handler/b; in the file.
    if (entry.open(QIODevice::WriteOnly | QIODevice::Truncate))
        entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=recorder\nExec=true %u\nMimeType=%1;\n")
                        .arg(types.join(QLatin1Char(';')))
                        .toUtf8());
}

OpenedURLRecorder::~OpenedURLRecorder()
{
    for (const QString& scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    QFile::remove(m_entry);
}

void OpenedURLRecorder::open(const QUrl& url)
{
    urls.append(url);
}

} // namespace testsupport
