/*
 * Fills a page with the news list of one fixed channel. viewDidLoad creates the list view by its
 * registered name, places it below a 64 pixel bar and tells it to load the channel.
 */
#include "features/traffic/ZRHighSpeedRoadViewController.h"

#include "platform/ClassRegistry.h"
#include "platform/ObjectRegistry.h"
#include "platform/Screen.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRHighSpeedRoadViewController)

ZRHighSpeedRoadViewController::ZRHighSpeedRoadViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

void ZRHighSpeedRoadViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    const QSize screen = platform::Screen::mainScreen().size();
    const int bar = 64;
    m_govChannelInfo.id = ChannelId;
    m_govChannelInfo.name = QStringLiteral("高速路况");
    m_newsInfoListView = platform::ObjectRegistry::shared().create<QWidget>(QStringLiteral("ZRColumnInfoListView"));
    if (!m_newsInfoListView)
        return;
    m_newsInfoListView->setParent(view());
    m_newsInfoListView->setGeometry(0, bar, screen.width(), screen.height() - bar);
    m_newsInfoListView->show();
    // The method is looked up at run time by name and argument type, so the compiler does not
    // notice if the view's signature changes.
    QMetaObject::invokeMethod(m_newsInfoListView, "requestNewsWithChannelInfo", Q_ARG(ZRChannelInfo, m_govChannelInfo));
}
