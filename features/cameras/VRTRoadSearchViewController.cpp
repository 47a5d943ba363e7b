/*
 * Lets the user search road cameras by keyword and lists what the camera service answers. A tap in
 * the search widget reaches searchButtonTouched, whose answer replaces m_searchArray; the table
 * then reads that list back through the data source methods, and a tapped row pushes a play page
 * for its camera. A second list, m_collectRoadList, holds the collected cameras: it is read from
 * file as the view loads, handed to the rows so they can show their collect state, and written out
 * when the page disappears.
 */
#include "features/cameras/VRTRoadSearchViewController.h"

#include "base/VRTSearchTextFieldAndButtonView.h"
#include "base/ZRAppConfig.h"
#include "features/cameras/CamerasLogging.h"
#include "features/cameras/VRTRoadCollectListFile.h"
#include "features/cameras/VRTRoadVideoViewCell.h"
#include "features/cameras/VRTRoadVizoPlayViewController.h"
#include "platform/AnalyticsService.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "services/camera/LumoraSceneNetworkEngine.h"
#include "services/platformserver/ZRAppData.h"

VRTRoadSearchViewController::VRTRoadSearchViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

void VRTRoadSearchViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("搜索"));
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_trafficVideo_searchClick"));
    platform::ViewColors::setBackgroundColor(view(), QColor(248, 248, 248));

    m_searchTextFieldAndButtonView = new VRTSearchTextFieldAndButtonView(view());
    m_searchTextFieldAndButtonView->setDelegate(this);
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setRowHeight(55);
    m_tableView->registerClass<VRTRoadVideoViewCell>(VRTRoadVideoViewCell::ReuseIdentifier);
    platform::ViewColors::setBackgroundColor(m_tableView, Qt::transparent);
    // Places the new children at once, since a layout pass before this point returns early without
    // a table.
    viewWillLayoutSubviews();

    m_collectRoadList = VRTRoadCollectListFile::readroadCollectInfoToFile();
}

void VRTRoadSearchViewController::viewWillLayoutSubviews()
{
    // The table is made after the search widget, so a table that exists means the widget exists
    // too and can be used without its own check.
    if (!m_tableView)
        return;
    // The widget sits under the bars at its own height; the table fills the rest.
    const int top = contentFrameBelowBars().top();
    const int width = view()->width();
    m_searchTextFieldAndButtonView->setGeometry(0, top, width, VRTSearchTextFieldAndButtonView::Height);
    const int tableTop = top + VRTSearchTextFieldAndButtonView::Height;
    // With bars ending at 64, a widget height of 44 and a view 568 high, the table starts at 108
    // and gets 460. A view shorter than tableTop gets height 0, not a negative one.
    m_tableView->setGeometry(0, tableTop, width, std::max(0, view()->height() - tableTop));
}

void VRTRoadSearchViewController::viewWillDisappear(bool animated)
{
    GWAppBaseViewController::viewWillDisappear(animated);
    // The whole list is handed over, so the file helper needs no record of which cameras changed
    // while the page was showing.
    VRTRoadCollectListFile::writeroadCollectInfoToFile(m_collectRoadList);
}

// The loading overlay goes up before the request, and both handlers take it down, so a new way out
// of either handler must remove it as well.
void VRTRoadSearchViewController::searchButtonTouched(QWidget* sender, const QString& searchContent)
{
    Q_UNUSED(sender);
    showLoadingViewInContent();
    VRTInterfaceArgumentsPanvizorList arguments;
    arguments.cityCode = ZRAppConfig::shareInstance().roadSearchCityCode();
    arguments.typeCode = QStringLiteral("1000");
    arguments.keywords = searchContent;
    // The answer may arrive after the page is destroyed. The guarded pointer is null by then, and
    // the handlers return before touching a member.
    QPointer<VRTRoadSearchViewController> self(this);
    LumoraSceneNetworkEngine::shareInstance().panvizorListWithArguments(
        arguments,
        [self](const VRTInterfaceReturnResult& result) {
            if (!self)
                return;
            const auto cameras = result.returnObjectAs<QList<VRTPanvizor>>();
            // An empty answer shows the tip but still goes on, so the rows of the previous search
            // are cleared too.
            if (cameras.isEmpty())
                self->showTipWithContent(QStringLiteral("未找到符合条件的结果"));
            // The list must change before reloadData, because the table takes its row count and
            // cells from it.
            self->m_searchArray = cameras;
            self->m_tableView->reloadData();
            self->removeLoadingView();
            qCDebug(lcCameras) << "road search:" << cameras.size() << "cameras";
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            // A failure leaves m_searchArray and the table alone, so the previous results stay
            // listed behind the tip.
            self->removeLoadingView();
            self->showTipWithContent(QStringLiteral("搜索失败"));
        });
}

void VRTRoadSearchViewController::isCollectRoadVidio(bool isCollect, const VRTPanvizor& panvizor)
{
    VRTRoadCollectListFile::isCollectRoadVidio(m_collectRoadList, isCollect, panvizor);
}

int VRTRoadSearchViewController::numberOfRowsInSection(platform::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return int(m_searchArray.size());
}

platform::TableViewCell* VRTRoadSearchViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                            const platform::IndexPath& indexPath)
{
    // The cast relies on viewDidLoad registering VRTRoadVideoViewCell under this same identifier;
    // another class registered there would make it invalid.
    auto* cell = static_cast<VRTRoadVideoViewCell*>(
        tableView->dequeueReusableCell(VRTRoadVideoViewCell::ReuseIdentifier, indexPath));
    // A dequeued cell may have served another row, so the delegate, the camera and the collect
    // state are set again whenever a cell is handed out.
    cell->setDelegate(this);
    cell->bindCamera(m_searchArray.at(indexPath.row), m_collectRoadList,
                     ZRAppData::shareInstance().currentLocation().coordinate());
    return cell;
}

std::optional<double> VRTRoadSearchViewController::heightForRowAtIndexPath(platform::TableView* tableView,
                                                                           const platform::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return 55;
}

void VRTRoadSearchViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                          const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Checked against the current list, as a search answer may have replaced it: with three
    // cameras, rows 0 to 2 open a page and row 3 does nothing.
    if (indexPath.row < 0 || indexPath.row >= m_searchArray.size())
        return;
    // The page is created only when there is a navigation controller to take it. It copies the
    // camera, so a later search can't change what it plays.
    if (platform::NavigationController* navigation = navigationController())
        navigation->pushViewController(new VRTRoadVizoPlayViewController(m_searchArray.at(indexPath.row)), true);
}
