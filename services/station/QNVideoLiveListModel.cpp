/*
 * Fills one channel row from its JSON object using the record mapper, and registers the type.
 */
#include "services/station/QNVideoLiveListModel.h"

#include "platform/RecordMapper.h"
#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNVideoLiveListModel)

QNVideoLiveListModel::QNVideoLiveListModel(const QJsonObject& dataDic)
    : QNVideoLiveListModel(platform::RecordMapper::fromJson<QNVideoLiveListModel>(dataDic))
{
}
