/*
 * Creates a favourite from its JSON object with the record mapper's help, and registers the record
 * type.
 */
#include "services/station/QNVideoCollectionModel.h"

#include "platform/RecordMapper.h"
#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNVideoCollectionModel)

QNVideoCollectionModel::QNVideoCollectionModel(const QJsonObject& dataDic)
    : QNVideoCollectionModel(platform::RecordMapper::fromJson<QNVideoCollectionModel>(dataDic))
{
}
