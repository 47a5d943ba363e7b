#pragma once

#include "base/QNBaseViewController.h"
#include "features/radio/QNAudioLiveLayout.h"
#include "features/radio/QNAudioWidget.h"
#include "features/radio/QNBasePlayButton.h"
#include "features/radio/QNBasePlayButtonDelegate.h"
#include "features/radio/QNVideoCouponView.h"
#include "platform/Button.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/station/QNAudioLive_detailModel.h"

#include <QPointer>

// The page of one live radio channel played through the sound tool: the live channel dial, the
// listener strip with the coupon button, the programme list and previous / play-pause / next.
// It keeps its own play flags: the first successful detail load starts the channel (once per
// page); previous and next keep the play display through the next detail (isSL), any other
// channel change resets it; the play counter goes out for the first centre-button play after
// each detail request. Its play state goes out as "QNBasePlayButton" and then
// "QNAudioPlayerSmallWidget2". Without a channel id it shows "10002". Leaving, it stops nothing.
class QNAudioBroadDetailController : public QNBaseViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public QNBasePlayButtonDelegate {
    Q_OBJECT
public:
    static inline const QString DefaultChannelId = QStringLiteral("10002");

    Q_INVOKABLE explicit QNAudioBroadDetailController(QObject* parent = nullptr);
    ~QNAudioBroadDetailController() override;

    QString channel_id() const { return m_channel_id; }
    void setChannel_id(const QString& channelId) { m_channel_id = channelId; }
    const QNAudioLive_detailModel& model() const { return m_model; }
    bool isPlay() const { return m_isPlay; }
    bool isFirst() const { return m_isFirst; }
    bool isFir() const { return m_isFir; }
    bool isSL() const { return m_isSL; }

    QNAudioWidget* widget();
    QWidget* headerView();
    platform::TableView* tableView();
    QWidget* footerView();
    platform::Button* playsBtn() const { return m_header.playsBtn; }
    platform::Button* couponBtn() const { return m_header.couponBtn; }
    QNBasePlayButton* centerBtn() const { return m_centerBtn; }
    platform::Button* leftBtn() const { return m_footer.leftBtn; }
    platform::Button* rightBtn() const { return m_footer.rightBtn; }
    platform::Button* shareButton() const { return m_shareButton; }
    QNVideoCouponView* couponView() const { return m_couponView; }

    void reloadDataSource();
    void refreshView();
    void playCount();
    // The footer's buttons by tag: 0 previous, 1 play or stop, 2 next.
    void clicked(int tag);
    // The coupon tip, grown from a point of the key window; its tap opens the coupon.
    void clickedCoupon(const QPointF& windowPoint);
    void clickedCouponTip();
    void shareAction();
    void reloadDataSourceTest();
    void basePlayButton(bool playing) override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void postPlayState(bool playing);
    void startChannel();

    bool m_isPlay = false;
    bool m_isFirst = false;
    bool m_isFir = false;
    bool m_isSL = false;
    QString m_channel_id;
    QPointer<QNAudioWidget> m_widget;
    QNAudioLiveLayout::HeaderStrip m_header;
    QNAudioLiveLayout::FooterStrip m_footer;
    QPointer<platform::TableView> m_tableView;
    QPointer<QNBasePlayButton> m_centerBtn;
    QPointer<platform::Button> m_shareButton;
    QPointer<QNVideoCouponView> m_couponView;
    QNAudioLive_detailModel m_model;
};
