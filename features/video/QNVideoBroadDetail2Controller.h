#pragma once

#include "features/video/QNVideoBottomVBar.h"
#include "features/radio/QNVideoCouponView.h"
#include "features/video/QNVideoDetailPlayBarBottom.h"
#include "features/video/QNVideoDetailPlayBarTop.h"
#include "features/video/QNVideoPagePlayer.h"
#include "features/video/QNVideoTopVBar.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/Button.h"
#include "platform/MoviePlayer.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"
#include "services/station/QNVideoLiveDetailModel.h"

#include <QPointer>
#include <functional>
#include <optional>

namespace platform {
class TableView;
}

// The page of one live television channel, "视频播放": the channel's picture from a player of
// the page's own (fitted, letterboxed) under the portrait bars, then the programme on air, the
// channel, the play count and a coupon button when the channel has a coupon, then the day's
// programmes scrolled so that the one before the programme on air stands at the top. The
// picture turns to full screen (onto the window, a quarter turn, with side bars) and back. The
// page stops the shared audio player when it loads and hides the navigation bar while it shows.
// Any movie player's first load-state change stops its spinner and enables full screen. Answers
// for a page that has gone are dropped.
class QNVideoBroadDetail2Controller : public platform::ViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public QNVideoDetailPlayBarTopDelegate {
    Q_OBJECT
    Q_PROPERTY(QString channel_id READ channel_id WRITE setChannel_id)
public:
    Q_INVOKABLE explicit QNVideoBroadDetail2Controller(QObject* parent = nullptr);
    ~QNVideoBroadDetail2Controller() override;

    QString channel_id() const { return m_channel_id; }
    void setChannel_id(const QString& channelId) { m_channel_id = channelId; }

    const std::optional<QNVideoLiveDetailModel>& model() const { return m_model; }
    // The picture, its player and its bars (made when the view loads).
    QNVideoPagePlayer* pagePlayer() const { return m_pagePlayer; }
    platform::MoviePlayer* headerView() const { return m_pagePlayer ? m_pagePlayer->player() : nullptr; }
    QWidget* headView() const { return m_pagePlayer ? m_pagePlayer->headView() : nullptr; }
    QRect oriRect() const { return m_pagePlayer ? m_pagePlayer->oriRect() : QRect(); }
    platform::ActivityIndicatorView* loading() const { return m_pagePlayer ? m_pagePlayer->loading() : nullptr; }
    QNVideoDetailPlayBarTop* top() const { return m_pagePlayer ? m_pagePlayer->top() : nullptr; }
    QNVideoDetailPlayBarBottom* bottom() const { return m_pagePlayer ? m_pagePlayer->bottom() : nullptr; }
    QNVideoTopVBar* topVBar() const { return m_pagePlayer ? m_pagePlayer->topVBar() : nullptr; }
    QNVideoBottomVBar* bottomVBar() const { return m_pagePlayer ? m_pagePlayer->bottomVBar() : nullptr; }
    QNVideoCouponView* couponView() const { return m_pagePlayer ? m_pagePlayer->couponView() : nullptr; }
    bool isPlay() const { return m_pagePlayer && m_pagePlayer->isPlay(); }
    bool isFul() const { return m_pagePlayer && m_pagePlayer->isFul(); }
    QWidget* centerView();
    // The information block of a channel: programme on air, coupon button, channel, play count,
    // a line; W wide, as high as its line's bottom. couponTapped gets the window point.
    static QWidget* liveInfoBlock(QWidget* parent, const QNVideoLiveDetailModel& model, QObject* context,
                                  std::function<void(const QPointF&)> couponTapped);
    // The row to put at the top: the one before the first programme on air from the second on;
    // -1 for none.
    static int rowAtTopForProgrammeOnAir(const QNVideoLiveDetailModel& model);
    platform::TableView* tableView();
    platform::Button* couponButton() const { return m_couponButton; }

    void reloadDataSource();
    void playCount();
    void setupData();
    // The top bar's tag: 0 back, 2 share.
    void videoDetailPlayView(int tag);
    // The coupon button's tap at a point of the key window.
    void clickedCoupon(const QPointF& windowPoint);
    // The tip's tap.
    void clickedCouponTip();

    bool videoDetailPlayBarTop(QNVideoDetailPlayBarTop* bar) override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void scrollToProgrammeOnAir();
    void setNavigationBarHidden(bool hidden);

    QString m_channel_id;
    std::optional<QNVideoLiveDetailModel> m_model;
    QPointer<QNVideoPagePlayer> m_pagePlayer;
    QPointer<QWidget> m_centerView;
    QPointer<platform::TableView> m_tableView;
    QPointer<platform::Button> m_couponButton;
};
