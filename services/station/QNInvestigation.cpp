/*
 * Reads survey codes as numbers and words; a missing status counts as ended here, whereas
 * QNInvestigationVoteModel::statusText gives "".
 */
#include "services/station/QNInvestigation.h"

#include "platform/RecordRegistry.h"
#include "services/station/QNJsonText.h"

CITYMEDIA_REGISTER_RECORD(QNInvestigation)

qint64 QNInvestigation::code(const QString& text)
{
    return QNJsonText(text).integerValue();
}

QString QNInvestigation::statusWords() const
{
    return code(status) != 0 ? QStringLiteral("进行中") : QStringLiteral("已结束");
}
