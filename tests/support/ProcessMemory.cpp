/*
 * Reads the process's memory figures from Linux's /proc/self/status and resets the kernel's peak
 * through clear_refs.
 */
#include "ProcessMemory.h"

#include <QFile>

namespace testsupport {

namespace {

qint64 statusBytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The colon keeps a field from matching a longer name. The file counts in kB: "VmRSS: 1234
        // kB" gives 1234 * 1024 = 1263616.
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

} // namespace

qint64 residentBytes()
{
    return statusBytes("VmRSS");
}

qint64 peakResidentBytes()
{
    return statusBytes("VmHWM");
}

void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // If the file cannot be opened, the old peak stays.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace testsupport
