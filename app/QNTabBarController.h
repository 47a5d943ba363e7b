#pragma once

#include "app/QNTabBar.h"
#include "app/QNTabBarDelegate.h"
#include "platform/RemoteControlEvent.h"
#include "platform/TabBarController.h"

#include <QPointer>

// The module shell's tab controller: discovery, home and "me", each page inside its own
// navigation controller, with the shell's own bar (QNTabBar) laid over the system tab bar,
// whose own buttons are taken away whenever the controller appears.
class QNTabBarController : public platform::TabBarController, public QNTabBarDelegate {
    Q_OBJECT
public:
    static inline const QString NormalImage = QStringLiteral("titlebar_icon_confirm_normal");
    static inline const QString SelectedImage = QStringLiteral("titlebar_icon_confirm_pressed");

    Q_INVOKABLE explicit QNTabBarController(QObject* parent = nullptr);

    QNTabBar* customTabBar() const { return m_customTabBar; }

    void addAllControl();
    void addOneChildVc(platform::ViewController* page, const QString& title, const QString& imageName,
                       const QString& selectedImageName);
    void tabBarSelectedButtonFrom(QNTabBar* tabBar, int from, int to) override;
    void remoteControlReceivedWithEvent(const platform::RemoteControlEvent& event) override;

protected:
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QNTabBar> m_customTabBar;
};
