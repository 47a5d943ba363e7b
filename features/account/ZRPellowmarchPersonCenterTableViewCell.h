#pragma once

#include "features/account/ZRPersonCeterTableViewCellData.h"
#include "platform/ImageView.h"
#include "platform/TableViewCell.h"

#include <QLabel>
#include <QPointer>

// A row of the product-line person centre: icon, title and a subtitle line under it, which is
// hidden (0 points high) while the subtitle is the empty text.
class ZRPellowmarchPersonCenterTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("ZRPellowmarchPersonCenterTableViewCell");

    explicit ZRPellowmarchPersonCenterTableViewCell(const QString& reuseIdentifier);

    platform::ImageView* logoImageView() const { return m_logoImageView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* subTitleLabel() const { return m_subTitleLabel; }
    // The subtitle line's height: 21, or 0 while it is hidden.
    int subTitleHeightConstraint() const { return m_subTitleHeight; }

    void bindData(const ZRPersonCeterTableViewCellData& data);

protected:
    void layoutSubviews() override;

private:
    QPointer<platform::ImageView> m_logoImageView;
    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_subTitleLabel;
    int m_subTitleHeight = 21;
};
