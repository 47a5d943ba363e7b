/*
 * Gives scenery list pages their shared table, loading and row handling. A derived page calls
 * buildPage first, because the success handlers use m_actionTableView without a check, and then
 * passes a Request to loadFirst or reload. Both put the answer in m_actionList and reload the
 * table, which reads its rows from that list; a tapped row opens the cameras of its scenery.
 */
#include "features/cameras/VRTSceneryActionListViewController.h"

#include "features/cameras/VRTSceneryPages.h"
#include "features/cameras/VRTSceneryTableViewCell.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"

#include <QPointer>

VRTSceneryActionListViewController::VRTSceneryActionListViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

void VRTSceneryActionListViewController::buildPage(const QString& title, const QRect& listFrame)
{
    setTitle(title);
    platform::ViewColors::setBackgroundColor(view(), QColor(0xEE, 0xEE, 0xEE));
    m_actionTableView = VRTSceneryPages::makeSceneryTableView(view(), listFrame, this, this);
}

void VRTSceneryActionListViewController::loadFirst(const Request& request, bool emptyTip)
{
    showLoadingViewInContent();
    QPointer<VRTSceneryActionListViewController> self(this);
    request(
        [self, emptyTip](const VRTInterfaceReturnResult& result) {
            if (!self)
                return;
            // The answer is added to what is already listed, so the empty test below looks at the
            // whole list: with two sceneries present, an empty answer gives no tip.
            self->m_actionList.append(result.returnObjectAs<QList<VRTAction>>());
            if (emptyTip && self->m_actionList.isEmpty())
                self->showTipWithContent(QStringLiteral("未找到符合条件的结果"));
            self->removeLoadingView();
            self->m_actionTableView->reloadData();
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            self->removeLoadingView();
            self->showTipWithContent(QStringLiteral("加载失败"));
        });
}

void VRTSceneryActionListViewController::reload(const Request& request)
{
    QPointer<VRTSceneryActionListViewController> self(this);
    request(
        [self](const VRTInterfaceReturnResult& result) {
            if (!self)
                return;
            // Replaces where loadFirst appends: ten listed sceneries and an answer of three leave
            // three rows.
            self->m_actionList = result.returnObjectAs<QList<VRTAction>>();
            self->m_actionTableView->reloadData();
        },
        [](const platform::Error&) {});
}

int VRTSceneryActionListViewController::numberOfRowsInSection(platform::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return int(m_actionList.size());
}

platform::TableViewCell* VRTSceneryActionListViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                                   const platform::IndexPath& indexPath)
{
    // at() needs a row inside the list. This holds because both loads reload the table right after
    // changing the list, so its row count follows.
    return VRTSceneryPages::actionCell(tableView, indexPath, m_actionList.at(indexPath.row));
}

std::optional<double> VRTSceneryActionListViewController::heightForRowAtIndexPath(platform::TableView* tableView,
                                                                                  const platform::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return RowHeight;
}

void VRTSceneryActionListViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                                 const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // A row outside the current list is ignored after the highlight is cleared; in an empty list
    // even row 0 fails the test.
    if (indexPath.row < 0 || indexPath.row >= m_actionList.size())
        return;
    VRTSceneryPages::openSceneryCameras(navigationController(), m_actionList.at(indexPath.row));
}
