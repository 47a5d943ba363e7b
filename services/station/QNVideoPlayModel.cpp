/*
 * Reads an episode's texts from JSON through the record mapper, and registers the type.
 */
#include "services/station/QNVideoPlayModel.h"

#include "platform/RecordMapper.h"
#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNVideoPlayModel)

QNVideoPlayModel::QNVideoPlayModel(const QJsonObject& dataDic)
    : QNVideoPlayModel(platform::RecordMapper::fromJson<QNVideoPlayModel>(dataDic))
{
}
