#pragma once

#include "app/QNTabBarButton.h"
#include "app/QNTabBarDelegate.h"
#include "platform/WeakDelegate.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace platform {
class TabBarItem;
}

// The module shell's tab bar: one button per tab in equal widths, laid over the system tab
// bar. A button acts when the finger goes down; the first button added is selected at once.
class QNTabBar : public QWidget {
    Q_OBJECT
public:
    explicit QNTabBar(QWidget* parent = nullptr);

    QList<QNTabBarButton*> buttons() const { return m_buttons; }
    QNTabBarButton* selectedButton() const { return m_selectedButton; }
    QNTabBarDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNTabBarDelegate* delegate) { m_delegate.set(delegate); }

    void addTabBarButton(platform::TabBarItem* item);
    // Tells the delegate (also for the button already selected), then selects the button.
    void buttonOnClick(QNTabBarButton* button);
    void setupBg();
    void setupOtherBtnFrame();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QNTabBarButton*> m_buttons;
    QPointer<QNTabBarButton> m_selectedButton;
    platform::WeakDelegate<QNTabBarDelegate> m_delegate;
    QImage m_backgroundPattern;
};
