#pragma once

#include "features/home/ZRMainViewTabBarController.h"

// The window's root in the product-line edition: home, the shop web page, discovery and the
// person centre. The shop page reloads whenever the city changes.
class ZRPellowmarchMainViewTabBarController : public ZRMainViewTabBarController {
    Q_OBJECT
public:
    static inline const QString CityChangeNotification = QStringLiteral("ZRCityChangeNotification");

    explicit ZRPellowmarchMainViewTabBarController(QObject* parent = nullptr);
    ~ZRPellowmarchMainViewTabBarController() override;

    QList<platform::ViewController*> allViewControllers() override;
    // The shop page (a web page, which the registry makes).
    platform::ViewController* webViewController() const { return m_webViewController; }

    // Reloads the shop page at the shop address.
    void cityChangeRequestURL();

protected:
    void viewDidLoad() override;

private:
    QList<QPointer<platform::ViewController>> m_allViewControllers;
    QPointer<platform::ViewController> m_webViewController;
};
