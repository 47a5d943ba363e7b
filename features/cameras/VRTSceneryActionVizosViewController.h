/*
 * Holds the state of a page that shows one scenery's cameras twice, as a banner strip and as a
 * table. The two views report back through separate delegate overrides and have a list each, so a
 * strip index and a table row are positions in different lists. The page starts from the VRTAction
 * given to its constructor, and of that it stores the two strings.
 */
#pragma once

#include "base/GWAppBaseViewController.h"
#include "base/VRTBannerScrollViewDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/camera/VRTAction.h"
#include "services/camera/VRTPanvizor.h"

#include <QList>

class VRTBannerScrollView;

namespace platform {
class TableView;
}

// The cameras of one scenery: its recommended cameras in a strip over all its cameras. Either
// opens the scenery video page of that camera; the strip's placeholder asks again.
class VRTSceneryActionVizosViewController : public GWAppBaseViewController,
                                            public VRTBannerScrollViewDelegate,
                                            public platform::TableViewDataSource,
                                            public platform::TableViewDelegate {
    Q_OBJECT
public:
    // Equals VRTSceneryTableViewCell::Height, whose cell draws its bottom line at 61, so change
    // both together.
    static constexpr int RowHeight = 62;

    // Keeps the scenery's actionId and name.
    Q_INVOKABLE explicit VRTSceneryActionVizosViewController(const VRTAction& action, QObject* parent = nullptr);

    QString actionId() const { return m_actionId; }
    QString controllertitle() const { return m_controllertitle; }
    VRTBannerScrollView* bannersScrollView() const { return m_bannersScrollView; }
    platform::TableView* vizosTableView() const { return m_vizosTableView; }
    // The list comes back by value: QList shares its data until written to, so the copy is cheap,
    // and it does not follow later changes to the member.
    QList<VRTPanvizor> vizosList() const { return m_vizosList; }
    QList<VRTPanvizor> bannerVizoList() const { return m_bannerVizoList; }

    void bannerScrollViewDidSelectedAtIndex(VRTBannerScrollView* bannerScrollView, int index) override;
    void placeholderSelectedInBannerScrollView(VRTBannerScrollView* bannerScrollView) override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void requestVizos();

    QString m_actionId;
    QString m_controllertitle;
    // Both view pointers start as null, so their getters can return null on a page whose views are
    // not made yet.
    VRTBannerScrollView* m_bannersScrollView = nullptr;
    platform::TableView* m_vizosTableView = nullptr;
    QList<VRTPanvizor> m_vizosList;
    QList<VRTPanvizor> m_bannerVizoList;
};
