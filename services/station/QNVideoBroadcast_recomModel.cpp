/*
 * Reads a live channel tile from its JSON object by way of the record mapper, and registers the
 * type.
 */
#include "services/station/QNVideoBroadcast_recomModel.h"

#include "platform/RecordMapper.h"
#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNVideoBroadcast_recomModel)

QNVideoBroadcast_recomModel::QNVideoBroadcast_recomModel(const QJsonObject& dataDic)
    : QNVideoBroadcast_recomModel(platform::RecordMapper::fromJson<QNVideoBroadcast_recomModel>(dataDic))
{
}
