#pragma once

#include "platform/IndexPath.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QVariant>

class VRTAction;
class VRTPanvizor;
class VRTSceneryTableViewCell;

namespace platform {
class NavigationController;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
} // namespace platform

// What the scenery pages share: the strip's placeholder picture, the scenery list, its filled
// rows and the way to the scenery video page.
class VRTSceneryPages {
public:
    // The strip's size filled with #F4F4F4 and the bundled "loading" or "reload" picture centred.
    static QImage bannerPlaceholder(const QSize& size, const char* pictureName);
    // A plain list of scenery rows without separators on a clear background.
    static platform::TableView* makeSceneryTableView(QWidget* parent, const QRect& frame,
                                                     platform::TableViewDataSource* dataSource,
                                                     platform::TableViewDelegate* delegate);
    static VRTSceneryTableViewCell* sceneryCell(platform::TableView* tableView, const platform::IndexPath& indexPath,
                                                const QString& title, const QString& pictureAddress,
                                                const QVariant& popularity);
    // A row of a scenery: its name, picture and hits.
    static VRTSceneryTableViewCell* actionCell(platform::TableView* tableView, const platform::IndexPath& indexPath,
                                               const VRTAction& scenery);
    // Pushes the camera list of the scenery.
    static void openSceneryCameras(platform::NavigationController* navigation, const VRTAction& scenery);
    // A row of a camera: its name, picture and visits.
    static VRTSceneryTableViewCell* cameraCell(platform::TableView* tableView, const platform::IndexPath& indexPath,
                                               const VRTPanvizor& camera);
    // Pushes the scenery video page of the camera, made through the class registry.
    static void openVideoPage(platform::NavigationController* navigation, const VRTPanvizor& camera);
};
