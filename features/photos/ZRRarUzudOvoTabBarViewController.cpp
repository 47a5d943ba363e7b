/*
 * Runs the photo section's tabs and the way from the centre button to the publishing page. The
 * button and the middle tab both end in centerButtonClicked, which opens an action sheet; its
 * answer opens an image picker, and the picked image goes to openPublishing. This object is the
 * delegate of the tab bar controller, the sheet and the picker, so each step comes back here as a
 * callback. The button lies outside the tab bar's widget and has to be placed and raised again
 * whenever the bar moves, resizes or changes its stacking.
 */
#include "features/photos/ZRRarUzudOvoTabBarViewController.h"

#include "base/GWImageService.h"
#include "base/PubFunction.h"
#include "base/ZRAppBaseViewController.h"
#include "features/photos/ZRRarUzudOvoPlaceholderViewController.h"
#include "features/photos/ZRRarUzudOvoRecentPhotosViewController.h"
#include "platform/ActionSheet.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ImagePickerController.h"
#include "platform/NavigationController.h"
#include "platform/Storyboard.h"
#include "platform/TabBar.h"
#include "platform/TabBarItem.h"
#include "services/platformserver/ZRAppItem.h"

#include <QEvent>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRRarUzudOvoTabBarViewController)
PLATFORM_REGISTER_VIEW_CONTROLLER(ZRRarUzudOvoPlaceholderViewController)

ZRRarUzudOvoTabBarViewController::ZRRarUzudOvoTabBarViewController(QObject* parent)
    : platform::TabBarController(parent)
{
}

void ZRRarUzudOvoTabBarViewController::viewDidLoad()
{
    platform::TabBarController::viewDidLoad();
    // The item is read only while the view loads: setAppItem merely stores it, so a later call
    // changes neither the title nor the pages.
    if (m_appItem)
        setTitle(m_appItem->name);
    // Called for its side effect: the first call builds the button and starts watching the tab
    // bar.
    centerButton();
    setDelegate(this);
    tabBar()->setSelectionIndicatorImage(GWImageService::imageNamed(QStringLiteral("tabBarItemSelected")));
    // Index 2 is left out because the centre button covers that place.
    const struct {
        int index;
        const char* title;
        const char* image;
        const char* selected;
    } tabs[] = {
        {0, "最近", "tabBarItemRecentNormal", "tabBarItemRecentSelected"},
        {1, "专题", "tabBarItemSpecialNormal", "tabBarItemSpecialSelected"},
        {3, "热门", "tabBarItemHotNormal", "tabBarItemHotSelected"},
        {4, "个人", "tabBarItemPersonalNormal", "tabBarItemPersonalSelected"},
    };
    const QList<platform::ViewController*> pages = viewControllers();
    for (const auto& tab : tabs) {
        // Guards at() against a controller with fewer pages; with three pages only the entries 0
        // and 1 are applied.
        if (tab.index >= pages.size())
            continue;
        platform::ViewController* page = pages.at(tab.index);
        // Pages of the common base class get the item through the typed setter. Others get it by
        // property name, but only if they declare it, since setProperty would otherwise just add a
        // dynamic property that nobody reads.
        if (auto* itemPage = qobject_cast<ZRAppBaseViewController*>(page))
            itemPage->setAppItem(m_appItem);
        else if (page->metaObject()->indexOfProperty("appItem") >= 0)
            page->setProperty("appItem", QVariant::fromValue(m_appItem));
        page->setTabBarItem(new platform::TabBarItem(QString::fromUtf8(tab.title),
                                                     GWImageService::imageNamed(QString::fromLatin1(tab.image)),
                                                     GWImageService::imageNamed(QString::fromLatin1(tab.selected))));
    }
}

platform::Button* ZRRarUzudOvoTabBarViewController::centerButton()
{
    if (!m_centerButton) {
        const QImage normal = GWImageService::imageNamed(QStringLiteral("tabBarItemPhotoTakingNormal"));
        // A child of the page's view rather than of the tab bar, because Qt clips a child to its
        // parent and a button taller than the bar would lose its top.
        m_centerButton = new platform::Button(view());
        m_centerButton->setBackgroundImage(normal);
        m_centerButton->setBackgroundImage(GWImageService::imageNamed(QStringLiteral("tabBarItemPhotoTakingSelected")),
                                           platform::ControlState::Highlighted);
        // The size is in device-independent units: an image 128 pixels wide with a pixel ratio of
        // 2 gives a button 64 wide.
        m_centerButton->resize(normal.deviceIndependentSize().toSize());
        connect(m_centerButton, &QAbstractButton::clicked, this, [this] { centerButtonClicked(); });
        tabBar()->installEventFilter(this);
        placeCenterButton();
        m_centerButton->show();
    }
    return m_centerButton;
}

void ZRRarUzudOvoTabBarViewController::viewWillLayoutSubviews()
{
    platform::TabBarController::viewWillLayoutSubviews();
    placeCenterButton();
}

bool ZRRarUzudOvoTabBarViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Placing the button raises the button, not the bar, so handling a stacking change here does
    // not set off another one. The event is still passed on to the base class.
    if (m_centerButton && watched == tabBar()
        && (event->type() == QEvent::ZOrderChange || event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeCenterButton();
    return platform::TabBarController::eventFilter(watched, event);
}

void ZRRarUzudOvoTabBarViewController::placeCenterButton()
{
    if (!m_centerButton)
        return;
    // A button taller than the bar stands on the bar's lower edge; a lower one is centred on it.
    const QRect bar = tabBar()->geometry();
    // With a bar 49 high and a button 65 high, d is 16 and the centre moves up by 8, which brings
    // both lower edges together. A button 41 high gives −8 and stays centred.
    const int d = m_centerButton->height() - bar.height();
    QRect frame(QPoint(0, 0), m_centerButton->size());
    frame.moveCenter(d < 0 ? bar.center() : bar.center() - QPoint(0, d / 2));
    m_centerButton->setGeometry(frame);
    m_centerButton->raise();
}

bool ZRRarUzudOvoTabBarViewController::shouldSelectViewController(platform::TabBarController*,
                                                                  platform::ViewController* viewController)
{
    // A page that is not in the list gives −1 and is let through like an ordinary tab.
    if (viewControllers().indexOf(viewController) != CentreIndex)
        return true;
    centerButtonClicked();
    // Refusing the selection leaves the current tab in place while the sheet is open.
    return false;
}

void ZRRarUzudOvoTabBarViewController::centerButtonClicked()
{
    auto* sheet = new platform::ActionSheet(SourceSheetTitle, this, QStringLiteral("取消"), QStringLiteral("相册"),
                                            {QStringLiteral("拍照")});
    sheet->showInView(tabBar());
}

void ZRRarUzudOvoTabBarViewController::actionSheetClickedButtonAtIndex(platform::ActionSheet*, int buttonIndex)
{
    using Source = platform::ImagePickerController::SourceType;
    // Index 0 is the album and 1 the camera, matching the order in which the sheet was given their
    // titles; any other index ends the flow.
    if (buttonIndex != 0 && buttonIndex != 1)
        return;
    const Source source = buttonIndex == 0 ? Source::PhotoLibrary : Source::Camera;
    // On a device without the chosen source, such as one with no camera, nothing is presented.
    if (!platform::ImagePickerController::isSourceTypeAvailable(source))
        return;
    auto* picker = new platform::ImagePickerController;
    picker->setAllowsEditing(false);
    picker->setDelegate(this);
    picker->setSourceType(source);
    presentViewController(picker, true);
}

QImage ZRRarUzudOvoTabBarViewController::publishingImage(const QImage& picked)
{
    return PubFunction::image(picked, QSizeF(640, 960));
}

void ZRRarUzudOvoTabBarViewController::imagePickerControllerDidFinishPickingMediaWithInfo(
    platform::ImagePickerController* picker, const QVariantMap& info)
{
    // Stays null when the picked medium is not an image; the publishing page is then opened with a
    // null image.
    QImage image;
    if (info.value(platform::ImagePickerController::MediaTypeKey).toString()
        == platform::ImagePickerController::ImageMediaType)
        image = publishingImage(info.value(platform::ImagePickerController::OriginalImageKey).value<QImage>());
    // The picker is dismissed before the push, so that the publishing page is not opened
    // underneath it.
    picker->dismissViewController(true);
    openPublishing(image);
}

void ZRRarUzudOvoTabBarViewController::imagePickerControllerDidCancel(platform::ImagePickerController* picker)
{
    picker->dismissViewController(true);
}

void ZRRarUzudOvoTabBarViewController::openPublishing(const QImage& image)
{
    const auto storyboard = platform::Storyboard::storyboardWithName(QStringLiteral("RarUzudOvo"));
    platform::ViewController* publish =
        storyboard ? storyboard->instantiateViewControllerWithIdentifier(PublishIdentifier) : nullptr;
    if (publish) {
        // Set by property name, so the page's class need not be known here, and before the push,
        // so the image is there when the page appears.
        publish->setProperty("image", image);
        // Without a navigation controller nobody takes the new page over, so it is deleted here.
        if (platform::NavigationController* navigation = navigationController())
            navigation->pushViewController(publish, true);
        else
            delete publish;
    }
    // The cast gives null unless the recent page is the selected one. This also runs when no
    // publishing page could be made.
    if (auto* recent = qobject_cast<ZRRarUzudOvoRecentPhotosViewController*>(selectedViewController()))
        recent->setCitySelectorVisible(false);
}
