#include "tests/support/OpenedURLRecorder.h"

#include <QDesktopServices>

namespace testsupport {

OpenedURLRecorder::OpenedURLRecorder(const QStringList& schemes)
    : m_schemes(schemes)
{
    for (const QString& scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

OpenedURLRecorder::~OpenedURLRecorder()
{
    for (const QString& scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void OpenedURLRecorder::open(const QUrl& url)
{
    urls.append(url);
}

} // namespace testsupport
