/*
 * Turns one JSON entry into an on-demand programme record through the mapper, and registers that
 * record type.
 */
#include "services/station/QNVidelVod_recomModel.h"

#include "platform/RecordMapper.h"
#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNVidelVod_recomModel)

QNVidelVod_recomModel::QNVidelVod_recomModel(const QJsonObject& dataDic)
    : QNVidelVod_recomModel(platform::RecordMapper::fromJson<QNVidelVod_recomModel>(dataDic))
{
}
