/*
 * Shows the photo topics as a grid and opens the photo list of the tapped topic. Loading the view
 * builds the grid with a tap handler, and only then asks it to load its topics.
 */
#include "features/photos/ZRRarUzudOvoDemoViewController.h"

#include "features/photos/ZRRarUzudOvoSpecialPhotosListViewController.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRRarUzudOvoDemoViewController)

ZRRarUzudOvoDemoViewController::ZRRarUzudOvoDemoViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

void ZRRarUzudOvoDemoViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    const int bottom = platform::Screen::mainScreen().height() - platform::Screen::tabBarHeight;
    // The navigation controller is looked up at the tap, and a tap without one does nothing.
    m_grid = new ZRRarUzudOvoPhotoSpecialGrid(this, bottom, [this](const ZRRarUzudOvoPhotoSpecialInfo& special) {
        if (platform::NavigationController* navigation = navigationController())
            navigation->pushViewController(
                ZRRarUzudOvoSpecialPhotosListViewController::initSpecialPhotoListWithSpecialInfo(special), true);
    });
    m_grid->loadTopics();
}
