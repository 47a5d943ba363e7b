/*
 * Reads a search hit through the record mapper, with one renamed key, and registers the type.
 */
#include "services/station/QNVideoSearchVodModel.h"

#include "platform/RecordMapper.h"
#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNVideoSearchVodModel)

QNVideoSearchVodModel::QNVideoSearchVodModel(const QJsonObject& dataDic)
    : QNVideoSearchVodModel(platform::RecordMapper::fromJson<QNVideoSearchVodModel>(dataDic))
{
}

platform::KeyMap QNVideoSearchVodModel::JSONKeyPathsByPropertyKey()
{
    // The answer's "id" is stored as video_id.
    return {{QStringLiteral("video_id"), QStringLiteral("id")}};
}
