/*
 * Builds a bar of channel tabs above a sideways paged area and keeps the two in step. One position
 * i ties everything together: the tab's tag is FirstTabTag + i, its list lies at x = i * screen
 * width, and its channel is entry i of m_channelInfoList. viewDidLoad creates both scroll views,
 * then fillDataToColumnListView puts the tabs and lists into them. After that a tap and a finished
 * swipe both end in channelSwitchUIChangeWithPreButton, which moves the marking, the page and the
 * underline and then reloads the list found at the new offset.
 */
#include "features/web-news/ZRNewsInfoViewController.h"

#include "features/web-news/ZRColumnInfoListView.h"
#include "platform/AnalyticsService.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewTag.h"

#include <QLabel>

#include <cmath>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRNewsInfoViewController)

namespace {

const QColor NewsTabTitleColor(85, 85, 85);
const QColor NewsTabMarkColor(252, 113, 36);

// The title is read as UTF-8 and the event as Latin-1, so an event name has to stay within
// Latin-1.
struct NewsTab {
    const char* title;
    int channelID;
    const char* event;
};

// Row order is the tab order: row 2 becomes the tab with tag 60002 and the page at twice the
// screen width. Moving a row therefore moves its title, channel and event together.
const NewsTab NewsTabs[] = {
    {"热点新闻", 257, "E_C_service_hotNewsClick"},
    {"栖川知道", 256, "E_C_service_zrKnowsClick"},
    {"天下新闻", 258, "E_C_service_worldNewsClick"},
    {"生活娱乐", 266, "E_C_service_liveEnjoymentClick"},
};

} // namespace

ZRNewsInfoViewController::ZRNewsInfoViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRNewsInfoViewController::~ZRNewsInfoViewController()
{
    // The paged view belongs to the view and can still exist here, so it must let go of its
    // delegate before this object is gone. The pointer is null when the view never loaded or has
    // already been destroyed.
    if (m_contextScrollView)
        m_contextScrollView->setDelegate(nullptr);
}

ZRChannelInfo ZRNewsInfoViewController::currentChannelInfo()
{
    if (!m_currentChannelInfo) {
        ZRChannelInfo recommended;
        recommended.name = QStringLiteral("推荐");
        recommended.id = 0;
        m_currentChannelInfo = recommended;
    }
    return *m_currentChannelInfo;
}

QList<ZRChannelInfo> ZRNewsInfoViewController::tabChannels()
{
    QList<ZRChannelInfo> channels;
    for (const NewsTab& tab : NewsTabs) {
        ZRChannelInfo channel;
        channel.name = QString::fromUtf8(tab.title);
        channel.id = tab.channelID;
        channels.append(channel);
    }
    return channels;
}

QString ZRNewsInfoViewController::eventOfTabTag(int tag)
{
    // Tag 60003 gives index 3, the last row; 59999 gives -1 and 60004 gives 4, and both return an
    // empty string.
    const int index = tag - FirstTabTag;
    if (index < 0 || index >= int(std::size(NewsTabs)))
        return {};
    return QString::fromLatin1(NewsTabs[index].event);
}

platform::Button* ZRNewsInfoViewController::tabButton(int index) const
{
    if (!m_columnListScrollView)
        return nullptr;
    // The cast also turns an unknown tag, or a tagged widget that is not a button, into nullptr.
    return qobject_cast<platform::Button*>(platform::ViewTag::viewWithTag(m_columnListScrollView, FirstTabTag + index));
}

ZRColumnInfoListView* ZRNewsInfoViewController::listView(int index) const
{
    if (!m_contextScrollView)
        return nullptr;
    const QList<ZRColumnInfoListView*> lists =
        m_contextScrollView->contentView()->findChildren<ZRColumnInfoListView*>(Qt::FindDirectChildrenOnly);
    for (ZRColumnInfoListView* list : lists) {
        // Lists carry no tag and are told apart by their place: on a 375-point screen index 2 is
        // the list at x = 750.
        if (m_contextScrollView->frameInContent(list).x() == index * platform::Screen::mainScreen().width())
            return list;
    }
    return nullptr;
}

void ZRNewsInfoViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(238, 238, 238));
    setTitle(QStringLiteral("新闻资讯"));
    const platform::Screen& screen = platform::Screen::mainScreen();
    const int width = screen.width();
    const int top = contentFrameBelowBars().top();

    m_columnListScrollView = new platform::ScrollView(view());
    m_columnListScrollView->setGeometry(14, top, width - 28, 40);
    m_columnListScrollView->setContentSize(QSizeF(width, 38));
    m_columnListScrollView->viewport()->setAutoFillBackground(false);
    m_columnListScrollView->show();

    auto* separator = new QLabel(view());
    separator->setGeometry(0, top + 40, width, 1);
    platform::ViewColors::setBackgroundColor(separator, QColor(188, 188, 188));
    separator->show();

    m_channelInfoList = tabChannels();

    m_contextScrollView = new platform::ScrollView(view());
    // (0, top + 40.5, width, height − (top + 40.5)) on whole pixels.
    const int pagedTop = int(std::lround(top + 40.5));
    // With top 64, 104.5 rounds to 105, directly under the one-point separator that lies at 104.
    m_contextScrollView->setGeometry(0, pagedTop, width, screen.height() - pagedTop);
    m_contextScrollView->setDelegate(this);
    m_contextScrollView->setBounces(false);
    m_contextScrollView->setPagingEnabled(true);
    m_contextScrollView->setAlwaysBounceVertical(true);
    m_contextScrollView->setAlwaysBounceHorizontal(true);
    // Seven pages is only a starting size; fillDataToColumnListView replaces it with one page per
    // channel.
    m_contextScrollView->setContentSize(QSizeF(7.0 * width, m_contextScrollView->height()));
    m_contextScrollView->viewport()->setAutoFillBackground(false);
    m_contextScrollView->show();

    // Has to come last, because it reads m_channelInfoList and fills both scroll views.
    fillDataToColumnListView();
}

void ZRNewsInfoViewController::fillDataToColumnListView()
{
    // The children are collected into a list of their own before any is deleted, since each
    // deletion changes the parent's children. The underline goes with the old tabs, and its
    // QPointer then reads null until a new one is made below.
    const QList<QWidget*> old =
        m_columnListScrollView->contentView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    qDeleteAll(old);

    const int width = platform::Screen::mainScreen().width();
    const double tabWidth = (width - 28) * 0.25;
    double x = 0;
    double lastRight = 0;
    for (int i = 0; i < m_channelInfoList.size(); ++i) {
        auto* tab = new platform::Button;
        tab->setCornerRadius(5);
        platform::ViewTag::setTag(tab, FirstTabTag + i);
        tab->setTitle(m_channelInfoList[i].name);
        tab->setTitleFont(platform::systemFont(15));
        tab->setTitleColor(NewsTabTitleColor);
        connect(tab, &platform::Button::clicked, this, [this, tab] { actionClicked(tab); });
        m_columnListScrollView->addSubview(tab);
        m_columnListScrollView->setFrameInContent(tab, QRectF(x, 7, tabWidth, 24));
        lastRight = x + tabWidth;
        // Each tab starts on a whole point while its width may be fractional. On a 375-point
        // screen the width is 86.75, so the tabs start at 0, 86, 172 and 258, and the last one
        // ends at 344.75, which makes the content 344 + 20 = 364 wide.
        x = std::floor(x + tabWidth);
    }
    m_columnListScrollView->setContentSize(QSizeF(std::floor(lastRight) + 20, m_columnListScrollView->height()));

    const qint64 current = currentChannelInfo().channelID();
    const int pageHeight = m_contextScrollView->height();
    // Stays 0 when no tab has the opener's channel, so the first tab is marked.
    int marked = 0;
    for (int i = 0; i < m_channelInfoList.size(); ++i) {
        auto* list = new ZRColumnInfoListView(QRect(0, 0, width, pageHeight));
        m_contextScrollView->addSubview(list);
        m_contextScrollView->setFrameInContent(list, QRect(i * width, 0, width, pageHeight));
        if (m_channelInfoList[i].channelID() == current)
            marked = i;
    }
    m_contextScrollView->setContentSize(QSizeF(double(width) * m_channelInfoList.size(), pageHeight));
    // The offset must be set before getChannelInfoTableView is called, because that finds its list
    // by the offset.
    m_contextScrollView->setContentOffset(QPointF(marked * m_contextScrollView->width(), 0));
    if (ZRColumnInfoListView* list = getChannelInfoTableView())
        list->requestNewsWithChannelInfo(currentChannelInfo());

    m_currentcolumnClickedButtonTag = FirstTabTag + marked;
    if (platform::Button* tab = tabButton(marked)) {
        scrollTabBarToTab(tab);
        tab->setTitleColor(NewsTabMarkColor);
        const QRect frame = m_columnListScrollView->frameInContent(tab);
        m_channelLineLabel = new QLabel;
        platform::ViewColors::setBackgroundColor(m_channelLineLabel, NewsTabMarkColor);
        m_columnListScrollView->addSubview(m_channelLineLabel);
        m_columnListScrollView->setFrameInContent(
            m_channelLineLabel, QRect(frame.x(), m_columnListScrollView->height() - 1, frame.width(), 1));
    }
}

ZRColumnInfoListView* ZRNewsInfoViewController::getChannelInfoTableView() const
{
    if (!m_contextScrollView)
        return nullptr;
    const QList<ZRColumnInfoListView*> lists =
        m_contextScrollView->contentView()->findChildren<ZRColumnInfoListView*>(Qt::FindDirectChildrenOnly);
    for (ZRColumnInfoListView* list : lists) {
        // The match is exact, so between two pages there is no list. Callers first put the offset
        // on a multiple of the page width.
        if (m_contextScrollView->frameInContent(list).x() == m_contextScrollView->contentOffset().x())
            return list;
    }
    return nullptr;
}

void ZRNewsInfoViewController::scrollTabBarToTab(const QWidget* tab)
{
    // The bar scrolls only for a tab starting beyond the screen width less 100. On a 375-point
    // screen the last tab gives 258 - 275 = -17, which is held at 0.
    const double d = m_columnListScrollView->frameInContent(tab).x() - (platform::Screen::mainScreen().width() - 100);
    m_columnListScrollView->setContentOffset(QPointF(d < 0 ? 0 : d, 0));
}

void ZRNewsInfoViewController::sendEventOfMarkedTab() const
{
    const QString event = eventOfTabTag(m_currentcolumnClickedButtonTag);
    if (!event.isEmpty())
        platform::AnalyticsService::shared().event(event);
}

void ZRNewsInfoViewController::actionClicked(platform::Button* button)
{
    // The event names the tab marked before the tap.
    sendEventOfMarkedTab();
    // The previous tab is looked up by the old tag before the switch overwrites it.
    channelSwitchUIChangeWithPreButton(
        platform::ViewTag::viewWithTag(m_columnListScrollView, m_currentcolumnClickedButtonTag), button);
}

void ZRNewsInfoViewController::scrollViewDidEndDecelerating(platform::ScrollView* scrollView)
{
    if (scrollView != m_contextScrollView)
        return;
    sendEventOfMarkedTab();
    // Fetched before the tag changes below; without a previous tab the marking stays as it was.
    QWidget* previous = platform::ViewTag::viewWithTag(m_columnListScrollView, m_currentcolumnClickedButtonTag);
    if (!qobject_cast<platform::Button*>(previous))
        return;
    const double width = platform::Screen::mainScreen().width();
    // An offset of 750 on a 375-point screen gives 2 + 60000 = 60002. The cast drops any fraction,
    // so an offset between pages counts as the page on its left.
    m_currentcolumnClickedButtonTag = int(std::abs(m_contextScrollView->contentOffset().x()) / width + FirstTabTag);
    channelSwitchUIChangeWithPreButton(
        previous, platform::ViewTag::viewWithTag(m_columnListScrollView, m_currentcolumnClickedButtonTag));
}

// The previous tab is greyed before the current one is coloured, so passing the same tab twice
// leaves it marked and simply reloads its list. When current is not a button, the method ends
// after the greying, with tag, page and underline unchanged.
void ZRNewsInfoViewController::channelSwitchUIChangeWithPreButton(QWidget* previous, QWidget* current)
{
    if (auto* tab = qobject_cast<platform::Button*>(previous))
        tab->setTitleColor(NewsTabTitleColor);
    auto* tab = qobject_cast<platform::Button*>(current);
    if (!tab)
        return;
    tab->setTitleColor(NewsTabMarkColor);
    m_currentcolumnClickedButtonTag = platform::ViewTag::tag(tab);
    scrollTabBarToTab(tab);
    const double width = platform::Screen::mainScreen().width();
    // After a swipe the page is already here; after a tap this line brings it over. The list
    // lookup below depends on it.
    m_contextScrollView->setContentOffset(QPointF(width * (m_currentcolumnClickedButtonTag - FirstTabTag), 0));
    if (m_channelLineLabel) {
        const QRect frame = m_columnListScrollView->frameInContent(tab);
        m_columnListScrollView->setFrameInContent(
            m_channelLineLabel, QRect(frame.x(), m_columnListScrollView->height() - 1, frame.width(), 1));
    }
    // The channel index is taken from the offset, as the list is, so both describe the same page.
    const int index = int(std::abs(m_contextScrollView->contentOffset().x()) / width);
    if (ZRColumnInfoListView* list = getChannelInfoTableView(); list && index < m_channelInfoList.size())
        list->requestNewsWithChannelInfo(m_channelInfoList.at(index));
}
