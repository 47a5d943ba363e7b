/*
 * Turns the detail answer into a record and works out what to play from it. The constructor copies
 * the texts and builds the episodes; playList then asks isSeries, which looks at audio_type,
 * whether to use those episodes or the record's own stream.
 */
#include "services/station/QNAudioVod_detaiModel.h"

#include "services/station/QNJsonText.h"

#include <QJsonArray>

QNAudioVod_detaiModel::QNAudioVod_detaiModel(const QJsonObject& dataDic)
{
    const auto text = [&dataDic](const char* key) { return QString(QNJsonText::read(dataDic, QLatin1String(key))); };
    audio_id = text("audio_id");
    audio_name = text("audio_name");
    audio_type = text("audio_type");
    audio_desp = text("audio_desp");
    audio_time = text("audio_time");
    vod = text("vod");
    pic = text("pic");
    plays = text("plays");
    likes = text("likes");
    comments = text("comments");
    coupon_id = text("coupon_id");
    coupon_name = text("coupon_name");
    coupon_pic = text("coupon_pic");
    coupon_validity = text("coupon_validity");
    for (const QJsonValue& episode : dataDic.value(QLatin1String("audios")).toArray()) {
        // An entry that is no object is skipped, so later episodes move up: their index in audios
        // can be lower than in the answer.
        if (episode.isObject())
            audios.append(QNAudioVod_detaiChildModel(episode.toObject()));
    }
}

bool QNAudioVod_detaiModel::isSeries() const
{
    return QNJsonText(audio_type).integerValue() == 2;
}

QList<std::pair<QString, QString>> QNAudioVod_detaiModel::playList() const
{
    if (!isSeries())
        return {{audio_name, vod}};
    QList<std::pair<QString, QString>> list;
    for (const QNAudioVod_detaiChildModel& episode : audios)
        list.append({episode.name, episode.vod});
    return list;
}
