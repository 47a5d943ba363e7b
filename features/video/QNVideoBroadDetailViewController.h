#pragma once

#include "features/radio/QNVideoCouponView.h"
#include "features/video/QNVideoDetailCellDelegate.h"
#include "features/video/QNVideoDetailFullControllerDelegate.h"
#include "features/video/QNVideoDetailPlayView.h"
#include "features/video/QNVideoDetailPlayViewDelegate.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"
#include "services/station/QNVideoDetailModel.h"

#include <QJsonObject>
#include <QPointer>
#include <memory>

// An earlier live channel page, "视频播放": the channel in a player view over the shared movie
// player (no favourite button) and one detail row with the channel's programmes
// ("video/live_detail" made into a detail record by hand). Share needs no login; the navigation
// bar hides while the page shows.
class QNVideoBroadDetailViewController : public platform::ViewController,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate,
                                         public QNVideoDetailCellDelegate,
                                         public QNVideoDetailPlayViewDelegate,
                                         public QNVideoDetailFullControllerDelegate {
    Q_OBJECT
    Q_PROPERTY(QString channel_id READ channel_id WRITE setChannel_id)
public:
    Q_INVOKABLE explicit QNVideoBroadDetailViewController(QObject* parent = nullptr);
    ~QNVideoBroadDetailViewController() override;

    QString channel_id() const { return m_channel_id; }
    void setChannel_id(const QString& channelId) { m_channel_id = channelId; }
    std::shared_ptr<QNVideoDetailModel> model() const { return m_model; }
    QNVideoDetailPlayView* headerView();
    platform::TableView* tableView() const { return m_tableView; }
    QNVideoCouponView* couponView() const { return m_couponView; }
    // The detail record of a "video/live_detail" answer's data.
    static QNVideoDetailModel detailOfLive(const QJsonObject& data);

    void reloadDataSource();
    void clickedCoupon();

    bool videoDetailPlayView(int tag) override;
    bool videoDetailPlayViewFull(QNVideoDetailPlayView* view) override;
    bool videoDetailFullController() override;
    bool videoDetailCellCoupon(QNVideoDetailCell* cell, const QPointF& windowPoint) override;
    platform::MoviePlayer* videoDetailCellPlayer(QNVideoDetailCell* cell) override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;

protected:
    // Around the request for the channel: before it, and once answered (accepted or not).
    virtual void willLoad() {}
    virtual void didLoad(bool accepted) { (void)accepted; }
    // The channel's data: the record, the picture, the table.
    virtual void liveAnswered(const QJsonObject& data);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    QString m_channel_id;
    std::shared_ptr<QNVideoDetailModel> m_model;
    QPointer<QNVideoDetailPlayView> m_headerView;
    QPointer<platform::TableView> m_tableView;
    QPointer<QNVideoCouponView> m_couponView;
};
