#pragma once

#include "features/account/ZRPersonCeterTableViewCellData.h"
#include "platform/ImageView.h"
#include "platform/TableViewCell.h"

#include <QLabel>
#include <QPointer>

// A row of the settings and person-information lists: a title, and a right-hand text or a
// portrait when the row model has one.
class ZRSettingListTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("SettingListTableViewCell");

    explicit ZRSettingListTableViewCell(const QString& reuseIdentifier = ReuseIdentifier);

    void bindData(const ZRPersonCeterTableViewCellData& data);

    QLabel* title() const { return m_title; }
    QLabel* subTitleLabel() const { return m_subTitleLabel; }
    platform::ImageView* headProtraitImageView() const { return m_headProtraitImageView; }

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_title;
    QPointer<QLabel> m_subTitleLabel;
    QPointer<platform::ImageView> m_headProtraitImageView;
};
