/*
 * Builds a category from its JSON object through the record mapper, and registers the record type.
 */
#include "services/station/QNVidelCategoryModel.h"

#include "platform/RecordMapper.h"
#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNVidelCategoryModel)

QNVidelCategoryModel::QNVidelCategoryModel(const QJsonObject& dataDic)
    : QNVidelCategoryModel(platform::RecordMapper::fromJson<QNVidelCategoryModel>(dataDic))
{
}
