/*
 * Points the two XDG search path variables at an empty temporary folder while the object lives,
 * then puts the saved values back.
 */
#include "tests/support/DesktopWithoutHandlers.h"

namespace testsupport {

namespace {

void restore(const char* name, const QByteArray& value)
{
    // A null value means the variable was not set, which differs from being set but empty.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace

DesktopWithoutHandlers::DesktopWithoutHandlers()
    : m_dataDirs(qgetenv("XDG_DATA_DIRS"))
    , m_configDirs(qgetenv("XDG_CONFIG_DIRS"))
{
    qputenv("XDG_DATA_DIRS", m_empty.path().toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", m_empty.path().toLocal8Bit());
}

DesktopWithoutHandlers::~DesktopWithoutHandlers()
{
    restore("XDG_DATA_DIRS", m_dataDirs);
    restore("XDG_CONFIG_DIRS", m_configDirs);
}

} // namespace testsupport
