#pragma once

#include "features/coupons/QNCouMapNavBottomMenuViewDelegate.h"
#include "platform/WeakDelegate.h"

#include <QWidget>

class QNCouMapNavBottomMenuConView;

// The three-item route-kind bar: walking (tag 0), bus (1) and driving (2), each a third of the
// width; a touched item's tag goes to the delegate (not owned).
class QNCouMapNavBottomMenuView : public QWidget {
    Q_OBJECT
public:
    explicit QNCouMapNavBottomMenuView(QWidget* parent = nullptr);

    QNCouMapNavBottomMenuConView* item() const { return m_items[0]; }
    QNCouMapNavBottomMenuConView* item2() const { return m_items[1]; }
    QNCouMapNavBottomMenuConView* item3() const { return m_items[2]; }
    void setDelegate(QNCouMapNavBottomMenuViewDelegate* delegate) { m_delegate.set(delegate); }

    void couMapNavBottomMenuConView(QNCouMapNavBottomMenuConView* item);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QNCouMapNavBottomMenuConView* m_items[3] = {};
    platform::WeakDelegate<QNCouMapNavBottomMenuViewDelegate> m_delegate;
};
