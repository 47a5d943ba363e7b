/*
 * Opens a shared library and tells its caller whether it can be used, logging the reason when it
 * can't.
 */
#include "RuntimeLibrary.h"

#include "Logging.h"

namespace platform {

// m_file is declared before m_loaded, so load() runs on a constructed QLibrary.
RuntimeLibrary::RuntimeLibrary(const QString& name, int version)
    : m_file(name, version)
    , m_loaded(m_file.load())
{
}

bool RuntimeLibrary::isComplete(const char* topic) const
{
    if (!m_loaded)
        qCWarning(lcPlatform, "%s: library not loaded: %s", topic, qPrintable(m_file.errorString()));
    else if (!m_missing.isEmpty())
        qCWarning(lcPlatform, "%s: %s lacks %s", topic, qPrintable(m_file.fileName()),
                  qPrintable(m_missing.join(u", ")));
    return m_loaded && m_missing.isEmpty();
}

} // namespace platform
