#pragma once

#include "features/video/QNVidelShortTextViewDelegate.h"
#include "features/video/QNVidelShortViewDelegate.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/Control.h"
#include "platform/ImageView.h"
#include "platform/WeakDelegate.h"
#include "services/station/QNVidelShortModel.h"

#include <QPointer>
#include <memory>

class QNVideoShortListBar;
class QNVidelShortTextView;

namespace platform {
class Button;
class MoviePlayer;
} // namespace platform

// The tile of one short video in a list: its picture and caption (the caption strip on the
// home page, the title bar in a list), and once tapped the video playing in place. All tiles
// share one movie player and one play button, which move to the tile tapped last, so at most
// one short video plays at a time.
//
// States: 0 idle, 1 playing, 2 paused, 3 finished. A tap starts an idle tile (or one that lost
// the player to another); on the tile holding the player it pauses a playing tile and plays
// any other. Each layout pass drives the shared player by the tile's state, so an idle tile's
// layout stops a prepared shared player. A finish notice of any player turns the tile
// finished when the shared player has all of its media.
//
// A sideways drag moves the tile inside its superview (which clips) over the share panel
// (dragged left) or the praise panel (dragged right), at most 135 points; a release at 90 or
// more shares or praises, then the tile snaps back at once. A touch the system cancels leaves
// the tile where it was dragged. Praise (from the drag or a strip) raises the shown count by
// one and tells the delegate only while a user is logged in.
class QNVidelShortView : public platform::Control, public QNVidelShortTextViewDelegate {
    Q_OBJECT
public:
    static constexpr double PanelWidth = 135;
    static constexpr double ReleaseDistance = 90;

    explicit QNVidelShortView(QWidget* parent = nullptr);
    ~QNVidelShortView() override;

    // --- the class-wide player and button
    // The shared player, made when there is none: no controls, aspect fill, a view that takes
    // no touches.
    static platform::MoviePlayer* sharedMoviePlayController();
    // Takes the shared player's view off the screen, stops the player and drops it; nothing
    // without one. The play button stays where it is.
    static void reset();
    // The shared play button: its picture shows only while selected; made once.
    static platform::Button* sharedPlayButton();
    static bool hasSharedMoviePlayController();
    // The point of the last touch down on any tile, in that tile's coordinates.
    static QPointF touchDownPoint();

    // --- the tile
    std::shared_ptr<QNVidelShortModel> data() const { return m_data; }
    void setData(std::shared_ptr<QNVidelShortModel> data);
    QNVidelShortViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNVidelShortViewDelegate* delegate) { m_delegate.set(delegate); }
    bool isHomepage() const { return m_isHomepage; }
    void setIsHomepage(bool isHomepage);
    int playState() const { return m_playState; }
    int isDrag() const { return m_isDrag; }

    platform::ImageView* imageView() const { return m_imageView; }
    QNVidelShortTextView* textView() const { return m_textView; }
    QNVideoShortListBar* textView2() const { return m_textView2; }
    QWidget* shareView() const { return m_shareView; }
    platform::ImageView* shareImageView() const { return m_shareImageView; }
    QWidget* praiseView() const { return m_praiseView; }
    platform::ImageView* purpleImageView() const { return m_purpleImageView; }
    platform::ActivityIndicatorView* loading() const { return m_loading; }
    // The icons' scale from their 20 points.
    double shareIconScale() const;
    double praiseIconScale() const;

    // The icons' first top: (((W / 17 × 22 − 40) × 0.5 − 15) − 30) × 0.5 for the screen's width.
    static double iconTop();

    // Events (the control's touches call these).
    void clicked();
    void playAction();
    void down(const QPointF& point);
    void move(const QPointF& point);
    void up();
    void clickedTextView2Praise();

    bool videlShortTextViewPraise(QNVidelShortTextView* view) override;

protected:
    void layoutSubviews() override;

private:
    // The player's notices.
    void receiveNotification();
    void moviePlayBackDidFinish();
    bool holdsPlayerView() const;
    // Moves the tile to x in its superview, keeping the rest of its frame.
    void setFrameX(double x);
    void praise();
    void placeIcon(QWidget* icon, double centreX, double scale);

    std::shared_ptr<QNVidelShortModel> m_data;
    platform::WeakDelegate<QNVidelShortViewDelegate> m_delegate;
    bool m_isHomepage = false;
    int m_playState = 0;
    int m_isDrag = 0;
    platform::ImageView* m_imageView;
    QNVidelShortTextView* m_textView;
    QNVideoShortListBar* m_textView2;
    // The panels live in the tile's superview while the tile is in one; the tile keeps them.
    QPointer<QWidget> m_shareView;
    QPointer<platform::ImageView> m_shareImageView;
    QPointer<QWidget> m_praiseView;
    QPointer<platform::ImageView> m_purpleImageView;
    // On the shared player's view; the tile keeps it.
    QPointer<platform::ActivityIndicatorView> m_loading;
};
