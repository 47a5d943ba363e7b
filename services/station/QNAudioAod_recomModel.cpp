/*
 * Reads the three texts of a recommended programme; index is not in the JSON and stays 0 until the
 * row's builder sets it.
 */
#include "services/station/QNAudioAod_recomModel.h"

#include "services/station/QNJsonText.h"

QNAudioAod_recomModel::QNAudioAod_recomModel(const QJsonObject& dataDic)
    : vod_id(QNJsonText::read(dataDic, QLatin1String("vod_id")))
    , vod_name(QNJsonText::read(dataDic, QLatin1String("vod_name")))
    , vod_url(QNJsonText::read(dataDic, QLatin1String("vod_url")))
{
}
