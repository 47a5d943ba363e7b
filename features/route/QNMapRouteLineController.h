#pragma once

#include "base/QNBaseViewController.h"
#include "features/route/QNCouMapSelHeaderView2.h"
#include "platform/MapSearchErrorCode.h"
#include "platform/PointAnnotation.h"
#include "platform/RouteSearchResult.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace platform {
class TableView;
}

// The route planning page ("路线规划"): the walking, transit or driving routes between a start
// point and a destination, one kind at a time, under a header that swaps the ends, picks
// another start point and chooses the kind. Every refresh searches all three kinds again (transit
// in the start point's city); answers of an older refresh are dropped.
class QNMapRouteLineController : public QNBaseViewController,
                                 public QNCouMapSelHeaderView2Delegate,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNMapRouteLineController(QObject* parent = nullptr);
    ~QNMapRouteLineController() override;

    int routeType() const { return m_routeType; }
    void setRouteType(int routeType) { m_routeType = routeType; }
    int sortIndex() const { return m_sortIndex; }
    void setSortIndex(int sortIndex) { m_sortIndex = sortIndex; }
    std::shared_ptr<platform::PointAnnotation> fromPointAnnotation() const { return m_fromPointAnnotation; }
    void setFromPointAnnotation(std::shared_ptr<platform::PointAnnotation> annotation);
    std::shared_ptr<platform::PointAnnotation> toPointAnnotation() const { return m_toPointAnnotation; }
    void setToPointAnnotation(std::shared_ptr<platform::PointAnnotation> annotation);
    const std::optional<platform::RouteSearchResult>& walkingRouteResult() const { return m_walkingRouteResult; }
    void setWalkingRouteResult(const std::optional<platform::RouteSearchResult>& result)
    {
        m_walkingRouteResult = result;
    }
    const std::optional<platform::RouteSearchResult>& transitRouteResult() const { return m_transitRouteResult; }
    void setTransitRouteResult(const std::optional<platform::RouteSearchResult>& result)
    {
        m_transitRouteResult = result;
    }
    const std::optional<platform::RouteSearchResult>& drivingRouteResult() const { return m_drivingRouteResult; }
    void setDrivingRouteResult(const std::optional<platform::RouteSearchResult>& result)
    {
        m_drivingRouteResult = result;
    }

    platform::TableView* tableView();
    QNCouMapSelHeaderView2* headerView() const { return m_headerView; }

    void refreshDataSource();
    // The hint of a search error code while a kind is shown (empty for codes without one; none
    // at all for codes 3 and 4 unless transit is shown).
    static std::optional<QString> hintForErrorCode(int code, int routeType);
    void showHintErrorCode(int code);

    // QNCouMapSelHeaderView2Delegate
    void couMapSelHeaderViewLocation(QNCouMapSelHeaderView2* header) override;
    void couMapSelHeaderViewSelectedIndex(int kind) override;

    // TableViewDataSource, TableViewDelegate
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didHighlightRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didUnhighlightRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    const std::optional<platform::RouteSearchResult>& shownResult() const;
    void onClickWalkSearch();
    void onClickReverseGeocode();
    void onClickBusSearch(const QString& city);
    void onClickDriveSearch();
    void searchAnswered(const platform::RouteSearchResult& result, quint64 generation);
    platform::RouteNode startNode() const;
    platform::RouteNode endNode() const;

    int m_routeType = 0;
    int m_sortIndex = 0;
    std::shared_ptr<platform::PointAnnotation> m_fromPointAnnotation;
    std::shared_ptr<platform::PointAnnotation> m_toPointAnnotation;
    std::optional<platform::RouteSearchResult> m_walkingRouteResult;
    std::optional<platform::RouteSearchResult> m_transitRouteResult;
    std::optional<platform::RouteSearchResult> m_drivingRouteResult;
    QPointer<platform::TableView> m_tableView;
    QPointer<QNCouMapSelHeaderView2> m_headerView;
    // Counts the refreshes; an answer of an older one is dropped.
    quint64 m_generation = 0;
};
