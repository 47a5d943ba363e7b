/*
 * Supplies the one JSON key that differs from its property name.
 */
#include "services/platformserver/ZRPhotoPublishInterfaceParams.h"

platform::KeyMap ZRPhotoPublishInterfaceParams::jsonKeyMap() const
{
    return {{QStringLiteral("photoText"), QStringLiteral("description")}};
}
