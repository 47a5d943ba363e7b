#pragma once

#include "base/QNBaseViewController.h"
#include "features/travel/QNTravelSceneCellDelegate.h"
#include "features/travel/QNTravelSceneDetailFrame.h"
#include "features/travel/QNTravelSceneFrames.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>
#include <QVariantMap>
#include <optional>

namespace platform {
class TableView;
}

// One travel item (a scenic spot, show, food place or speciality): its pictures over one row of
// facts, the map link, the phone and its coupon; shared from the navigation bar. The entry
// (sceneFrame) gives the item's identifier, title and category; the opener sets the title.
class QNTravelContentDetailViewController : public QNBaseViewController,
                                            public platform::TableViewDataSource,
                                            public platform::TableViewDelegate,
                                            public QNTravelSceneCellDelegate {
    Q_OBJECT
    // For openers through the class registry: "type" and "travel" (a QNTravel).
    Q_PROPERTY(QVariantMap sceneFrame READ sceneFrameValues WRITE setSceneFrameValues)
public:
    Q_INVOKABLE explicit QNTravelContentDetailViewController(QObject* parent = nullptr);

    const QNTravelSceneFrames& sceneFrame() const { return m_sceneFrame; }
    void setSceneFrame(const QNTravelSceneFrames& frame) { m_sceneFrame = frame; }
    QVariantMap sceneFrameValues() const { return m_sceneFrame.values(); }
    void setSceneFrameValues(const QVariantMap& values) { m_sceneFrame = QNTravelSceneFrames::fromValues(values); }

    const std::optional<QNTravelDetail>& travelDetail() const { return m_travelDetail; }
    const QNTravelSceneDetailFrame& travelSceneDetailFrame() const { return m_travelSceneDetailFrame; }
    platform::TableView* tableView();

    // The detail title of a category: "景点详情", "演出活动详情", "餐饮美食详情", "本地特产详情";
    // none for other codes.
    static QString titleForType(int type);
    // Pushes a detail of the entry on the page's stack, titled by the category titleType.
    static void open(platform::ViewController* page, const QNTravelSceneFrames& entry, int titleType);

    void share();
    void mapNavigation() override;
    void jumpCouponWithCouponid(const QString& couponId) override;
    void callUpWithPhoneNo(const QString& phoneNo) override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void sendAnalyticsEvent();
    void loadDetail();

    QNTravelSceneFrames m_sceneFrame;
    std::optional<QNTravelDetail> m_travelDetail;
    QNTravelSceneDetailFrame m_travelSceneDetailFrame;
    QPointer<platform::TableView> m_tableView;
};
