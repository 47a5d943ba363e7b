#pragma once

#include <QByteArray>
#include <QTemporaryDir>

namespace testsupport {

// While it lives, the desktop declares no handler of any address scheme: the system folders of
// desktop entries and of mimeapps.list are an empty folder (the user's own stay as the test
// leaves them).
class DesktopWithoutHandlers {
public:
    DesktopWithoutHandlers();
    ~DesktopWithoutHandlers();
    DesktopWithoutHandlers(const DesktopWithoutHandlers&) = delete;
    DesktopWithoutHandlers& operator=(const DesktopWithoutHandlers&) = delete;

private:
    QTemporaryDir m_empty;
    QByteArray m_dataDirs;
    QByteArray m_configDirs;
};

} // namespace testsupport
