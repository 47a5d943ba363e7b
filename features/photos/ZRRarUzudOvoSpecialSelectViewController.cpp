/*
 * Fills the page with the topic grid and turns a tap into a pop followed by a call to the
 * delegate. The tap handler reads all it needs from the page first, then works only with locals.
 */
#include "features/photos/ZRRarUzudOvoSpecialSelectViewController.h"

#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRRarUzudOvoSpecialSelectViewController)

ZRRarUzudOvoSpecialSelectViewController::ZRRarUzudOvoSpecialSelectViewController(QObject* parent)
    : ZRAppBaseViewController(parent)
{
}

void ZRRarUzudOvoSpecialSelectViewController::viewDidLoad()
{
    ZRAppBaseViewController::viewDidLoad();
    m_grid = new ZRRarUzudOvoPhotoSpecialGrid(
        this, platform::Screen::mainScreen().height(), [this](const ZRRarUzudOvoPhotoSpecialInfo& special) {
            // Taken before the pop, which may release this page and its grid.
            const ZRRarUzudOvoPhotoSpecialInfo chosen = special;
            // Also read before the pop: after it, the handler must not touch any member through
            // the captured pointer.
            SpecialSelectViewControllerDelegate* observer = delegete();
            if (platform::NavigationController* navigation = navigationController())
                navigation->popViewControllerAnimated(true);
            if (observer)
                observer->selectSpecialPhoto(chosen);
        });
    m_grid->loadTopics();
}
