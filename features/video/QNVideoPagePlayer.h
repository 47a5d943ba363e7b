#pragma once

#include "features/video/QNVideoBottomVBar.h"
#include "features/radio/QNVideoCouponView.h"
#include "features/video/QNVideoDetailPlayBarBottom.h"
#include "features/video/QNVideoDetailPlayBarTop.h"
#include "features/video/QNVideoDetailPlayBarTopDelegate.h"
#include "features/video/QNVideoTopVBar.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/MoviePlayer.h"
#include "platform/ViewController.h"

#include "features/video/QNVideoBottomVBarDelegate.h"
#include "features/video/QNVideoDetailPlayBarBottomDelegate.h"
#include "features/video/QNVideoTopVBarDelegate.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <functional>

// The picture of a video page that plays through a movie player of its own (the on-demand
// detail page, the live channel page): a 16:9 area under the status bar with the player (aspect
// fit, no touches) and its spinner over it, the portrait bars over the picture and the
// full-screen bars waiting hidden in the key window. A tap on the picture flips the bars (the
// full-screen bars follow in full screen) and resumes a paused player; full screen turns the
// picture a quarter onto the key window and back. The first load-state change of any player
// stops the spinner and allows full screen. The top bar's buttons are the page's own business;
// the play button, the slider, the full-screen button and the full-screen bars are handled here.
// Both play buttons show what the player does: the pause symbol while it plays, the play
// symbol once it is paused, has reached its end or has failed.
class QNVideoPagePlayer : public QObject,
                          public QNVideoDetailPlayBarBottomDelegate,
                          public QNVideoTopVBarDelegate,
                          public QNVideoBottomVBarDelegate {
    Q_OBJECT
public:
    static constexpr double FullScreenSeconds = 0.3;

    // Builds into the page's view; the top bar's delegate is topDelegate.
    QNVideoPagePlayer(platform::ViewController* page, QNVideoDetailPlayBarTopDelegate* topDelegate);
    ~QNVideoPagePlayer() override;

    platform::MoviePlayer* player() const { return m_player; }
    QWidget* headView() const { return m_headView; }
    QRect oriRect() const { return m_oriRect; }
    platform::ActivityIndicatorView* loading() const { return m_loading; }
    QNVideoDetailPlayBarTop* top() const { return m_top; }
    QNVideoDetailPlayBarBottom* bottom() const { return m_bottom; }
    QNVideoTopVBar* topVBar() const { return m_topVBar; }
    QNVideoBottomVBar* bottomVBar() const { return m_bottomVBar; }
    QNVideoCouponView* couponView() const { return m_couponView; }
    bool isPlay() const { return m_isPlay; }
    void setIsPlay(bool isPlay) { m_isPlay = isPlay; }
    bool isFul() const { return m_isFul; }
    // Whether the pointer was last seen on the picture (its bars lie on it): on a desktop, the
    // finger that holds the bars up.
    bool isPointerOnPicture() const;
    // Runs first on every tap of the picture.
    void setTapped(std::function<void()> tapped) { m_tapped = std::move(tapped); }

    void tapAction();
    // Plays and shows it on the bars.
    void resumePlaying();
    // isPlay takes the value given; the player plays or pauses by it, and both play buttons
    // show it (so a button shows what its next tap turns round).
    void setPlaying(bool play);
    void enterFull();
    void cannelFull();
    void hideFullScreenBars();
    void receiveNotificationLading();
    // Stops the player and lets it go (the page then has none).
    void dropPlayer();
    // The floating coupon tip grown from a point of the key window to (5, y − 26, W − 10,
    // W × 13/16); tapped runs on a tap on it. Replaces an earlier tip.
    QNVideoCouponView* showCouponTip(const QPointF& windowPoint, const QString& picture, const QString& name,
                                     const QString& validity, std::function<void()> tapped);

    bool videoDetailPlayBarBottom(QNVideoDetailPlayBarBottom* bar) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    bool videoDetailPlayBarBottomSlider(float value) override;
    bool videoTopVBar(QNVideoTopVBar* bar) override;
    bool videoBottomVBar(QNVideoBottomVBar* bar) override;

private:
    // isPlay and both play buttons.
    void showPlaying(bool playing);

    QPointer<platform::ViewController> m_page;
    QPointer<platform::MoviePlayer> m_player;
    QPointer<QWidget> m_headView;
    QRect m_oriRect;
    QPointer<platform::ActivityIndicatorView> m_loading;
    QPointer<QNVideoDetailPlayBarTop> m_top;
    QPointer<QNVideoDetailPlayBarBottom> m_bottom;
    QPointer<QNVideoTopVBar> m_topVBar;
    QPointer<QNVideoBottomVBar> m_bottomVBar;
    QPointer<QNVideoCouponView> m_couponView;
    bool m_isPlay = false;
    bool m_isFul = false;
    std::function<void()> m_tapped;
    QPointF m_pointer{-1, -1}; // where the pointer was last seen, on the screen
};
