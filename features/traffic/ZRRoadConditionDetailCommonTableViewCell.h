#pragma once

#include "platform/TableViewCell.h"

class QLabel;

namespace platform {
class ImageView;
}

// A comment row of the report detail page: the commenter's masked mobile over the comment text,
// with a dotted line under them. It has no behaviour of its own.
class ZRRoadConditionDetailCommonTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("ZRRoadConditionDetailCommonTableViewCell");

    explicit ZRRoadConditionDetailCommonTableViewCell(const QString& reuseIdentifier = ReuseIdentifier,
                                                      QWidget* parent = nullptr);

    QLabel* userMobileLabel() const { return m_userMobileLabel; }
    QLabel* commonLabel() const { return m_commonLabel; }
    platform::ImageView* dottedLineImageView() const { return m_dottedLineImageView; }
    // The row's height as its text needs it (the height constraint of the row).
    int cellHeightConstraint() const { return m_cellHeight; }

    // A mobile with the characters at indexes 3 to 6 masked by "*", as far as they exist.
    static QString maskedMobile(const QString& mobile);

protected:
    void layoutSubviews() override;

private:
    QLabel* m_userMobileLabel = nullptr;
    QLabel* m_commonLabel = nullptr;
    platform::ImageView* m_dottedLineImageView = nullptr;
    int m_cellHeight = 60;
};
