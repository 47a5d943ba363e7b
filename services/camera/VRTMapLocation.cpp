/*
 * Builds the pin's title from its place fields; zip is not used.
 */
#include "services/camera/VRTMapLocation.h"

QString VRTMapLocation::title() const
{
    // Starts empty, not null.
    QString title = QStringLiteral("");
    for (const QString* part : {&state, &city, &streetAddress, &name}) {
        if (!part->isNull())
            title += *part;
    }
    return title;
}
