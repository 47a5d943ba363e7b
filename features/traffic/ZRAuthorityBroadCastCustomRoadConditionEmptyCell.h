#pragma once

#include "platform/TableViewCell.h"

// The row of the collected-roads section while there are none: an icon and a line on how to
// collect a road. It does nothing itself.
class ZRAuthorityBroadCastCustomRoadConditionEmptyCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("CustomRoadConditionEmptyCellID");

    explicit ZRAuthorityBroadCastCustomRoadConditionEmptyCell(const QString& reuseIdentifier = ReuseIdentifier,
                                                              QWidget* parent = nullptr);

protected:
    void layoutSubviews() override;

private:
    QWidget* m_icon = nullptr;
    QWidget* m_text = nullptr;
};
