/*
 * Names the user id for the wire, checks that both coordinates are filled in, and supplies the
 * user id as the business text of the interface signature.
 */
#include "services/platformserver/ZRUserCollectionInterfaceParams.h"

platform::KeyMap ZRUserCollectionInterfaceParams::jsonKeyMap() const
{
    return {
        {QStringLiteral("userID"), QStringLiteral("user_id")},
    };
}

bool ZRUserCollectionInterfaceParams::validateCoordinates(const QString& longitude, const QString& latitude,
                                                          platform::Error* error)
{
    // Only emptiness is tested: a single space or "abc" passes, while longitude "120.1" with an
    // empty latitude fails.
    if (!longitude.isEmpty() && !latitude.isEmpty())
        return true;
    // error may be null; the caller then learns of the failure from the return value alone.
    if (error)
        *error = errorWithDescription(MissingCoordinatesDescription);
    return false;
}

bool ZRUserCollectionInterfaceParams::validate(platform::Error* error) const
{
    return validateCoordinates(longitude, latitude, error);
}

QString ZRUserCollectionInterfaceParams::businessStringForInterfaceSign() const
{
    return userID;
}
