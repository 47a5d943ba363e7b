#pragma once

#include "features/account/ZRPersonCeterTableViewCellData.h"
#include "platform/ImageView.h"
#include "platform/TableViewCell.h"

#include <QLabel>
#include <QPointer>

// A row of the city person centre: icon and title, no selection style.
class ZRQuenlowenPersonCenterTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("ZRQuenlowenPersonCenterTableViewCell");

    explicit ZRQuenlowenPersonCenterTableViewCell(const QString& reuseIdentifier);

    platform::ImageView* logoImageView() const { return m_logoImageView; }
    QLabel* titleLabel() const { return m_titleLabel; }

    // The icon by name when the row names one, else from its address.
    void bindData(const ZRPersonCeterTableViewCellData& data);

protected:
    void layoutSubviews() override;

private:
    QPointer<platform::ImageView> m_logoImageView;
    QPointer<QLabel> m_titleLabel;
};
