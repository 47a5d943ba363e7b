/*
 * Shows the live channels as pages of a strip and plays them through one player kept for the
 * process. Loaded channels are stored by channelsArrived, and the layout it asks for rebuilds the
 * pages from that list. Arrows and finished scrolling lead to checkBy, which posts the channel's
 * name for the small bar and, while playing, starts the player with the page under the strip. A
 * tap and the bar's notification both set m_isPlay and drive the player, but only the tap posts
 * the new state.
 */
#include "features/radio/QNAudioPlayWidget.h"

#include "base/QNImageExtension.h"
#include "features/radio/QNAudioDial.h"
#include "features/radio/QNAudioPlaySmallWidget.h"
#include "features/radio/QNBasePlayButton.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/ImageView.h"
#include "platform/MoviePlayer.h"
#include "platform/NotificationCenter.h"
#include "platform/ObjectRegistry.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TapGestureRecognizer.h"
#include "services/station/QNJsonText.h"

// The module shell's showcase makes it by name.
PLATFORM_REGISTER_OBJECT(QNAudioPlayWidget)

namespace {

// Returns a reference to the pointer itself, so sharedPlayer can fill it on first use while
// existingPlayer can look without making a player.
platform::MoviePlayer*& audioPlayWidgetPlayer()
{
    static platform::MoviePlayer* player = nullptr;
    return player;
}

} // namespace

QNAudioPlayWidget::QNAudioPlayWidget(const QRect& frame, QWidget* parent)
    : platform::View(parent)
{
    setGeometry(frame.width() <= 0 || frame.height() <= 0 ? QRect(0, 0, platform::Screen::mainScreen().width(), 120)
                                                          : frame);
    m_backgroundImageView = new platform::ImageView(QNImageExtension::imageWithName(QStringLiteral("pindao_bg")), this);
    m_scrollView = new platform::ScrollView(this);
    m_scrollView->setGeometry(rect());
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setDelegate(this);
    m_playButton = new platform::Button(this);
    QNBasePlayButton::setImagePair(*m_playButton, QStringLiteral("yinpingbofang"));
    // The button only shows the state; the recognizer on the whole view does the playing.
    m_playButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The handler reads the arrow buttons, which are made further down. That works because it runs
    // only on a tap, when the constructor is done.
    auto* tap = new platform::TapGestureRecognizer(
        [this](platform::TapGestureRecognizer* recognizer) {
            // A tap on an arrow is the arrow's.
            const QPoint at = recognizer->locationInView(this).toPoint();
            if (!m_leftView->geometry().contains(at) && !m_rightView->geometry().contains(at))
                play();
        },
        this);
    tap->addToView(this);
    m_keduView = new QWidget(this);
    m_pointerImageView =
        new platform::ImageView(QNImageExtension::imageWithName(QStringLiteral("pindao_zhizhen")), this);
    m_leftView = new platform::Button(this);
    m_leftView->setImage(QNImageExtension::imageWithName(QStringLiteral("audio_left")));
    m_leftView->resize(24, 24);
    connect(m_leftView, &QAbstractButton::clicked, this, &QNAudioPlayWidget::leftAction);
    m_rightView = new platform::Button(this);
    m_rightView->setImage(QNImageExtension::imageWithName(QStringLiteral("audio_right")));
    m_rightView->resize(24, 24);
    connect(m_rightView, &QAbstractButton::clicked, this, &QNAudioPlayWidget::rightAction);
    m_activityIndicatorView = new platform::ActivityIndicatorView(platform::ActivityIndicatorView::Style::White, this);
    // The indicator covers the whole view after a layout, so it has to disappear when loading
    // ends.
    m_activityIndicatorView->setHidesWhenStopped(true);
    // Without the automatic fill the palette's window colour below would not be painted.
    m_activityIndicatorView->setAutoFillBackground(true);
    QPalette palette = m_activityIndicatorView->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 0, int(0.1 * 255)));
    m_activityIndicatorView->setPalette(palette);
    reloadDataSource();
    platform::NotificationCenter::defaultCenter().addObserver(
        QNAudioPlaySmallWidget::PlayWidgetNotification, this,
        [this](const platform::Notification& n) { receiveNotification(n); });
}

QNAudioPlayWidget::~QNAudioPlayWidget()
{
    // The player outlives the widget, so the sound would go on after the page has gone.
    stop();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// Shared by all instances: an address set by one widget replaces what another was playing.
platform::MoviePlayer& QNAudioPlayWidget::sharedPlayer()
{
    platform::MoviePlayer*& player = audioPlayWidgetPlayer();
    if (!player)
        player = new platform::MoviePlayer; // kept for the process
    return *player;
}

platform::MoviePlayer* QNAudioPlayWidget::existingPlayer()
{
    return audioPlayWidgetPlayer();
}

int QNAudioPlayWidget::currentPage() const
{
    return QNAudioDial::currentPage(m_scrollView);
}

// Rebuilds the pages and scale marks on each layout, since both helpers add new views; without the
// deletions the old ones would stay underneath.
void QNAudioPlayWidget::layoutSubviews()
{
    const int W = width();
    const int H = height();
    // Only direct children are listed, because deleting a page deletes its labels too; a recursive
    // list would still hold those labels and delete them twice.
    for (QWidget* page : m_scrollView->contentView()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete page;
    m_backgroundImageView->setGeometry(rect());
    m_scrollView->setGeometry(rect());
    m_playButton->setGeometry(W - 35, 5, 30, 30);
    qDeleteAll(m_keduView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    m_keduView->setGeometry(0, H - 10, W, 10);
    QNAudioDial::addScaleMarks(m_keduView, W, 0);
    m_pointerImageView->setGeometry(W - 90, 0, 2, H);
    m_activityIndicatorView->setGeometry(rect());
    // The arrows are squares of 24, so their width also serves as their height: in a view 120 high
    // they stand at y = 48.
    m_leftView->move(5, (H - m_leftView->width()) / 2);
    m_rightView->move(W - m_rightView->width() - 5, (H - m_rightView->width()) / 2);
    // Comes after the strip has its new frame, because each page takes the strip's size.
    QNAudioDial::addChannelPages(m_scrollView, m_dataArrray);
}

// The indicator stops on a failure as well; the channels shown before then stay in place.
void QNAudioPlayWidget::reloadDataSource()
{
    m_activityIndicatorView->startAnimating();
    QNAudioDial::loadChannels(this, [this](std::optional<QList<QNAudioLive_recomModel>> channels) {
        m_activityIndicatorView->stopAnimating();
        if (channels)
            channelsArrived(*channels);
    });
}

void QNAudioPlayWidget::channelsArrived(const QList<QNAudioLive_recomModel>& channels)
{
    m_dataArrray = channels;
    if (!m_dataArrray.isEmpty() && m_dataArrray.first().channel_name.hasValue())
        platform::NotificationCenter::defaultCenter().post(QNAudioPlaySmallWidget::TitleNotification,
                                                           m_dataArrray.first().channel_name.text());
    // Asked for with an empty list too, so that the pages of an earlier list are removed.
    setNeedsLayout();
    if (!m_dataArrray.isEmpty())
        checkBy(0);
}

void QNAudioPlayWidget::reloadDataSourceTest()
{
    m_activityIndicatorView->startAnimating();
    platform::dispatchAfter(1000, this, [this] { reloadDataSourceTest1(); });
}

// Puts the sample channels in place directly, without channelsArrived.
void QNAudioPlayWidget::reloadDataSourceTest1()
{
    m_dataArrray = QNAudioDial::sampleChannels();
    setNeedsLayout();
    m_activityIndicatorView->stopAnimating();
    checkBy(0);
}

// Takes the channel from the strip's offset, not from an index: at a width of 320 an offset of 640
// means page 2.
void QNAudioPlayWidget::playCurrentChannel()
{
    platform::MoviePlayer& player = sharedPlayer();
    player.setContentURL(QUrl(m_dataArrray.value(currentPage()).live.text()));
    player.play();
}

void QNAudioPlayWidget::checkBy(int index)
{
    if (m_dataArrray.isEmpty())
        return;
    const QNAudioLive_recomModel channel = m_dataArrray.value(index);
    // A channel without a name posts nothing, and the bar keeps its last title.
    if (channel.channel_name.hasValue())
        platform::NotificationCenter::defaultCenter().post(QNAudioPlaySmallWidget::TitleNotification,
                                                           channel.channel_name.text());
    if (m_isPlay)
        playCurrentChannel(); // the page under the strip at this moment
}

void QNAudioPlayWidget::scrollViewDidEndDecelerating(platform::ScrollView*)
{
    checkBy(currentPage());
}

// The reverse of currentPage: index 2 in a strip 320 wide becomes the offset 640.
void QNAudioPlayWidget::moveTo(int index)
{
    m_scrollView->setContentOffset(QPointF(double(index) * m_scrollView->width(), 0), true);
    checkBy(index);
}

// Goes round at the start: with five channels, page 0 leads to page 4.
void QNAudioPlayWidget::leftAction()
{
    if (m_dataArrray.isEmpty())
        return;
    const int page = currentPage();
    moveTo(page == 0 ? int(m_dataArrray.size()) - 1 : page - 1);
}

void QNAudioPlayWidget::rightAction()
{
    if (m_dataArrray.isEmpty())
        return;
    const int page = currentPage();
    // Goes round at the end, and >= also catches a page beyond a list that has become shorter.
    moveTo(page >= m_dataArrray.size() - 1 ? 0 : page + 1);
}

void QNAudioPlayWidget::showPlaying(bool playing)
{
    QNBasePlayButton::setImagePair(*m_playButton,
                                   playing ? QStringLiteral("yinpingzhanting") : QStringLiteral("yinpingbofang"));
}

// Without channels the tap changes nothing, so the button cannot show playing with nothing to
// play. Otherwise the flag is flipped first, then the image and the player follow, and the bar is
// told last.
void QNAudioPlayWidget::play()
{
    if (m_dataArrray.isEmpty())
        return;
    m_isPlay = !m_isPlay;
    showPlaying(m_isPlay);
    if (m_isPlay)
        playCurrentChannel();
    else
        sharedPlayer().stop();
    platform::NotificationCenter::defaultCenter().post(QNAudioPlaySmallWidget::TitlePlayNotification,
                                                       QString::number(int(m_isPlay)));
}

// Leaves m_isPlay and the button as they are, and uses existingPlayer so that no player is made
// just to be stopped.
void QNAudioPlayWidget::stop()
{
    if (platform::MoviePlayer* player = existingPlayer())
        player->stop();
}

// Takes the posted state as it is instead of flipping its own, so dial and bar agree even if they
// differed before. Nothing is posted back, as the bar already shows this state.
void QNAudioPlayWidget::receiveNotification(const platform::Notification& notification)
{
    if (m_dataArrray.isEmpty())
        return;
    m_isPlay = QNJsonText(notification.object.toString()).boolValue();
    showPlaying(m_isPlay);
    if (m_isPlay)
        playCurrentChannel();
    else
        sharedPlayer().stop();
}
