#pragma once

#include "platform/SendGate.h"

#include <QWidget>
#include <functional>

class QLabel;

// The coupon home's two tabs, "所有优惠券" and "我的优惠券", over a base line with an underline
// under the selected half. selectedIndex is an observable property: setting it to a new value
// moves the underline (0.3 s). A tap selects its half, moves the underline and tells the delegate,
// through the view's send gate: while what a tap sent is on its way, taps are ignored.
class QNCouponMenuView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
public:
    explicit QNCouponMenuView(QWidget* parent = nullptr);

    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    void setDelegate(std::function<void(QNCouponMenuView*)> delegate) { m_delegate = std::move(delegate); }

    QLabel* label(int index) const { return index == 0 ? m_allLabel : m_myLabel; }
    QWidget* underline() const { return m_underline; }
    // The underline's place for the selected index.
    QRect underlineFrame() const;

signals:
    void selectedIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void moveUnderline();

    int m_selectedIndex = 0;
    std::function<void(QNCouponMenuView*)> m_delegate;
    QLabel* m_allLabel = nullptr;
    QLabel* m_myLabel = nullptr;
    QWidget* m_baseLine = nullptr;
    QWidget* m_underline = nullptr;
    platform::SendGate m_sendGate;
};
