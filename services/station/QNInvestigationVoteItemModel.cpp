/*
 * Reads an option's own texts; res_o is left absent because QNInvestigationVoteModel fills it from
 * a separate array.
 */
#include "services/station/QNInvestigationVoteItemModel.h"

QNInvestigationVoteItemModel::QNInvestigationVoteItemModel(const QJsonObject& dataDic)
    : item_id(QNJsonText::read(dataDic, QLatin1String("item_id")))
    , item_content(QNJsonText::read(dataDic, QLatin1String("item_content")))
    , isChecked(QNJsonText::read(dataDic, QLatin1String("isChecked")))
{
}

// "45.5%" gives 45.5; empty or non-numeric text gives 0.
double QNInvestigationVoteItemModel::percent() const
{
    QString text = resO();
    text.remove(QLatin1Char('%'));
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0;
}
