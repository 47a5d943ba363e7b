/*
 * Builds a detail record in two steps: the mapper fills the plain texts, then the constructor body
 * adds the duration and the episodes.
 */
#include "services/station/QNVideoDetailModel.h"

#include "platform/RecordMapper.h"
#include "platform/RecordRegistry.h"
#include "services/station/QNJsonText.h"

#include <QJsonArray>

CITYMEDIA_REGISTER_RECORD(QNVideoDetailModel)

QNVideoDetailModel::QNVideoDetailModel(const QJsonObject& dataDic)
    : QNVideoDetailModel(platform::RecordMapper::fromJson<QNVideoDetailModel>(dataDic))
{
    video_time = timeText(QNJsonText::read(dataDic, QLatin1String("video_time")).integerValue());
    for (const QJsonValue& episode : dataDic.value(QLatin1String("videos")).toArray()) {
        if (episode.isObject())
            playArray.append(QNVideoPlayModel(episode.toObject()));
    }
    // first() needs a non-empty list.
    if (!playArray.isEmpty())
        playArray.first().isPlaying = true;
}

QString QNVideoDetailModel::timeText(qint64 seconds)
{
    // 3725 gives 01:02:05; hours do not wrap at 24, so 360000 gives 100:00:00.
    const qint64 s = std::max<qint64>(0, seconds);
    return QString::asprintf("%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
}
