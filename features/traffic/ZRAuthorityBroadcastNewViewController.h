#pragma once

#include "base/GWAppScrollViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>

class ZRAuthorityBroadCastCustomRoadConditionHeaderView;
class ZRAuthorityBroadCastNearbyRoadConditionHeaderView;
class ZRBroadcastSwitchView;

namespace platform {
class TableView;
}

// "权威播报": the user's collected roads (section 0, or one empty row of 78 points) and the roads
// near the user (section 1), read from the road state's two stores at every table call and
// followed by observation: a store change reloads its section at once while the page is the
// visible one, else the whole table when the page comes back. From here: a report's detail, a
// keyword search and the button to all roads (segue "AllRoadCondition"), the read-out switch
// panel, and the way back to the road map. Leaving the page stops the read-out unless the road
// map is right under it.
class ZRAuthorityBroadcastNewViewController : public GWAppScrollViewController,
                                              public platform::TableViewDataSource,
                                              public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int RowHeight = 52;
    static constexpr int EmptyRowHeight = 78;

    explicit ZRAuthorityBroadcastNewViewController(QObject* parent = nullptr);
    ~ZRAuthorityBroadcastNewViewController() override;

    platform::ScrollView* scrollView() const override;
    platform::TableView* tableView() const { return m_tableView; }
    ZRBroadcastSwitchView* broadcastSwitchView();
    bool hasBroadcastSwitchView() const { return !m_broadcastSwitchView.isNull(); }
    ZRAuthorityBroadCastCustomRoadConditionHeaderView* customRoadConditionHeaderView() const { return m_customHeader; }
    ZRAuthorityBroadCastNearbyRoadConditionHeaderView* nearbyRoadConditionHeaderView() const { return m_nearbyHeader; }
    bool needsReloadTableView() const { return m_needsReloadTableView; }

    // The record of a row (none for the empty row or another section).
    QVariant itemAtIndexPath(const platform::IndexPath& indexPath) const;

    void userCollectRoadConditionHeadViewVoiceButtonTouched();
    void showHideBroadCastSwitchView();
    void nearbyRoadConditionHeadViewMoreButtonTouched();
    void locationButtonTouched();
    // The search field's return key.
    bool textFieldShouldReturn();

    void loadNearbyRoadCondition();
    void loadUserCollectRoadCondition();
    void loadAllRoadCondition();

    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void prepareForSegue(platform::StoryboardSegue& segue, QObject* sender) override;
    void willMoveToParentViewController(platform::ViewController* parent) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void configureTableView();
    void addObserversForRoadConditon();
    void removeObserversForRoadConditon();
    void storeChanged();
    QVariantList collectedRecords() const;
    QVariantList nearbyRecords() const;

    QPointer<platform::TableView> m_tableView;
    QPointer<ZRBroadcastSwitchView> m_broadcastSwitchView;
    QPointer<ZRAuthorityBroadCastCustomRoadConditionHeaderView> m_customHeader;
    QPointer<ZRAuthorityBroadCastNearbyRoadConditionHeaderView> m_nearbyHeader;
    bool m_needsReloadTableView = false;
    QList<QMetaObject::Connection> m_observations;
    QVariant m_segueSender;
};
