/*
 * Reads /proc/self/status afresh on each call and finds a line by its prefix.
 */
#include "bench/support/ResidentMemory.h"

#include <QFile>

namespace {

long statusKilobytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // With "VmRSS:", a line "VmRSS:   5120 kB" is cut to "5120 kB" and gives 5120.
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

long residentKilobytes()
{
    return statusKilobytes("VmRSS:");
}

long peakResidentKilobytes()
{
    return statusKilobytes("VmHWM:");
}
