/*
 * Declares a page that is at once the data source and delegate of its table, the delegate of its
 * banner strip and the owner told of header taps. It is made for one city, whose code goes into
 * both of its requests. The table's sections, the scenery list and the header list share one
 * index, so they must change together.
 */
#pragma once

#include "base/GWAppBaseViewController.h"
#include "base/VRTBannerScrollViewDelegate.h"
#include "features/cameras/AreaViewDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/camera/VRTAction.h"
#include "services/camera/VRTArea.h"

#include <QList>
#include <QPointer>

class VRTBannerScrollView;
class VRTRoadAreaHeadView;

namespace platform {
class TableView;
}

// The sceneries of one city: its best sceneries in a strip (only when it has any) over every
// scenery as a section of cameras that opens and closes on a tap of its header.
class VRTHotCitySceneryViewController : public GWAppBaseViewController,
                                        public AreaViewDelegate,
                                        public VRTBannerScrollViewDelegate,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
    Q_OBJECT
public:
    // In the same units as the table's frame; heightForRowAtIndexPath returns it for each camera
    // row.
    static constexpr int RowHeight = 62;
    // Sent with the city code when the scenery list is requested; the banner request does not
    // carry it.
    static inline const QString TypeCode = QStringLiteral("1001");

    // Q_INVOKABLE lets the page also be created through Qt's meta-object system, with the city as
    // argument.
    Q_INVOKABLE explicit VRTHotCitySceneryViewController(const VRTArea& cityInfo, QObject* parent = nullptr);
    ~VRTHotCitySceneryViewController() override;

    VRTArea cityInfo() const { return m_cityInfo; }
    QList<VRTAction> bannerActions() const { return m_bannerActions; }
    QList<VRTAction> sceneryActionList() const { return m_sceneryActionList; }
    QList<VRTRoadAreaHeadView*> headViewArray() const;
    VRTBannerScrollView* bannersScrollView() const { return m_bannersScrollView; }
    platform::TableView* hotCitySceneryTableView() const { return m_hotCitySceneryTableView; }

    void selectedWith(VRTRoadAreaHeadView* headView) override;
    void bannerScrollViewDidSelectedAtIndex(VRTBannerScrollView* bannerScrollView, int index) override;

    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void requestBestSceneries();
    void requestSceneries();
    // Builds the strip and shrinks the table to make room; does nothing once the strip exists.
    void showBestSceneries();
    // The cameras of scenery i, or nullptr when it has none listed.
    const QList<VRTPanvizor>* camerasOf(int section) const;

    // Set at construction and not changed after; its name becomes the page title.
    VRTArea m_cityInfo;
    // In the order of the strip's banners, so a tapped index applies to both.
    QList<VRTAction> m_bannerActions;
    QList<VRTAction> m_sceneryActionList;
    // Entry i is the header of scenery i. The pointers are guarded because a header that has
    // gained a parent can be destroyed along with it.
    QList<QPointer<VRTRoadAreaHeadView>> m_headViewArray;
    // Stays nullptr until best sceneries arrive, which also marks that the strip is still to be
    // built.
    VRTBannerScrollView* m_bannersScrollView = nullptr;
    // nullptr until viewDidLoad has run.
    platform::TableView* m_hotCitySceneryTableView = nullptr;
};
