/*
 * Reads a recommended channel's fields straight into QNJsonText members. Unlike
 * QNAudioLive_detailModel, it does read "program_id", and it exposes plays directly: there is no
 * fallback to "0", so a reader must handle an absent count itself.
 */
#include "services/station/QNAudioLive_recomModel.h"

QNAudioLive_recomModel::QNAudioLive_recomModel(const QJsonObject& dataDic)
    : channel_id(QNJsonText::read(dataDic, QLatin1String("channel_id")))
    , channel_name(QNJsonText::read(dataDic, QLatin1String("channel_name")))
    , channel_code(QNJsonText::read(dataDic, QLatin1String("channel_code")))
    , channel_type(QNJsonText::read(dataDic, QLatin1String("channel_type")))
    , live(QNJsonText::read(dataDic, QLatin1String("live")))
    , pic(QNJsonText::read(dataDic, QLatin1String("pic")))
    , program_id(QNJsonText::read(dataDic, QLatin1String("program_id")))
    , program_name(QNJsonText::read(dataDic, QLatin1String("program_name")))
    , plays(QNJsonText::read(dataDic, QLatin1String("plays")))
{
}
