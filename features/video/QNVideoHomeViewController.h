#pragma once

#include "base/QNBaseViewController.h"
#include "base/QNSearchBar.h"
#include "base/VRTBannerScrollView.h"
#include "base/VRTBannerScrollViewDelegate.h"
#include "features/video/QNVideoHomeCell2Delegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/platformserver/ZRMainMessageInfo.h"
#include "services/station/QNVideoGroupModel.h"

#include <QList>
#include <QPointer>
#include <memory>

namespace platform {
class TableView;
}

// The video side's entry page, "视频": under the advert banner one table whose rows are
// sections (the live channels, the recommended on-demand groups, the short-video groups, the
// categories) with the search row second. It loads its sections once, by four station requests
// strictly in turn, each started when the one before has been answered or has failed; the
// first three fail silently, the last shows the answer's "desp" or "网络不给力!". The chain
// ends with the page. Its rows open every other video page; leaving the page stops the inline
// short video and takes its play button away.
class QNVideoHomeViewController : public QNBaseViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public VRTBannerScrollViewDelegate,
                                  public QNVideoHomeCell2Delegate {
    Q_OBJECT
public:
    static constexpr double SearchRowHeight = 60;

    Q_INVOKABLE explicit QNVideoHomeViewController(QObject* parent = nullptr);
    ~QNVideoHomeViewController() override;

    QList<std::shared_ptr<QNVideoGroupModel>> dataArray() const { return m_dataArray; }
    platform::TableView* tableView();
    VRTBannerScrollView* bannersScrollView() const { return m_bannersScrollView; }
    QList<ZRMainMessageInfo> bannersAdvsList() const { return m_bannersAdvsList; }
    QNSearchBar* searchBar() const { return m_searchBar; }
    // The section a row shows: row 0 the first, row 1 none (the search row), row r ≥ 2 the
    // section r − 1; -1 for the search row and for rows without a section.
    int sectionIndexOfRow(int row) const;

    void collectList();
    void search();
    void refreshDataSource();
    void refreshDataSourceByType(int type);
    void banners();
    // The advert request and its handling (also on a tap on the placeholder).
    void requestAdverts();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    void bannerScrollViewDidSelectedAtIndex(VRTBannerScrollView* bannerScrollView, int index) override;
    void placeholderSelectedInBannerScrollView(VRTBannerScrollView* bannerScrollView) override;

    bool videoHomeCell(QNVideoHomeCell2* cell) override;
    bool videoHomeMore(QNVideoHomeCell2* cell) override;
    bool videoHomeCellPraise(QNVideoHomeCell2* cell) override;
    bool videoHomeCellShare(QNVideoHomeCell2* cell) override;

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

private:
    // Pushes a page of this or another feature by its class name (a stand-in while the class
    // is not built), with its values.
    void pushPage(const QString& className, const QString& title = {}, const QVariantMap& values = {});
    // A step's answer: the sections it makes.
    void appendSections(int type, const QJsonObject& data);

    QList<std::shared_ptr<QNVideoGroupModel>> m_dataArray;
    QPointer<platform::TableView> m_tableView;
    QPointer<VRTBannerScrollView> m_bannersScrollView;
    QList<ZRMainMessageInfo> m_bannersAdvsList;
    QPointer<QNSearchBar> m_searchBar;
};
