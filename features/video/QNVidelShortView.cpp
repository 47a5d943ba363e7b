/*
 * Runs a short-video tile that plays in place and can be dragged sideways to share or praise. All
 * tiles share one movie player and one play button, which move into the tile that is started.
 * Touch handlers change the play state, the record or the tile's horizontal position;
 * layoutSubviews then brings the stacking, the caption and the player into line with the state. A
 * release runs up() before clicked(), which uses the drag flag to tell a drag from a tap. The two
 * panels seen during a drag are siblings of the tile in its superview.
 */
#include "features/video/QNVidelShortView.h"

#include "base/GWImageService.h"
#include "base/QNImageExtension.h"
#include "features/account/QNUserTool.h"
#include "features/video/QNVidelShortTextView.h"
#include "features/video/QNVideoShortListBar.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/MoviePlayer.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"
#include "services/station/QNJsonText.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// One set for all tiles: the player and the button can sit in one tile at a time, and a single
// touch is tracked. The QPointers turn null when their objects are destroyed.
struct ShortVideoShared {
    QPointer<platform::MoviePlayer> player;
    QPointer<platform::Button> playButton;
    // Kept so that the next tile to start can cut the button's link to the one before.
    QMetaObject::Connection playButtonAction;
    QPointF touchDown;
};

ShortVideoShared& shortVideoShared()
{
    static ShortVideoShared shared;
    return shared;
}

const QColor& shortPanelColor()
{
    static const QColor color(204, 204, 204);
    return color;
}

const QColor& shortPanelArmedColor()
{
    static const QColor color(255, 0, 0, 128);
    return color;
}

// The icon's scale for a drag of distance d (30 to 70 points grow it from 1 to 1.5).
double shortIconScale(double d)
{
    // A drag of 50 gives (50 − 30) / 20 × 0.25 = 0.25, so a scale of 1.25; beyond 70 it stays at
    // 1.5.
    const double s = (d - 30) / 20 * 0.5 * 0.5;
    return s > 0.5 ? 1.5 : 1 + s;
}

} // namespace

QNVidelShortView::QNVidelShortView(QWidget* parent)
    : platform::Control(parent)
    , m_imageView(new platform::ImageView(this))
    , m_textView(new QNVidelShortTextView(this))
    , m_textView2(new QNVideoShortListBar(this))
{
    m_imageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_textView->setDelegate(this);
    connect(m_textView2->button1(), &QAbstractButton::clicked, this, &QNVidelShortView::clickedTextView2Praise);

    // Release first, then the tap: a release that ends a drag is no tap.
    connect(this, &platform::Control::touchUpInside, this, [this] { up(); });
    // A release outside the tile has to bring it back to its place too.
    connect(this, &platform::Control::touchUpOutside, this, [this] { up(); });
    connect(this, &platform::Control::touchDown, this, &QNVidelShortView::down);
    connect(this, &platform::Control::touchUpInside, this, &QNVidelShortView::clicked);
    connect(this, &platform::Control::touchDragInside, this, &QNVidelShortView::move);
    connect(this, &platform::Control::touchDragOutside, this, &QNVidelShortView::move);

    const double top = iconTop();
    // Both panels start without a parent; layoutSubviews puts them into the tile's superview once
    // there is one.
    m_shareView = new QWidget;
    platform::ViewColors::setBackgroundColor(m_shareView, shortPanelColor());
    m_shareImageView = new platform::ImageView(m_shareView);
    m_shareImageView->setImage(QNImageExtension::imageWithName(QStringLiteral("share_small")));
    m_shareImageView->setHighlightedImage(QNImageExtension::imageWithName(QStringLiteral("share_big")));
    platform::ViewFrame::setFrame(m_shareImageView, QRectF(20, top, 20, 20));
    m_praiseView = new QWidget;
    platform::ViewColors::setBackgroundColor(m_praiseView, shortPanelColor());
    m_purpleImageView = new platform::ImageView(m_praiseView);
    m_purpleImageView->setImage(QNImageExtension::imageWithName(QStringLiteral("zan_small")));
    m_purpleImageView->setHighlightedImage(QNImageExtension::imageWithName(QStringLiteral("zan_big")));
    platform::ViewFrame::setFrame(m_purpleImageView, QRectF(20, top, 20, 20));

    // The spinner lives in the shared player's view, so building a tile also makes the player if
    // there is none. It goes when that view is deleted, which is why m_loading is tested before
    // use.
    m_loading = new platform::ActivityIndicatorView(platform::ActivityIndicatorView::Style::White,
                                                    sharedMoviePlayController()->view());
    m_loading->setAttribute(Qt::WA_TransparentForMouseEvents);

    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(platform::MoviePlayer::LoadStateDidChangeNotification, this,
                       [this](const platform::Notification&) { receiveNotification(); });
    center.addObserver(platform::MoviePlayer::PlaybackDidFinishNotification, this,
                       [this](const platform::Notification&) { moviePlayBackDidFinish(); });
}

QNVidelShortView::~QNVidelShortView()
{
    // Unregistered first, so that no notification reaches a tile that is being taken apart.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The class-wide view and button outlive the tile that shows them.
    ShortVideoShared& shared = shortVideoShared();
    if (shared.player && shared.player->view()->parentWidget() == this) {
        shared.player->view()->hide();
        shared.player->view()->setParent(nullptr);
    }
    if (shared.playButton && shared.playButton->parentWidget() == this) {
        shared.playButton->hide();
        shared.playButton->setParent(nullptr);
    }
    // Qt would not delete these with the tile: the panels belong to the superview or to nobody,
    // the spinner to the player's view. Deleting a null pointer does nothing, so those already
    // gone do no harm.
    delete m_shareView.data();
    delete m_praiseView.data();
    delete m_loading.data();
}

platform::MoviePlayer* QNVidelShortView::sharedMoviePlayController()
{
    ShortVideoShared& shared = shortVideoShared();
    if (!shared.player) {
        // Owned by the application object, not by a tile; made on the first call, and again on the
        // first call after reset().
        shared.player = new platform::MoviePlayer(QCoreApplication::instance());
        shared.player->setScalingMode(platform::MoviePlayer::ScalingMode::AspectFill);
        // The player's view covers the tile, so taps and drags on it have to pass through.
        shared.player->view()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return shared.player;
}

bool QNVidelShortView::hasSharedMoviePlayController()
{
    return !shortVideoShared().player.isNull();
}

// Drops the shared player for good. Tiles keep their play state, but none holds the player's view
// any more, so the next tap on a tile starts it from the beginning with a new player.
void QNVidelShortView::reset()
{
    ShortVideoShared& shared = shortVideoShared();
    if (!shared.player)
        return;
    platform::MoviePlayer* player = shared.player;
    // Cleared before stop(), so that a finish notification arriving from here on finds no player
    // and is ignored.
    shared.player = nullptr;
    player->view()->hide();
    player->view()->setParent(nullptr);
    player->stop();
    // Its view, now without a parent, goes with it.
    player->deleteLater();
}

platform::Button* QNVidelShortView::sharedPlayButton()
{
    ShortVideoShared& shared = shortVideoShared();
    if (!shared.playButton) {
        shared.playButton = new platform::Button;
        // This picture is for the selected state, which layoutSubviews sets when the video is
        // paused or finished and takes away while it plays.
        shared.playButton->setImage(QNImageExtension::imageWithName(QStringLiteral("icon_bofang")),
                                    platform::ControlState::Selected);
        shared.playButton->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Made once: the application keeps it while no tile shows it.
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, shared.playButton.data(),
                         &QObject::deleteLater);
    }
    return shared.playButton;
}

QPointF QNVidelShortView::touchDownPoint()
{
    return shortVideoShared().touchDown;
}

double QNVidelShortView::iconTop()
{
    const double w = platform::Screen::mainScreen().width();
    // Centres a 30-point span in the height left by the formula. A screen 340 wide gives 440 − 40
    // = 400, half is 200, less 15 is 185, less 30 is 155, and half of that is 77.5.
    return (((w / 17 * 22 - 40) * 0.5 - 15) - 30) * 0.5;
}

void QNVidelShortView::setData(std::shared_ptr<QNVidelShortModel> data)
{
    // The record is shared, not copied: a praise count raised here is seen by its other holders.
    m_data = std::move(data);
    setNeedsLayout();
}

void QNVidelShortView::setIsHomepage(bool isHomepage)
{
    m_isHomepage = isHomepage;
    setNeedsLayout();
}

bool QNVidelShortView::holdsPlayerView() const
{
    const ShortVideoShared& shared = shortVideoShared();
    // The view's parent decides who has the player, so no separate owner has to be kept in step
    // when another tile takes it.
    return shared.player && shared.player->view()->parentWidget() == this;
}

double QNVidelShortView::shareIconScale() const
{
    // The icon is 20 points wide at rest, so a width of 30 means a scale of 1.5.
    return m_shareImageView ? platform::ViewFrame::frame(m_shareImageView).width() / 20 : 1;
}

double QNVidelShortView::praiseIconScale() const
{
    return m_purpleImageView ? platform::ViewFrame::frame(m_purpleImageView).width() / 20 : 1;
}

void QNVidelShortView::layoutSubviews()
{
    ShortVideoShared& shared = shortVideoShared();
    if (m_loading)
        m_loading->stopAnimating();

    // The picture (asked for again only when its address changed) and the caption.
    const QUrl picture(m_data ? m_data->short_url : QString());
    // An empty address goes through as well, so that a tile without a picture shows the
    // placeholder.
    if (picture != m_imageView->imageURL() || picture.isEmpty())
        m_imageView->setImageWithURL(picture, GWImageService::imageNamed(QStringLiteral("default")),
                                     platform::ImageLoader::RefreshCached);
    QWidget* caption = m_isHomepage ? static_cast<QWidget*>(m_textView) : m_textView2;
    m_textView2->setVisible(!m_isHomepage);
    m_textView->setVisible(m_isHomepage);
    // The home-page strip reads the shared record by itself; the list bar is filled here and keeps
    // its texts when there is no record.
    if (m_isHomepage) {
        m_textView->setData(m_data);
    } else if (m_data) {
        m_textView2->label()->setText(m_data->short_name);
        m_textView2->label1()->setText(m_data->play_count);
        m_textView2->label2()->setText(m_data->praise_count);
    }

    // The shared player by the tile's state.
    platform::MoviePlayer* player = shared.player;
    // Null when another tile holds the player; the steps that use it skip null.
    QWidget* playerView = holdsPlayerView() ? player->view() : nullptr;
    platform::Button* button =
        (shared.playButton && shared.playButton->parentWidget() == this) ? shared.playButton.data() : nullptr;
    auto toFront = [](QWidget* w) {
        if (w)
            w->raise();
    };
    // State 1 is playing, 2 paused, 3 finished, and anything else shows the still picture. Each
    // raise() puts a widget above those raised before it, so the order of the calls is the
    // stacking: while playing, the video covers the caption, and when paused the caption lies over
    // the video.
    switch (m_playState) {
    case 1:
        toFront(playerView);
        if (player)
            player->play();
        toFront(button);
        if (shared.playButton)
            shared.playButton->setSelected(false);
        // Spins only until the player is ready; receiveNotification stops it on the next change of
        // load state.
        if (m_isHomepage && player && !player->isPreparedToPlay() && m_loading)
            m_loading->startAnimating();
        break;
    case 2:
        toFront(playerView);
        toFront(caption);
        toFront(button);
        if (shared.playButton)
            shared.playButton->setSelected(true);
        if (player)
            player->pause();
        break;
    case 3:
        toFront(playerView);
        toFront(button);
        if (shared.playButton)
            shared.playButton->setSelected(true);
        break;
    default:
        toFront(m_imageView);
        toFront(caption);
        if (player && player->isPreparedToPlay())
            player->stop();
        break;
    }

    // The panels under the tile in its superview.
    const QRectF frame = platform::ViewFrame::frame(this);
    if (QWidget* superview = parentWidget()) {
        for (QWidget* panel : {m_shareView.data(), m_praiseView.data()}) {
            if (panel && panel->parentWidget() != superview) {
                // setParent() hides a widget in Qt, so the panel has to be shown again.
                panel->setParent(superview);
                panel->show();
            }
        }
        // Placed from the tile's width, not its x, so a layout pass during a drag leaves the
        // panels where they are. This one sits at the right edge and is uncovered when the tile
        // slides left.
        platform::ViewFrame::setFrame(m_shareView,
                                      QRectF(frame.width() - PanelWidth, frame.y(), PanelWidth, frame.height()));
        platform::ViewFrame::setFrame(m_praiseView, QRectF(0, frame.y(), PanelWidth, frame.height()));
        // Raised over the panels, which stay hidden until the tile slides aside.
        raise();
    }

    const double w = width();
    const double h = height();
    m_imageView->setGeometry(rect());
    if (playerView)
        playerView->setGeometry(rect());
    if (button)
        button->setGeometry(QRectF(w - 35, 5, 30, 30).toRect());
    // The caption in use takes the bottom 60 points at full width.
    platform::ViewFrame::setFrame(caption, QRectF(0, h - 60, w, 60));
    if (m_isHomepage) {
        m_textView->setNeedsLayout();
        if (m_loading)
            m_loading->setGeometry(QRectF(0, 44, w, h - 88).toRect());
    }
}

void QNVidelShortView::clicked()
{
    // Set by move(): this release ended a drag, so the flag is used up and playback is left alone.
    if (m_isDrag == 1) {
        m_isDrag = 0;
        return;
    }
    // A tile that still holds the player switches between playing and paused, and a finished one
    // (3) goes to 1 and plays again. If another tile has taken the player since, the code below
    // starts this one afresh.
    if (m_playState != 0 && holdsPlayerView()) {
        m_playState = m_playState == 1 ? 2 : 1;
        setNeedsLayout();
        return;
    }
    // Start this tile: the button and the player's view come here.
    ShortVideoShared& shared = shortVideoShared();
    m_playState = 1;
    platform::Button* button = sharedPlayButton();
    button->setParent(this);
    button->show();
    button->setAttribute(Qt::WA_TransparentForMouseEvents, !button->isSelected());
    // Otherwise a press on the button would also run playAction on the tile that had it before and
    // mark that one as playing.
    QObject::disconnect(shared.playButtonAction);
    shared.playButtonAction = connect(button, &QAbstractButton::clicked, this, &QNVidelShortView::playAction);
    platform::MoviePlayer* player = sharedMoviePlayController();
    if (player->isPreparedToPlay())
        player->stop();
    // Without a record the address is empty. Playback does not begin here: the layout pass asked
    // for below sees state 1 and calls play().
    player->setContentURL(QUrl(m_data ? m_data->play_url : QString()));
    player->view()->setParent(this);
    player->view()->show();
    setNeedsLayout();
}

void QNVidelShortView::playAction()
{
    // Sets playing outright, unlike clicked(), which switches to and fro.
    m_playState = 1;
    setNeedsLayout();
}

void QNVidelShortView::down(const QPointF& point)
{
    // move() measures the drag from this point.
    shortVideoShared().touchDown = point;
}

void QNVidelShortView::placeIcon(QWidget* icon, double centreX, double scale)
{
    if (!icon)
        return;
    QRectF r(0, 0, 20 * scale, 20 * scale);
    // The centre stays 10 points below iconTop(), the middle of the icon at rest, so it grows
    // evenly up and down.
    r.moveCenter(QPointF(centreX, iconTop() + 10));
    platform::ViewFrame::setFrame(icon, r);
}

void QNVidelShortView::setFrameX(double x)
{
    // Only x changes; the height, width and y set by the tile's owner stay.
    QRectF frame = platform::ViewFrame::frame(this);
    frame.moveLeft(x);
    platform::ViewFrame::setFrame(this, frame);
}

void QNVidelShortView::move(const QPointF& point)
{
    m_isDrag = 1;
    // The tile moves along with the finger, so the offset is added to where it is now. Pressed at
    // 100 and moved to 60, a resting tile goes to −40; the finger then reads 100 again in the
    // tile, and x stays −40.
    double x = platform::ViewFrame::frame(this).x() + (point.x() - touchDownPoint().x());

    // Share side.
    const double S = m_shareView ? platform::ViewFrame::frame(m_shareView).width() : PanelWidth;
    // Past the release distance the panel is armed: big icon, red ground, full opacity, and the
    // tile stops at the panel's width. Before that the icon fades in with the distance. up() acts
    // on the same distance.
    if (x < -ReleaseDistance) {
        x = std::max(x, -S);
        m_shareImageView->setHighlighted(true);
        platform::ViewColors::setBackgroundColor(m_shareView, shortPanelArmedColor());
        platform::Animation::setOpacity(m_shareImageView, 1);
    } else {
        m_shareImageView->setHighlighted(false);
        platform::ViewColors::setBackgroundColor(m_shareView, shortPanelColor());
        platform::Animation::setOpacity(m_shareImageView, std::min(1.0, std::abs(x) / S));
    }
    // Praise side.
    const double P = m_praiseView ? platform::ViewFrame::frame(m_praiseView).width() : PanelWidth;
    // The mirror of the share side, for a drag to the right. A negative x gives an opacity of 0.
    if (x > ReleaseDistance) {
        x = std::min(x, P);
        m_purpleImageView->setHighlighted(true);
        platform::ViewColors::setBackgroundColor(m_praiseView, shortPanelArmedColor());
        platform::Animation::setOpacity(m_purpleImageView, 1);
    } else {
        m_purpleImageView->setHighlighted(false);
        platform::ViewColors::setBackgroundColor(m_praiseView, shortPanelColor());
        platform::Animation::setOpacity(m_purpleImageView, std::max(0.0, x / P));
    }
    // Moved only now, after both sides have had the chance to limit x.
    setFrameX(x);

    // The icon stays in the middle of the uncovered strip: at x = 60 its centre is at 30 and its
    // scale 1.375. Up to 30 it rests at centre 10 in its normal size.
    if (x > 30)
        placeIcon(m_purpleImageView, x * 0.5, shortIconScale(x));
    else
        placeIcon(m_purpleImageView, 10, 1);
    // The same measured from the panel's right edge: x = −60 puts the centre at S − 30.
    if (x < -30)
        placeIcon(m_shareImageView, S - std::abs(x) * 0.5, shortIconScale(std::abs(x)));
    else
        placeIcon(m_shareImageView, S - 10, 1);
}

void QNVidelShortView::up()
{
    // The tile's own position tells how far it was dragged, so this has to be read before
    // setFrameX(0) puts it back. After a plain tap it is 0 and neither side acts.
    const double x = platform::ViewFrame::frame(this).x();
    if (x <= -ReleaseDistance) {
        if (QNVidelShortViewDelegate* d = delegate())
            d->videlShortViewShare(this);
    }
    if (x >= ReleaseDistance) {
        // The delegate hears of a praise only from a logged-in user; the count on the tile goes up
        // either way.
        if (QNUserTool::isLogin()) {
            if (QNVidelShortViewDelegate* d = delegate())
                d->videlShortViewPraise(this);
        }
        if (m_data)
            m_data->praise_count = QString::number(QNJsonText(m_data->praise_count).integerValue() + 1);
        setNeedsLayout();
    }
    setFrameX(0);
}

// The list bar has no praise logic of its own, so the bounce, the selected look and the raised
// count are done here before the delegate is told.
void QNVidelShortView::clickedTextView2Praise()
{
    platform::Button* button = m_textView2->button1();
    QNVidelShortTextView::bounce(button);
    button->setSelected(true);
    if (m_data)
        m_data->praise_count = QString::number(QNJsonText(m_data->praise_count).integerValue() + 1);
    setNeedsLayout();
    praise();
}

bool QNVidelShortView::videlShortTextViewPraise(QNVidelShortTextView*)
{
    // The strip has already raised the count in the record both share; raising it here as well
    // would count the praise twice.
    praise();
    return true;
}

void QNVidelShortView::praise()
{
    // The login check for both captions' buttons: without a login the delegate is not called.
    if (!QNUserTool::isLogin())
        return;
    if (QNVidelShortViewDelegate* d = delegate())
        d->videlShortViewPraise(this);
}

void QNVidelShortView::receiveNotification()
{
    if (m_loading)
        m_loading->stopAnimating();
}

void QNVidelShortView::moviePlayBackDidFinish()
{
    platform::MoviePlayer* player = shortVideoShared().player;
    if (!player)
        return;
    // Playback can also end early. With 12 of 30 seconds playable the state is left as it was;
    // only when the whole length was playable does the tile become finished, and the next tap
    // plays it again.
    if (player->playableDuration() >= player->duration()) {
        m_playState = 3;
        setNeedsLayout();
    }
}
