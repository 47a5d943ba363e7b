/*
 * Declares a table row whose whole content is one coupon strip. Callers take a row from
 * cellWithTableView and its height from heightWithContent; the strip loads its own coupons, so the
 * row has no data setter.
 */
#pragma once

#include "platform/TableViewCell.h"

#include <QPointer>

class QNMainCouponView;

namespace platform {
class TableView;
}

// A table row holding the coupon strip over its whole content view.
class QNMainCouponCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNVideoLiveListCell");

    explicit QNMainCouponCell(Style style = Style::Default, const QString& reuseIdentifier = ReuseIdentifier,
                              QWidget* parent = nullptr);

    static QNMainCouponCell* cellWithTableView(platform::TableView* tableView);
    // W × 3 / 4 + 59, whatever the content.
    static int heightWithContent(const QVariant& content = {});

    QNMainCouponView* couponView() const { return m_couponView; }
    // Kept, not used.
    QObject* delegate() const { return m_delegate; }
    void setDelegate(QObject* delegate) { m_delegate = delegate; }

protected:
    void layoutSubviews() override;

private:
    // Child of the content view, which deletes it.
    QNMainCouponView* m_couponView = nullptr;
    // Not owned; becomes null by itself when the object is destroyed.
    QPointer<QObject> m_delegate;
};
