/*
 * Lets the mapper fill the channel's texts, then builds the programme list by hand from the same
 * JSON object.
 */
#include "services/station/QNVideoLiveDetailModel.h"

#include "platform/RecordMapper.h"
#include "platform/RecordRegistry.h"

#include <QJsonArray>

CITYMEDIA_REGISTER_RECORD(QNVideoLiveDetailModel)

QNVideoLiveDetailModel::QNVideoLiveDetailModel(const QJsonObject& dataDic)
    : QNVideoLiveDetailModel(platform::RecordMapper::fromJson<QNVideoLiveDetailModel>(dataDic))
{
    for (const QJsonValue& programme : dataDic.value(QLatin1String("program_list")).toArray()) {
        // Without this check toObject() would turn a stray value into an empty programme.
        if (programme.isObject())
            program_list.append(QNVideoProgramListModel(programme.toObject()));
    }
}
