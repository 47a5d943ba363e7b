/*
 * Lays three day tables side by side in a paging scroll view and fills each from its own request
 * for that day's snapshots of the camera. The Day value ties the parts together: it indexes
 * tables, lists and dates and is also the page number. One object serves all three tables, so the
 * row callbacks first map the table back to its day. A tapped snapshot's address is stored, then
 * handed to the next page while the segue is prepared. The camera's id and name must be set before
 * the view loads, which is when title and requests read them.
 */
#include "features/cameras/VRTZvpstacticsVizoimgViewController.h"

#include "features/cameras/VRTBannerTableViewCell.h"
#include "features/cameras/VRTNoScapeTipView.h"
#include "features/cameras/VRTOneZvpstacticsVizoimageViewController.h"
#include "platform/ClassRegistry.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/StoryboardSegue.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "services/camera/LumoraSceneNetworkEngine.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(VRTZvpstacticsVizoimgViewController)

namespace vrtzvptimeline {
// Returns a reference to one clock shared by all instances, so setNowProvider() can replace it in
// place. A page reads it once, in viewDidLoad(); a later change does not move the days of a page
// already loaded.
std::function<QDateTime()>& nowProvider()
{
    static std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    return now;
}
} // namespace vrtzvptimeline

VRTZvpstacticsVizoimgViewController::VRTZvpstacticsVizoimgViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

void VRTZvpstacticsVizoimgViewController::setNowProvider(std::function<QDateTime()> now)
{
    vrtzvptimeline::nowProvider() = now ? std::move(now) : [] { return QDateTime::currentDateTime(); };
}

void VRTZvpstacticsVizoimgViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    const int width = platform::Screen::mainScreen().width();
    const int top = contentFrameBelowBars().top();
    // What is left under the bars and the day label: a screen 667 high with top at 64 gives 667 -
    // 30 - 64 = 573. The lower bound of 0 keeps a very small screen from producing a negative
    // height.
    const int dayHeight = std::max(0, platform::Screen::mainScreen().height() - DayLabelHeight - top);
    platform::ViewColors::setBackgroundColor(view(), QColor(0xEE, 0xEE, 0xEE));

    m_scapeTime = platform::Label::withFont(view(), QRect(0, top, width, DayLabelHeight), 15, QColor(0x33, 0x33, 0x33));
    m_scapeTime->setAlignment(Qt::AlignCenter);
    m_scapeTime->setText(QStringLiteral("今天"));
    m_scrollView = new platform::ScrollView(view());
    m_scrollView->setGeometry(0, top + DayLabelHeight, width, dayHeight);

    m_scrollView->setDelegate(static_cast<platform::TableViewDelegate*>(this));
    setTitle(m_vizoName);
    showLoadingViewInContent();

    for (int day = PastDay; day <= Today; ++day) {
        // Answers are appended to these lists, so they have to start empty.
        m_banners[day].clear();
        auto* table = new platform::TableView(m_scrollView->contentView());
        table->setGeometry(day * width, 0, width, dayHeight);
        table->setDelegate(this);
        table->setDataSource(this);
        table->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
        table->setContentInset(platform::EdgeInsets{14, 0, 0, 0});
        table->registerClass<VRTBannerTableViewCell>(VRTBannerTableViewCell::ReuseIdentifier);
        m_scrollView->addSubview(table);
        m_tables[day] = table;
    }
    // With a width of 375 the content is 1125 wide and the offset 750 puts the third page, today,
    // in view. This matches the 今天 already set on the label, which is otherwise changed only when
    // a scroll comes to rest.
    m_scrollView->setContentSize(QSizeF(3 * width, dayHeight));
    m_scrollView->setContentOffset(QPointF(2 * width, 0));
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setBounces(false);

    // One reading of the clock serves all three dates, so they stay consistent even if midnight
    // passes meanwhile. The steps back are 86400 and 172800 seconds: 10:00 on the 15th gives the
    // 15th, the 14th and the 13th.
    const QDateTime now = vrtzvptimeline::nowProvider()();
    const QString format = QStringLiteral("yyyy-MM-dd");
    m_dates[Today] = now.toString(format);
    m_dates[Yesterday] = now.addSecs(-86400).toString(format);
    m_dates[PastDay] = now.addSecs(-172800).toString(format);

    // The dates must be filled in by now, since requestDay() copies its date into the arguments.
    // The three answers may come in any order, as each one touches only its own day's table and
    // list.
    requestDay(Today);
    requestDay(Yesterday);
    requestDay(PastDay);
}

void VRTZvpstacticsVizoimgViewController::requestDay(Day day)
{
    VRTInterfaceArgumentsZvDynamicStateVizoimage arguments;
    arguments.imgDate = m_dates[day];
    arguments.vizoId = m_vizoId;
    QPointer<VRTZvpstacticsVizoimgViewController> self(this);
    LumoraSceneNetworkEngine::shareInstance().zvDynamicStateVizoimageWithArguments(
        arguments,
        [self, day](const VRTInterfaceReturnResult& result) {
            if (!self)
                return;
            platform::TableView* table = self->m_tables[day];
            self->m_banners[day].append(result.returnObjectAs<QList<VRTZvpstacticsVizoImage>>());
            // The tip becomes a direct child of the table, which is how noScapeTipView() finds it
            // again and why a second one is not added. Scrolling is switched off so that the tip
            // stays put over the empty table.
            if (self->m_banners[day].isEmpty() && !self->noScapeTipView(table)) {
                auto* tip = new VRTNoScapeTipView(table);
                tip->setGeometry(table->rect());
                tip->show();
                table->setScrollEnabled(false);
            }
            table->reloadData();
            // The first answer of the three, good or bad, takes the loading view away; the other
            // days fill in later without it.
            self->removeLoadingView();
        },
        [self](const platform::Error& error) {
            if (!self)
                return;
            self->removeLoadingView();
            self->showTipWithContent(error.description);
        });
}

VRTNoScapeTipView* VRTZvpstacticsVizoimgViewController::noScapeTipView(platform::TableView* tableView) const
{
    return tableView ? tableView->findChild<VRTNoScapeTipView*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

VRTZvpstacticsVizoimgViewController::Day VRTZvpstacticsVizoimgViewController::dayOf(
    const platform::TableView* tableView) const
{
    // A table that is neither today's nor yesterday's counts as the day before yesterday, so this
    // must be called only with one of the three tables.
    if (tableView == m_tables[Today])
        return Today;
    return tableView == m_tables[Yesterday] ? Yesterday : PastDay;
}

int VRTZvpstacticsVizoimgViewController::numberOfRowsInSection(platform::TableView* tableView, int section)
{
    Q_UNUSED(section);
    return int(m_banners[dayOf(tableView)].size());
}

platform::TableViewCell* VRTZvpstacticsVizoimgViewController::cellForRowAtIndexPath(
    platform::TableView* tableView, const platform::IndexPath& indexPath)
{
    // The cast relies on viewDidLoad() having registered this class under the same identifier for
    // each table.
    auto* cell = static_cast<VRTBannerTableViewCell*>(
        tableView->dequeueReusableCell(VRTBannerTableViewCell::ReuseIdentifier, indexPath));
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    cell->bindData(m_banners[dayOf(tableView)].at(indexPath.row));
    return cell;
}

std::optional<double> VRTZvpstacticsVizoimgViewController::heightForRowAtIndexPath(platform::TableView* tableView,
                                                                                   const platform::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return RowHeight;
}

void VRTZvpstacticsVizoimgViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                                  const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const QList<VRTZvpstacticsVizoImage>& banners = m_banners[dayOf(tableView)];
    if (indexPath.row < 0 || indexPath.row >= banners.size())
        return;
    // Stored before the segue is started, because prepareForSegue() reads it to fill the
    // destination page.
    m_selectedImageUrl = banners.at(indexPath.row).imageUrl;
    performSegueWithIdentifier(SegueIdentifier, this);
}

void VRTZvpstacticsVizoimgViewController::prepareForSegue(platform::StoryboardSegue& segue, QObject* sender)
{
    Q_UNUSED(sender);
    if (segue.identifier() != SegueIdentifier)
        return;
    if (auto* page = qobject_cast<VRTOneZvpstacticsVizoimageViewController*>(segue.destinationViewController())) {
        page->setImageString(m_selectedImageUrl);
        page->setTitle(m_vizoName);
    }
}

void VRTZvpstacticsVizoimgViewController::scrollViewDidEndDecelerating(platform::ScrollView* scrollView)
{
    // The tables have this object as their delegate too, and their own offsets say nothing about
    // the day shown.
    if (scrollView != m_scrollView)
        return;
    // With a width of 375, offset 0 shows the oldest date, 375 yesterday's date and 750 the word
    // 今天. An offset between two pages counts as the left one, so 374 is still the oldest day.
    const double x = scrollView->contentOffset().x();
    const double width = scrollView->width();
    if (x < width)
        m_scapeTime->setText(m_dates[PastDay]);
    else if (x < 2 * width)
        m_scapeTime->setText(m_dates[Yesterday]);
    else
        m_scapeTime->setText(QStringLiteral("今天"));
}
