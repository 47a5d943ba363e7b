#pragma once

#include "base/QNBaseViewController.h"
#include "features/radio/QNMusicBase2Button.h"
#include "features/radio/QNMusicBigWidget.h"
#include "features/radio/QNVideoCouponView.h"
#include "platform/Button.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/station/QNAudioLive_detailModel.h"

#include <QPointer>

// The page of the live radio channel that the shared player plays: the big dial, a strip with
// the listener count and the coupon button, the channel's programmes with the one on air
// highlighted, and previous / play-pause / next below. Opening it brings the player into live
// mode and plays; every "QNMusicManagerChangeData" then fetches the current channel's details,
// so the page follows the dial, its buttons, the media keys and the automatic advance. An answer
// for a channel that is no longer current, or for a page that has gone, is dropped; with no
// channel id nothing is asked.
class QNMusicBroadController : public QNBaseViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit QNMusicBroadController(QObject* parent = nullptr);
    ~QNMusicBroadController() override;

    QNMusicBigWidget* widget();
    QWidget* headerView();
    platform::TableView* tableView();
    QWidget* footerView();
    platform::Button* playsBtn() const { return m_playsBtn; }
    platform::Button* couponBtn() const { return m_couponBtn; }
    QNMusicBase2Button* centerBtn() const { return m_centerBtn; }
    platform::Button* leftBtn() const { return m_leftBtn; }
    platform::Button* rightBtn() const { return m_rightBtn; }
    platform::Button* shareButton() const { return m_shareButton; }
    const QNAudioLive_detailModel& model() const { return m_model; }

    // The left margin and the gaps of the footer's buttons: (screen width − 175) / 4.
    static double footerGap();

    void reloadDataSource();
    void refreshView();
    // The footer's buttons by tag: 0 previous, 1 play or pause, 2 next.
    void clicked(int tag);
    void shareAction();
    // The coupon tip, grown from a point of the key window; its tap opens the coupon.
    void clickedCoupon(const QPointF& windowPoint);
    void clickedCouponTip();
    QNVideoCouponView* couponView() const { return m_couponView; }
    // Reports one play of the current channel; nothing without a channel id.
    void playCount();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void receiveNotification();
    void layoutStack();

    QPointer<QNMusicBigWidget> m_widget;
    QPointer<QWidget> m_headerView;
    QPointer<platform::TableView> m_tableView;
    QPointer<QWidget> m_footerView;
    QPointer<platform::Button> m_playsBtn;
    QPointer<platform::Button> m_couponBtn;
    QPointer<QNMusicBase2Button> m_centerBtn;
    QPointer<platform::Button> m_leftBtn;
    QPointer<platform::Button> m_rightBtn;
    QPointer<platform::Button> m_shareButton;
    QPointer<QNVideoCouponView> m_couponView;
    QNAudioLive_detailModel m_model;
};
