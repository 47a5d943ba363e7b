/*
 * Adds the channel's information block and a row for each programme to the parent's live page,
 * which itself sends the request and plays the stream. The overridden hooks run in a fixed order
 * for an answered request: willLoad() before it is sent, didLoad() when the answer comes, and
 * liveAnswered() only if it was accepted. The block and the choice of the top row come from static
 * helpers of QNVideoBroadDetail2Controller, fed with this page's own m_liveModel.
 */
#include "features/video/QNVideoBroadDetailController.h"

#include "base/QNHUD.h"
#include "base/QNNetworkKindHint.h"
#include "features/video/QNVideoBroadDetail2Controller.h"
#include "features/video/QNVideoProgramListCell.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/ViewFrame.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVideoBroadDetailController)

QNVideoBroadDetailController::QNVideoBroadDetailController(QObject* parent)
    : QNVideoBroadDetailViewController(parent)
{
}

void QNVideoBroadDetailController::viewDidLoad()
{
    QNVideoBroadDetailViewController::viewDidLoad();
    // The parent's viewDidLoad() creates the table, so these settings have to follow it.
    tableView()->setContentInset(platform::EdgeInsets{5, 0, 5, 0});
    tableView()->setBounces(true);
    QNNetworkKindHint::show();
}

void QNVideoBroadDetailController::willLoad()
{
    QNHUD::showHudInView(this, view(), QStringLiteral("刷新数据..."));
}

void QNVideoBroadDetailController::didLoad(bool accepted)
{
    // The loading sign comes down for a refused or failed request as well as for a good one.
    QNHUD::hideHud(this);
    if (!accepted) {
        if (platform::NavigationController* navigation = navigationController())
            navigation->setNavigationBarHidden(false, false);
    }
}

void QNVideoBroadDetailController::liveAnswered(const QJsonObject& data)
{
    // The parent goes first because it fills its own m_model, which the coupon tap below reads.
    QNVideoBroadDetailViewController::liveAnswered(data);
    m_liveModel = QNVideoLiveDetailModel(data);
    // Each answer builds a new block, so the old one is deleted first; on the first answer the
    // pointer is null and the delete does nothing.
    delete m_centerView.data();
    m_centerView = QNVideoBroadDetail2Controller::liveInfoBlock(
        view(), *m_liveModel, this, [this](const QPointF& point) { videoDetailCellCoupon(nullptr, point); });
    const QRect picture = headerView()->geometry();
    // QRect::bottom() is y + height - 1, hence the + 1: a picture at y 20 and 234 high has
    // bottom() 253, and the block starts at 254. The QRectF used for the table needs no such step.
    const QRectF center(0, picture.bottom() + 1, picture.width(), platform::ViewFrame::frame(m_centerView).height());
    platform::ViewFrame::setFrame(m_centerView, center);
    m_centerView->show();
    platform::TableView* table = tableView();
    platform::ViewFrame::setFrame(table,
                                  QRectF(0, center.bottom(), center.width(), view()->height() - center.bottom()));
    table->reloadData();
    const int row = QNVideoBroadDetail2Controller::rowAtTopForProgrammeOnAir(*m_liveModel);
    if (row >= 0) {
        table->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(row, 0),
                                      platform::TableView::ScrollPosition::Top, false);
    }
}

int QNVideoBroadDetailController::numberOfRowsInSection(platform::TableView*, int)
{
    return m_liveModel ? int(m_liveModel->program_list.size()) : 0;
}

platform::TableViewCell* QNVideoBroadDetailController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                             const platform::IndexPath& indexPath)
{
    QNVideoProgramListCell* cell = QNVideoProgramListCell::cellWithTableView(tableView);
    if (m_liveModel && indexPath.row < m_liveModel->program_list.size())
        cell->setModel(m_liveModel->program_list.at(indexPath.row));
    return cell;
}

std::optional<double> QNVideoBroadDetailController::heightForRowAtIndexPath(platform::TableView*,
                                                                            const platform::IndexPath& indexPath)
{
    if (!m_liveModel || indexPath.row >= m_liveModel->program_list.size())
        return 0;
    return QNVideoProgramListCell::heightWithContent(m_liveModel->program_list.at(indexPath.row));
}
