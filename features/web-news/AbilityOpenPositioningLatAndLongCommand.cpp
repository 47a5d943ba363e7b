/*
 * Supplies the result step its base leaves empty, writing coordinates in fixed-point text, so a
 * longitude of 120.5 goes out as "120.500000".
 */
#include "features/web-news/AbilityOpenPositioningLatAndLongCommand.h"

void AbilityOpenPositioningLatAndLongCommand::positiongResultOutPut(const QGeoPositionInfo& location)
{
    const QGeoCoordinate coordinate = location.coordinate();
    executeJavascriptInWebViewIsSuccess(
        true,
        resultPairs({{QStringLiteral("lng"), QString::number(coordinate.longitude(), 'f', 6)},
                     {QStringLiteral("lat"), QString::number(coordinate.latitude(), 'f', 6)}}));
}
