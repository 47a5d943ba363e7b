/*
 * Fills the seven texts of a list entry from its JSON object, each read under one key through
 * QNJsonText::read; isPraise is not read from the answer and starts as false.
 */
#include "services/station/QNAudioVod_listModel.h"

#include "services/station/QNJsonText.h"

QNAudioVod_listModel::QNAudioVod_listModel(const QJsonObject& dataDic)
    : ID(QNJsonText::read(dataDic, QLatin1String("id")))
    , name(QNJsonText::read(dataDic, QLatin1String("name")))
    , times(QNJsonText::read(dataDic, QLatin1String("times")))
    , plays(QNJsonText::read(dataDic, QLatin1String("plays")))
    , likes(QNJsonText::read(dataDic, QLatin1String("likes")))
    , comments(QNJsonText::read(dataDic, QLatin1String("comments")))
    , pic(QNJsonText::read(dataDic, QLatin1String("pic")))
{
}
