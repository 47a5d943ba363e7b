/*
 * Builds a page with one button that opens the first page of a storyboard, and holds a splash
 * manager made by class name. viewDidLoad() wires the button to buttonTouched(), which pushes the
 * new page. The manager stands apart from that path: loading the page does not create it, only a
 * call to splashViewManager() does.
 */
#include "app/GWTestViewController.h"

#include "app/AppLogging.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/ObjectRegistry.h"
#include "platform/Storyboard.h"
#include "services/platformserver/ZRAppData.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(GWTestViewController)

GWTestViewController::GWTestViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

QObject* GWTestViewController::splashViewManager()
{
    // The QPointer reads null again once the manager is destroyed, so the next call makes a new
    // one. A failed create is tried again on each call too.
    if (!m_splashViewManager) {
        QObject* manager = platform::ObjectRegistry::shared().create(QStringLiteral("ZRSplashViewManager"));
        if (manager) {
            manager->setParent(this);
            const ZRSplashImagesInfo images = ZRAppData::shareInstance().splashImagesInfo.value_or(ZRSplashImagesInfo());
            if (!manager->setProperty("splashImagesInfo", QVariant::fromValue(images)))
                qCWarning(lcApp) << "the splash manager takes no splash images";
            m_splashViewManager = manager;
        }
    }
    return m_splashViewManager;
}

void GWTestViewController::setSplashViewManager(QObject* manager)
{
    // Takes no ownership: the new manager keeps its parent, and the one it replaces is not
    // deleted.
    m_splashViewManager = manager;
}

void GWTestViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    auto* button = new platform::Button(view());
    button->setTitle(PhotoStoryboard);
    button->setTitleColor(Qt::black);
    button->setGeometry(100, 200, 175, 44);
    connect(button, &platform::Button::clicked, this, &GWTestViewController::buttonTouched);
}

void GWTestViewController::buttonTouched()
{
    platform::ViewController* page = nullptr;
    if (auto storyboard = platform::Storyboard::storyboardWithName(PhotoStoryboard))
        page = storyboard->instantiateInitialViewController();
    if (!page)
        return;
    // Without a navigation controller nothing takes the page over, so it is deleted here.
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(page, true);
    else
        delete page;
}
