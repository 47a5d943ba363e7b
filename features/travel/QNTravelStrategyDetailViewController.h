#pragma once

#include "base/QNBaseViewController.h"
#include "features/travel/QNTravelContentCellDelegate.h"
#include "features/travel/QNTravelContentDetailFrame.h"
#include "features/travel/QNTravelContentFrames.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace platform {
struct Notification;
class TableView;
} // namespace platform

// "线路攻略": one route strategy under its head picture: the spots it passes as links to their
// details, "显示地图" for all of them on a map, and the strategy's web page at its full height
// in one row. The HUD stays until the page's first height, and goes when there is no strategy
// or no page to wait for.
class QNTravelStrategyDetailViewController : public QNBaseViewController,
                                             public platform::TableViewDataSource,
                                             public platform::TableViewDelegate,
                                             public QNTravelContentCellDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNTravelStrategyDetailViewController(QObject* parent = nullptr);

    const QNTravelContentFrames& contentFrame() const { return m_contentFrame; }
    void setContentFrame(const QNTravelContentFrames& frame) { m_contentFrame = frame; }
    const std::optional<QNStrategyDetail>& strategy() const { return m_strategy; }
    const std::shared_ptr<QNTravelContentDetailFrame>& travelContentDetailFrame() const { return m_frame; }
    double webHeight() const { return m_webHeight; }
    platform::TableView* tableView();
    // How often the row has been reloaded for a new height.
    int heightReloads() const { return m_heightReloads; }

    void loadStrategyDetail();
    void shareStrategy();
    void showContentDetailMap() override;
    void jumpDetailWithTravelId(const QString& travelId, const QString& type) override;
    void strategyPageDidFailLoad() override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void loadedheiht(const platform::Notification& notification);
    void setTableHeader();

    QNTravelContentFrames m_contentFrame;
    std::optional<QNStrategyDetail> m_strategy;
    std::shared_ptr<QNTravelContentDetailFrame> m_frame = std::make_shared<QNTravelContentDetailFrame>();
    double m_webHeight = 0;
    int m_heightReloads = 0;
    QPointer<platform::TableView> m_tableView;
};
