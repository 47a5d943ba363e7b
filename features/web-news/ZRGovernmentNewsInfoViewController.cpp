#include "features/web-news/ZRGovernmentNewsInfoViewController.h"

#include "features/web-news/ZRColumnInfoListView.h"
#include "platform/ClassRegistry.h"
#include "platform/Device.h"
#include "platform/Screen.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRGovernmentNewsInfoViewController)

ZRGovernmentNewsInfoViewController::ZRGovernmentNewsInfoViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

void ZRGovernmentNewsInfoViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("政务发布"));
    const platform::Screen& screen = platform::Screen::mainScreen();
    const int top = platform::Device::currentDevice().navigationContentTop();
    m_newsInfoListView = new ZRColumnInfoListView(QRect(0, top, screen.width(), screen.height() - top), view());
    m_newsInfoListView->show();
    m_govChannelInfo = ZRChannelInfo();
    m_govChannelInfo.id = GovernmentChannelID;
    m_govChannelInfo.name = QStringLiteral("政务发布");
    m_newsInfoListView->requestNewsWithChannelInfo(m_govChannelInfo);
}
