/*
 * Reads an episode's three texts from its JSON object; isPlaying and index keep their defaults,
 * false and 0.
 */
#include "services/station/QNAudioVod_detaiChildModel.h"

#include "services/station/QNJsonText.h"

QNAudioVod_detaiChildModel::QNAudioVod_detaiChildModel(const QJsonObject& dataDic)
    : seq(QNJsonText::read(dataDic, QLatin1String("seq")))
    , name(QNJsonText::read(dataDic, QLatin1String("name")))
    , vod(QNJsonText::read(dataDic, QLatin1String("vod")))
{
}
