#pragma once

#include "services/station/QNJsonText.h"

#include <QJsonObject>
#include <QString>

// One option of a survey as the vote page shows it. Its texts read "" when the answer lacked
// them; the page ticks it through isSelect.
class QNInvestigationVoteItemModel {
public:
    QNInvestigationVoteItemModel() = default;
    explicit QNInvestigationVoteItemModel(const QJsonObject& dataDic);

    QNJsonText item_id;
    QNJsonText item_content;
    QNJsonText isChecked;
    QNJsonText res_o;
    bool isSelect = false;
    bool isRadio = false;
    bool isShowProgressView = false;
    int tag = 0;

    QString itemId() const { return item_id.text().isNull() ? QString(QLatin1String("")) : item_id.text(); }
    QString title() const { return item_content.text().isNull() ? QString(QLatin1String("")) : item_content.text(); }
    QString resO() const { return res_o.text().isNull() ? QString(QLatin1String("")) : res_o.text(); }
    // The share as a number: res_o without its "%" signs, read as a decimal (0 when none).
    double percent() const;
    // The user's own earlier vote ("isChecked" reads 1).
    bool isCheckedByUser() const { return isChecked.integerValue() == 1; }
};
