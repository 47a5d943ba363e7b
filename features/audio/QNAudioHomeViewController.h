#pragma once

#include "base/QNBaseViewController.h"
#include "base/QNSearchBar.h"
#include "base/VRTBannerScrollView.h"
#include "base/VRTBannerScrollViewDelegate.h"
#include "features/audio/QNAudioHomeCell2Delegate.h"
#include "features/radio/QNMusicSmallWidget.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/platformserver/ZRMainMessageInfo.h"
#include "services/station/QNAudioGroupModel.h"

#include <QList>
#include <QPointer>
#include <memory>

class QNMusicBigWidget;

namespace platform {
class TableView;
}

// The radio's entry page, "音频": a table header of the advert banner, the big live dial, a pull
// indicator while pulled and an inert search bar, over one row per recommended programme group
// and a last row of categories. The rows come from "audio/vod_recom" and then "audio/category"
// ("is_all" "3"), the second asked only after the first was accepted. The header is built anew
// at load and on every scroll event from the pull sum (the sum of the offsets since the last
// drag or deceleration ended, as the station app has always added them); a drag ending with a
// sum below -100 opens the live radio page once the player's second list holds items. Past its
// header the small now-playing bar is pinned over the page. One dial serves all audio homes: a
// home that loads its view lets go of it and makes a new one.
class QNAudioHomeViewController : public QNBaseViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public VRTBannerScrollViewDelegate,
                                  public QNAudioHomeCell2Delegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNAudioHomeViewController(QObject* parent = nullptr);
    ~QNAudioHomeViewController() override;

    // The holder of the banner: 160 high on a 320-point screen, else W × 160 / 320 truncated.
    static int bannerHolderHeight();

    QList<std::shared_ptr<QNAudioGroupModel>> dataArray() const { return m_dataArray; }
    platform::TableView* tableView();
    QWidget* tableHeaderView() const { return m_tableHeaderView; }
    QWidget* bannerView() const { return m_bannerView; }
    VRTBannerScrollView* bannersScrollView() const { return m_bannersScrollView; }
    QList<ZRMainMessageInfo> bannersAdvsList() const { return m_bannersAdvsList; }
    QNMusicSmallWidget* smallWidget();
    QNSearchBar* searchBar() const { return m_searchBar; }
    double pullSum() const { return m_a; }
    // The dial all audio homes share (nullptr once released and not yet made again).
    static QNMusicBigWidget* sharedDial();

    void headerViewBy(int pullHeight);
    void refreshDataSource();
    void refreshDataSourceByType(int type);
    void banners();
    void search();
    void collectList();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;

    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;

    void bannerScrollViewDidSelectedAtIndex(VRTBannerScrollView* bannerScrollView, int index) override;
    void placeholderSelectedInBannerScrollView(VRTBannerScrollView* bannerScrollView) override;

    bool audioHomeCell(QNAudioHomeCell2* cell) override;
    bool audioHomeMore(QNAudioHomeCell2* cell) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void requestAdverts();
    void pushPage(const QString& className, const QString& title = {}, const QVariantMap& values = {});

    QList<std::shared_ptr<QNAudioGroupModel>> m_dataArray;
    QPointer<platform::TableView> m_tableView;
    QPointer<QWidget> m_tableHeaderView;
    QPointer<QWidget> m_bannerView;
    QPointer<VRTBannerScrollView> m_bannersScrollView;
    QList<ZRMainMessageInfo> m_bannersAdvsList;
    QPointer<QNMusicSmallWidget> m_smallWidget;
    QPointer<QNSearchBar> m_searchBar;
    double m_a = 0;
    bool m_buildingHeader = false;
    // The shape the header was last laid out for.
    int m_headerWidth = -1;
    int m_headerPull = -1;
    QPointer<QWidget> m_pullIndicator;
};
