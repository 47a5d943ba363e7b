/*
 * Reads one programme entry; QNAudioLive_detailModel calls this for each object in its
 * "program_list".
 */
#include "services/station/QNAudioProgramListModel.h"

QNAudioProgramListModel::QNAudioProgramListModel(const QJsonObject& dataDic)
    : name(QNJsonText::read(dataDic, QLatin1String("name")))
    , time(QNJsonText::read(dataDic, QLatin1String("time")))
    , status(QNJsonText::read(dataDic, QLatin1String("status")))
{
}
