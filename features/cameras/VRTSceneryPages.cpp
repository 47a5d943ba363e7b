/*
 * Builds the list, the rows and the page changes that scenery screens have in common, as static
 * functions without state of their own. A table made by makeSceneryTableView has the row class
 * registered that sceneryCell later dequeues, and actionCell and cameraCell only choose which
 * fields go into such a row. The two open functions push a new page and leave nothing allocated
 * when there is no navigation controller.
 */
#include "features/cameras/VRTSceneryPages.h"

#include "base/GWImageService.h"
#include "base/PubFunction.h"
#include "features/cameras/VRTSceneryActionVizosViewController.h"
#include "features/cameras/VRTSceneryTableViewCell.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "services/camera/VRTAction.h"
#include "services/camera/VRTPanvizor.h"

#include <QLabel>

QImage VRTSceneryPages::bannerPlaceholder(const QSize& size, const char* pictureName)
{
    const QImage picture =
        GWImageService::imageNamedInBundle(QString::fromLatin1(pictureName), QStringLiteral("VRTMainViewImage"));
    return PubFunction::createImageWithSize(size, QColor(0xF4, 0xF4, 0xF4), picture);
}

platform::TableView* VRTSceneryPages::makeSceneryTableView(QWidget* parent, const QRect& frame,
                                                           platform::TableViewDataSource* dataSource,
                                                           platform::TableViewDelegate* delegate)
{
    auto* tableView = new platform::TableView(parent);
    tableView->setGeometry(frame);
    tableView->setFrameShape(QFrame::NoFrame);
    tableView->setRowHeight(VRTSceneryTableViewCell::Height);
    // sceneryCell dequeues under this same identifier and casts without a check, so a table passed
    // to it must have had this class registered.
    tableView->registerClass<VRTSceneryTableViewCell>(VRTSceneryTableViewCell::ReuseIdentifier);
    platform::ViewColors::setBackgroundColor(tableView, Qt::transparent);
    // Both are plain pointers to objects the caller owns; nothing here takes them over.
    tableView->setDataSource(dataSource);
    tableView->setDelegate(delegate);
    return tableView;
}

VRTSceneryTableViewCell* VRTSceneryPages::sceneryCell(platform::TableView* tableView,
                                                      const platform::IndexPath& indexPath, const QString& title,
                                                      const QString& pictureAddress, const QVariant& popularity)
{
    auto* cell = static_cast<VRTSceneryTableViewCell*>(
        tableView->dequeueReusableCell(VRTSceneryTableViewCell::ReuseIdentifier, indexPath));
    // Rows are reused, so title, picture and popularity are set on each call; a skipped one would
    // still show the row's earlier scenery.
    cell->titleLabel()->setText(title);
    cell->loadSceneryImage(pictureAddress);
    cell->setPopularity(popularity);
    return cell;
}

VRTSceneryTableViewCell* VRTSceneryPages::actionCell(platform::TableView* tableView,
                                                     const platform::IndexPath& indexPath, const VRTAction& scenery)
{
    return sceneryCell(tableView, indexPath, scenery.actionName, scenery.thumUrl, scenery.hits);
}

void VRTSceneryPages::openSceneryCameras(platform::NavigationController* navigation, const VRTAction& scenery)
{
    // The check comes before the allocation, so without a navigation controller no page is made.
    if (navigation)
        navigation->pushViewController(new VRTSceneryActionVizosViewController(scenery), true);
}

VRTSceneryTableViewCell* VRTSceneryPages::cameraCell(platform::TableView* tableView,
                                                     const platform::IndexPath& indexPath, const VRTPanvizor& camera)
{
    return sceneryCell(tableView, indexPath, camera.puName, camera.thumUrl, camera.visittimes);
}

void VRTSceneryPages::openVideoPage(platform::NavigationController* navigation, const VRTPanvizor& camera)
{
    // The page is made by its registered name, with the camera wrapped in a QVariant as the one
    // constructor argument. The name must match the string that
    // VRTSceneryVideoPlayViewController.cpp registers.
    platform::ViewController* page = platform::ClassRegistry::shared().create(
        QStringLiteral("VRTSceneryVideoPlayViewController"), {QVariant::fromValue(camera)});
    // Both are needed for a push. If only the page exists it is deleted here, and deleting a null
    // page does nothing.
    if (page && navigation)
        navigation->pushViewController(page, true);
    else
        delete page;
}
