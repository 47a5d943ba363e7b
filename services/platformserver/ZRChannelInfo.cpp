/*
 * Registers the channel record and gives the rules by which it is archived, read from JSON and
 * compared.
 */
#include "services/platformserver/ZRChannelInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRChannelInfo)

platform::KeyMap ZRChannelInfo::archiveKeysByPropertyKey()
{
    return {{QStringLiteral("channelInfoDescription"), QStringLiteral("description")},
            {QStringLiteral("id"), QStringLiteral("ID")},
            {QStringLiteral("channlInfoList"), QStringLiteral("channelInfo")}};
}

bool ZRChannelInfo::setJSONValue(ZRChannelInfo& channel, const QString& key, const QJsonValue& value)
{
    // False leaves the key to the caller; only "description" is handled here.
    if (key != QLatin1String("description"))
        return false;
    // Text is taken as it is and a number becomes its text, so 12 reads "12"; null, booleans,
    // arrays and objects give a null string.
    channel.channelInfoDescription = value.isString() ? value.toString()
        : value.isDouble()                            ? value.toVariant().toString()
                                                      : QString();
    return true;
}

bool ZRChannelInfo::operator==(const ZRChannelInfo& other) const
{
    return channelInfoDescription == other.channelInfoDescription && id == other.id && parent_id == other.parent_id
        && name == other.name && type == other.type && logo == other.logo && chnl_order == other.chnl_order
        && channlInfoList == other.channlInfoList;
}
