/*
 * Lays out a fixed list of entries as buttons, each opening the page class its entry names.
 * entries() is the one table behind both steps: addButton() takes frames and titles from it, and
 * open() uses the same index to find the class. The page comes from QNPageFactory and goes onto
 * the navigation stack.
 */
#include "app/QNDiscoverTableViewController.h"

#include "app/AppDelegate.h"
#include "app/QNPageFactory.h"
#include "base/QNColorTools.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/ViewColors.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNDiscoverTableViewController)

const QList<QNDiscoverTableViewController::Entry>& QNDiscoverTableViewController::entries()
{
    // Frames are written out, not computed, so a new entry needs its own. The columns start at x
    // 20 and 180 and the rows are 90 apart (y 80, 170, 260, 350, 440), which leaves a gap of 30
    // between buttons 60 high.
    static const QList<Entry> list = {
        {QRect(20, 80, 100, 60), QStringLiteral("便民热线"), QStringLiteral("QNHotlineTableViewController"),
         QStringLiteral("便民热线")},
        {QRect(180, 80, 100, 60), QStringLiteral("爆料社区"), QStringLiteral("QNCommunityHomeController"), QString()},
        {QRect(20, 170, 100, 60), QStringLiteral("我的爆料"), QStringLiteral("QNMyCommunityController"),
         QStringLiteral("我的爆料")},
        {QRect(180, 170, 100, 60), QStringLiteral("民意调查"), QStringLiteral("QNInvestigationHomeViewController"),
         QStringLiteral("民意调查")},
        {QRect(20, 260, 100, 60), QStringLiteral("旅游"), QStringLiteral("QNTravelHomeViewController"),
         QStringLiteral("旅游资讯")},
        {QRect(180, 260, 100, 60), QStringLiteral("优惠券"), QStringLiteral("QNCouponHomeController"),
         QStringLiteral("优惠券")},
        {QRect(20, 350, 100, 60), QStringLiteral("音频"), QStringLiteral("QNAudioHomeViewController"),
         QStringLiteral("音频")},
        {QRect(180, 350, 100, 60), QStringLiteral("视频"), QStringLiteral("QNVideoHomeViewController"),
         QStringLiteral("视频")},
        {QRect(20, 440, 100, 60), QStringLiteral("组件"), QStringLiteral("QNCustomViewController"),
         QStringLiteral("组件")},
        {QRect(180, 440, 100, 60), QStringLiteral("活动"), QStringLiteral("QNWebViewController"), QString()},
    };
    return list;
}

QNDiscoverTableViewController::QNDiscoverTableViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

void QNDiscoverTableViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QNColorTools::colorWithHexString(QStringLiteral("#eeeeee")));
    addButton();
}

void QNDiscoverTableViewController::addButton()
{
    const QList<Entry>& list = entries();
    for (int i = 0; i < list.size(); ++i) {
        auto* button = new platform::Button(view());
        button->setGeometry(list[i].frame);
        // A new random colour, transparency included, every time the page is built.
        platform::ViewColors::setBackgroundColor(button, QNColorTools::randomColor());
        button->setTitle(list[i].title);
        button->setTitleColor(Qt::black);
        // The index is captured by value because the click comes long after the loop has ended.
        // With the page as context object, Qt drops the connection when the page is destroyed.
        connect(button, &platform::Button::clicked, this, [this, i] { open(i); });
        button->show();
        // Appended in entry order, so after one addButton() call m_buttons[i] belongs to
        // entries()[i].
        m_buttons.append(button);
    }
}

void QNDiscoverTableViewController::open(int index)
{
    // value() gives a default Entry for an index out of range, such as -1 or 10, and its empty
    // pageClass ends the call below. The const reference keeps that temporary alive to the end of
    // the method.
    const Entry& entry = entries().value(index);
    if (entry.pageClass.isEmpty())
        return;
    platform::ViewController* page = QNPageFactory::makePage(entry.pageClass, entry.pageTitle, {}, entry.title);
    // The stack takes the page; with no navigation controller it is deleted here instead.
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(page, true);
    else
        delete page;
}

void QNDiscoverTableViewController::remoteControlReceivedWithEvent(const platform::RemoteControlEvent& event)
{
    // Takes the same route to the player as QNAppDelegate's handler.
    AppDelegate::sendRemoteControlToPlayer(event);
}
