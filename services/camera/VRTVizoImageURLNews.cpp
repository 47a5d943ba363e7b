/*
 * Registers the news picture record and gives the JSON keys of the properties that are named
 * differently there.
 */
#include "services/camera/VRTVizoImageURLNews.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTVizoImageURLNews)

platform::KeyMap VRTVizoImageURLNews::JSONKeyPathsByPropertyKey()
{
    // The left texts must match the Q_PROPERTY names exactly, case included: vizoID is the
    // property, vizoId the key.
    return {
        {QStringLiteral("vizoImageID"), QStringLiteral("vizoimgId")},
        {QStringLiteral("pushID"), QStringLiteral("puid")},
        {QStringLiteral("cityID"), QStringLiteral("cityId")},
        {QStringLiteral("imageURL"), QStringLiteral("imgUrl")},
        {QStringLiteral("thumbnailsURL"), QStringLiteral("thumUrl")},
        {QStringLiteral("clickNumber"), QStringLiteral("clickNum")},
        {QStringLiteral("vizoID"), QStringLiteral("vizoId")},
        {QStringLiteral("pushName"), QStringLiteral("puName")},
        {QStringLiteral("panvizor"), QStringLiteral("vizo")},
    };
}
