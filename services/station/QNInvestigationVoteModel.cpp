/*
 * Builds a survey from the detail answer, joining two parallel arrays into one option list and
 * stamping the survey's mode on each option.
 */
#include "services/station/QNInvestigationVoteModel.h"

#include <QJsonArray>

QNInvestigationVoteModel::QNInvestigationVoteModel(const QJsonObject& dataDic)
    : title(QNJsonText::read(dataDic, QLatin1String("title")))
    , content(QNJsonText::read(dataDic, QLatin1String("content")))
    , img_rel(QNJsonText::read(dataDic, QLatin1String("img_rel")))
    , vote_num(QNJsonText::read(dataDic, QLatin1String("vote_num")))
    , vote_res(QNJsonText::read(dataDic, QLatin1String("vote_res")))
    , status(QNJsonText::read(dataDic, QLatin1String("status")))
    , has_res(QNJsonText::read(dataDic, QLatin1String("has_res")))
    , type(QNJsonText::read(dataDic, QLatin1String("type")))
{
    // A missing or non-array value reads as an empty array, leaving the survey without options.
    const QJsonArray items = dataDic.value(QLatin1String("item")).toArray();
    const QJsonArray results = dataDic.value(QLatin1String("res_item")).toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        QNInvestigationVoteItemModel option(items.at(i).toObject());
        // Matched by position: item 2 takes result 2. Surplus results are ignored, and an option
        // without one keeps res_o absent, so its percent() is 0.
        if (i < results.size())
            option.res_o = QNJsonText::read(results.at(i).toObject(), QLatin1String("res_o"));
        option.tag = int(i);
        // Copied once; later changes to has_res or type do not reach the options. Absent codes
        // read as 0, meaning results mode and single choice.
        option.isShowProgressView = showsResults();
        option.isRadio = isRadio();
        item.append(option);
    }
}

QString QNInvestigationVoteModel::statusText() const
{
    // A survey without a status gives "", so hasEnded() is false for it.
    if (!status.hasValue())
        return QString(QLatin1String(""));
    return status.integerValue() != 0 ? QStringLiteral("进行中") : QStringLiteral("已结束");
}
