#pragma once

#include "platform/Notification.h"
#include "platform/TabBarController.h"

#include <QPointer>

// The window's root in the city edition: three tabs (home, discovery, person centre) made
// lazily from the storyboards the configuration names. Opens the web page of a pushed message
// when the application announces one.
class ZRMainViewTabBarController : public platform::TabBarController {
    Q_OBJECT
public:
    static inline const QString MessageCenterNotification = QStringLiteral("ZRAppNotificationMessageCenter");
    static constexpr QRgb TabTint = qRgb(252, 113, 36);

    explicit ZRMainViewTabBarController(QObject* parent = nullptr);
    ~ZRMainViewTabBarController() override;

    platform::ViewController* homeViewController();
    platform::ViewController* discoveryViewController();
    platform::ViewController* mineViewController();

    // The tab roots in tab order.
    virtual QList<platform::ViewController*> allViewControllers();

    void OnMessageCenterNoti(const platform::Notification& notification);
    // Pushes a page onto the navigation stack of the selected tab, animated.
    void push(platform::ViewController* controller);

protected:
    void viewDidLoad() override;

    // A storyboard tab page with its item (title, untinted images, tag, selected title tint).
    platform::ViewController* makeTabPage(const QString& storyboard, const QString& identifier, const QString& title,
                                          const QString& normalImage, const QString& selectedImage, int tag,
                                          bool wrapInNavigation);
    platform::TabBarItem* makeTabItem(const QString& title, const QString& normalImage, const QString& selectedImage);

private:
    QPointer<platform::ViewController> m_homeViewController;
    QPointer<platform::ViewController> m_discoveryViewController;
    QPointer<platform::ViewController> m_mineViewController;
};
