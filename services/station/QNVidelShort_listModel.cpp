/*
 * Has the record mapper read one list row from its JSON object, and registers the row's type.
 */
#include "services/station/QNVidelShort_listModel.h"

#include "platform/RecordMapper.h"
#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNVidelShort_listModel)

QNVidelShort_listModel::QNVidelShort_listModel(const QJsonObject& dataDic)
    : QNVidelShort_listModel(platform::RecordMapper::fromJson<QNVidelShort_listModel>(dataDic))
{
}
