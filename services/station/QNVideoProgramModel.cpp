/*
 * Reads three fields straight from the JSON object without the record mapper, as this class is no
 * record.
 */
#include "services/station/QNVideoProgramModel.h"

#include "services/station/QNJsonText.h"

QNVideoProgramModel::QNVideoProgramModel(const QJsonObject& dataDic)
    : time(QNJsonText::read(dataDic, QLatin1String("time")))
    , title(QNJsonText::read(dataDic, QLatin1String("name")))
    , isPlaying(QNJsonText::read(dataDic, QLatin1String("status")).integerValue() == 1)
{
}
