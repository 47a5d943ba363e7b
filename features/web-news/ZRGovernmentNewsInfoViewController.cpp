/*
 * Fills its page with a single news list and asks it for one fixed channel as soon as the view
 * loads. Paging, refreshing and opening items are left to the list.
 */
#include "features/web-news/ZRGovernmentNewsInfoViewController.h"

#include "features/web-news/ZRColumnInfoListView.h"
#include "platform/ClassRegistry.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRGovernmentNewsInfoViewController)

ZRGovernmentNewsInfoViewController::ZRGovernmentNewsInfoViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

void ZRGovernmentNewsInfoViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("政务发布"));
    m_newsInfoListView = new ZRColumnInfoListView(contentFrameBelowBars(), view());
    m_newsInfoListView->show();
    m_govChannelInfo = ZRChannelInfo();
    // The id is not 0, so the list uses the channel request rather than the recommended news.
    m_govChannelInfo.id = GovernmentChannelID;
    m_govChannelInfo.name = QStringLiteral("政务发布");
    m_newsInfoListView->requestNewsWithChannelInfo(m_govChannelInfo);
}
