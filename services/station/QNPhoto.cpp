/*
 * Registers the photo record and derives its medium-size address on demand.
 */
#include "services/station/QNPhoto.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNPhoto)

QString QNPhoto::bmiddle_pic() const
{
    // Works on a copy, since replace edits in place.
    return QString(thumbnail_pic).replace(QStringLiteral("thumbnail"), QStringLiteral("bmiddle"));
}
