#pragma once

#include "features/cameras/RoadVideoViewCellDelegate.h"
#include "platform/TableViewCell.h"
#include "platform/WeakDelegate.h"
#include "services/camera/VRTPanvizor.h"

#include <QGeoCoordinate>
#include <QList>

namespace platform {
class Button;
class ImageView;
} // namespace platform

// The 57-point row of a road camera: its name, visitor count, distance and a collect button.
// The row keeps the camera it was last given.
class VRTRoadVideoViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr int Height = 57;

    explicit VRTRoadVideoViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                                  QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_titleLabel; }
    platform::ImageView* visitImageView() const { return m_visitImageView; }
    QLabel* visitCoutLabel() const { return m_visitCoutLabel; }
    platform::ImageView* locationImageView() const { return m_locationImageView; }
    QLabel* distanceLabel() const { return m_distanceLabel; }
    platform::Button* collectButton() const { return m_collectButton; }

    const VRTPanvizor& vizos() const { return m_vizos; }
    RoadVideoViewCellDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(RoadVideoViewCellDelegate* delegate) { m_delegate.set(delegate); }

    // Keeps the camera, marks it collected when a camera of the list has its vizoId text, and
    // shows the collect button selected exactly then.
    void judgeIsSelectPanvizor(const VRTPanvizor& panvizor, const QList<VRTPanvizor>& hadCollectRoadVizo);
    // The kept camera's distance from the location: "距离%@公里" with two decimals in yellow, or
    // "未知" in grey when the camera has no coordinates or the location is unknown.
    void showDistanceFromLocation(const QGeoCoordinate& location);
    // Shows the camera as both road camera lists do: its name, its visitor count ("0人" without
    // one), whether it is collected and its distance from the location.
    void bindCamera(const VRTPanvizor& camera, const QList<VRTPanvizor>& collected, const QGeoCoordinate& location);
    // The collect button's tap: counted, then the button flips and the delegate is told.
    void favSelected();

    static inline const QString ReuseIdentifier = QStringLiteral("RoadCell");

private:
    QLabel* m_titleLabel = nullptr;
    platform::ImageView* m_visitImageView = nullptr;
    QLabel* m_visitCoutLabel = nullptr;
    platform::ImageView* m_locationImageView = nullptr;
    QLabel* m_distanceLabel = nullptr;
    platform::Button* m_collectButton = nullptr;
    VRTPanvizor m_vizos;
    platform::WeakDelegate<RoadVideoViewCellDelegate> m_delegate;
};
