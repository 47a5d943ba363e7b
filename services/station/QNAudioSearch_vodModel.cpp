/*
 * Fills the seven texts of a search result from its JSON object, each read under one key through
 * QNJsonText::read; isPraise is not read from the answer and starts as false.
 */
#include "services/station/QNAudioSearch_vodModel.h"

#include "services/station/QNJsonText.h"

QNAudioSearch_vodModel::QNAudioSearch_vodModel(const QJsonObject& dataDic)
    : ID(QNJsonText::read(dataDic, QLatin1String("id")))
    , name(QNJsonText::read(dataDic, QLatin1String("name")))
    , time(QNJsonText::read(dataDic, QLatin1String("time")))
    , plays(QNJsonText::read(dataDic, QLatin1String("plays")))
    , likes(QNJsonText::read(dataDic, QLatin1String("likes")))
    , comments(QNJsonText::read(dataDic, QLatin1String("comments")))
    , pic(QNJsonText::read(dataDic, QLatin1String("pic")))
{
}
