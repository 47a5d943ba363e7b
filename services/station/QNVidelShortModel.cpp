/*
 * Makes a short-video record by delegating to the copy or move constructor with the mapper's
 * result.
 */
#include "services/station/QNVidelShortModel.h"

#include "platform/RecordMapper.h"
#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNVidelShortModel)

QNVidelShortModel::QNVidelShortModel(const QJsonObject& dataDic)
    : QNVidelShortModel(platform::RecordMapper::fromJson<QNVidelShortModel>(dataDic))
{
}
