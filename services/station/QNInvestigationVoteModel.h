#pragma once

#include "services/station/QNInvestigationVoteItemModel.h"
#include "services/station/QNJsonText.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// One survey as the vote page shows it, from the "data" of "investigation/detail". Its getters
// give "" for missing or null values ("无" for the source); the options carry the survey's mode.
class QNInvestigationVoteModel {
public:
    QNInvestigationVoteModel() = default;
    explicit QNInvestigationVoteModel(const QJsonObject& dataDic);

    QNJsonText title;
    QNJsonText content;
    QNJsonText img_rel;
    QNJsonText vote_num;
    QNJsonText vote_res;
    QNJsonText status;
    QNJsonText has_res;
    QNJsonText type;
    QList<QNInvestigationVoteItemModel> item;

    static QString textOf(const QNJsonText& field)
    {
        return field.hasValue() ? field.text() : QString(QLatin1String(""));
    }
    QString titleText() const { return textOf(title); }
    QString contentText() const { return textOf(content); }
    QString imgRelText() const { return textOf(img_rel); }
    QString voteNumText() const { return textOf(vote_num); }
    // "无" when missing or null.
    QString voteResText() const { return vote_res.hasValue() ? vote_res.text() : QStringLiteral("无"); }
    // "进行中" for a non-zero code, "已结束" for 0, "" when missing or null.
    QString statusText() const;
    // Results mode: has_res reads 0.
    bool showsResults() const { return has_res.integerValue() == 0; }
    // Single choice: type reads 0.
    bool isRadio() const { return type.integerValue() == 0; }
    bool hasEnded() const { return statusText() == QStringLiteral("已结束"); }
};
