/*
 * Shows the live channels as pages of a strip and plays the one under the pointer. Loaded channels
 * go through channelsArrived, which asks for a layout pass, and layoutSubviews then builds the
 * views anew from m_dataArrray, whose indexes are the page numbers used throughout. Swipes and
 * arrows both end in fetch, which tells the host, and checkBy, which switches the sound if
 * m_isPlay is set and posts the index. receiveNotification takes such an index and moves the
 * strip. m_isPlay changes through tapAction and through the play button's delegate call.
 */
#include "features/radio/QNAudioWidget.h"

#include "base/QNImageExtension.h"
#include "features/radio/QNAudioDial.h"
#include "features/radio/QNAudioTools.h"
#include "features/radio/QNBasePlayButton.h"
#include "platform/Animation.h"
#include "platform/ImageView.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TapGestureRecognizer.h"

namespace {

// The arrow comes without a parent, so the dial must look after it until a layout pass adopts it.
// The recognizer belongs to the arrow and goes with it.
platform::ImageView* audioWidgetArrow(const QString& image, std::function<void()> action)
{
    auto* arrow = new platform::ImageView(QNImageExtension::imageWithName(image));
    arrow->resize(24, 24);
    auto* tap = new platform::TapGestureRecognizer([action](platform::TapGestureRecognizer*) { action(); }, arrow);
    tap->addToView(arrow);
    return arrow;
}

} // namespace

QNAudioWidget::QNAudioWidget(const QRect& frame, QWidget* parent)
    : platform::View(parent)
{
    setGeometry(frame);
    reloadDataSource();
    m_leftView = audioWidgetArrow(QStringLiteral("audio_left"), [this] { leftAction(); });
    m_rightView = audioWidgetArrow(QStringLiteral("audio_right"), [this] { rightAction(); });
    auto* tap = new platform::TapGestureRecognizer(
        [this](platform::TapGestureRecognizer* recognizer) {
            // A tap on an arrow is the arrow's.
            const QPoint at = recognizer->locationInView(this).toPoint();
            // The parent is checked first because the geometry of an arrow outside the dial is not
            // in the dial's coordinates and could match a tap by chance.
            for (const platform::ImageView* arrow : {m_leftView.data(), m_rightView.data()}) {
                if (arrow && arrow->parentWidget() == this && arrow->geometry().contains(at))
                    return;
            }
            tapAction();
        },
        this);
    tap->addToView(this);
    platform::NotificationCenter::defaultCenter().addObserver(
        IndexNotification, this, [this](const platform::Notification& n) { receiveNotification(n); });
}

QNAudioWidget::~QNAudioWidget()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // Arrows not laid out yet have no parent.
    for (platform::ImageView* arrow : {m_leftView.data(), m_rightView.data()}) {
        if (arrow && !arrow->parentWidget())
            delete arrow;
    }
}

int QNAudioWidget::currentPage() const
{
    return m_scrollView ? QNAudioDial::currentPage(m_scrollView) : 0;
}

void QNAudioWidget::reloadDataSource()
{
    // No value leaves list and views as they were. Channels that do arrive go to the end, so those
    // already listed keep their page numbers.
    QNAudioDial::loadChannels(this, [this](std::optional<QList<QNAudioLive_recomModel>> channels) {
        if (!channels)
            return;
        m_dataArrray.append(*channels);
        channelsArrived();
    });
}

void QNAudioWidget::reloadDataSourceTest()
{
    // Replaces the list, where reloadDataSource adds to it.
    m_dataArrray = QNAudioDial::sampleChannels();
    channelsArrived();
}

void QNAudioWidget::channelsArrived()
{
    // The host hears of the first channel only if it never set a channel_id. An id set to "" is
    // empty but not null, so it suppresses this call, yet layoutSubviews still stays on the first
    // page.
    if (m_channel_id.isNull() && !m_dataArrray.isEmpty())
        fetch(m_fetchData, 0);
    setNeedsLayout();
}

void QNAudioWidget::fetch(const ChannelBlock& block, int index)
{
    // The index may come from another dial's notice, and that dial's list may be longer; an index
    // outside this list is dropped, as is a block the host has not set.
    if (block && index >= 0 && index < m_dataArrray.size())
        block(m_dataArrray.at(index));
}

void QNAudioWidget::layoutSubviews()
{
    if (m_dataArrray.isEmpty())
        return;
    const int W = width();
    const int H = height();
    // The arrows are taken out so that they survive the rebuild with their recognizers; the other
    // child widgets are deleted, and the QPointer members to them turn null.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child == m_leftView || child == m_rightView)
            child->setParent(nullptr);
        else
            delete child;
    }
    // These are raw pointers, which do not turn null when their widgets are deleted.
    m_marks.clear();

    auto* background = new platform::ImageView(QNImageExtension::imageWithName(QStringLiteral("pindao_bg")), this);
    background->setGeometry(rect());
    background->show();

    m_scrollView = new platform::ScrollView(this);
    m_scrollView->setGeometry(rect());
    m_scrollView->setDelegate(this);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->show();
    QNAudioDial::addChannelPages(m_scrollView, m_dataArrray);
    // The first channel with the id wins; an unknown id leaves the strip at its start.
    if (!m_channel_id.isEmpty()) {
        for (qsizetype i = 0; i < m_dataArrray.size(); ++i) {
            if (m_dataArrray.at(i).channel_id.text() == m_channel_id) {
                scrollToPage(int(i), false);
                break;
            }
        }
    }

    m_pointerImageView =
        new platform::ImageView(QNImageExtension::imageWithName(QStringLiteral("pindao_zhizhen")), this);
    m_pointerImageView->setGeometry(platform::Screen::mainScreen().width() - 90, 0, 2, H);
    m_pointerImageView->show();

    m_playButton = new QNBasePlayButton(QRect(W - 35, 5, 30, 30), this);
    m_playButton->setFlag(0);
    m_playButton->setDelegate(this);
    QNBasePlayButton::setImagePair(*m_playButton, QStringLiteral("yinpingbofang"));
    // A press falls through to the dial, whose tapAction posts the new state; the button redraws
    // itself from that notice and reports back through basePlayButton.
    m_playButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_playButton->show();

    m_marks = QNAudioDial::addScaleMarks(this, W, H - 10);

    // Added last, the arrows lie above the strip, and they need show() because setParent hides a
    // widget.
    for (platform::ImageView* arrow : {m_leftView.data(), m_rightView.data()}) {
        arrow->setParent(this);
        arrow->show();
    }
    // The arrows are square, so their width also serves to centre them vertically: with H = 120, y
    // is (120 - 24) / 2 = 48.
    m_leftView->move(5, (H - m_leftView->width()) / 2);
    m_rightView->move(W - m_rightView->width() - 5, (H - m_rightView->width()) / 2);
}

void QNAudioWidget::scrollToPage(int index, bool animated)
{
    if (m_scrollView)
        m_scrollView->setContentOffset(QPointF(double(index) * m_scrollView->width(), 0), animated);
}

void QNAudioWidget::scrollViewDidEndDecelerating(platform::ScrollView*)
{
    const int index = currentPage();
    fetch(m_fetchData, index);
    checkBy(index);
}

void QNAudioWidget::prev()
{
    if (m_dataArrray.isEmpty())
        return;
    const int page = currentPage();
    // Wraps at the front: with five channels, page 0 leads to page 4.
    const int index = page == 0 ? int(m_dataArrray.size()) - 1 : page - 1;
    scrollToPage(index, true);
    // Reports only the end on this side, at once; checkBy reports both ends half a second later.
    if (m_left)
        m_left(index == 0);
    fetch(m_fetchData, index);
    checkBy(index);
}

void QNAudioWidget::next()
{
    if (m_dataArrray.isEmpty())
        return;
    const int page = currentPage();
    // Wraps at the back: with five channels, page 4 leads to page 0.
    const int index = page >= m_dataArrray.size() - 1 ? 0 : page + 1;
    scrollToPage(index, true);
    if (m_right)
        m_right(index == m_dataArrray.size() - 1);
    fetch(m_fetchData, index);
    checkBy(index);
}

void QNAudioWidget::checkBy(int index)
{
    const qsizetype count = m_dataArrray.size();
    if (count >= 2) {
        // Two half-second animations that change nothing; their completions tell the ends.
        QPointer<QNAudioWidget> self(this);
        // The dial may be destroyed within the half second, hence the guarded pointer. index and
        // count are copies, so the ends are judged by the list as it was at the move.
        platform::Animation::animate(this, 0.5, {}, [self, index](bool) {
            if (self && self->m_left)
                self->m_left(index == 0);
        });
        platform::Animation::animate(this, 0.5, {}, [self, index, count](bool) {
            if (self && self->m_right)
                self->m_right(index == count - 1);
        });
    }
    if (!m_dataArrray.isEmpty() && m_isPlay)
        playCurrentChannel(); // the page under the strip at this moment
    // This dial observes the same name, so its own receiveNotification runs too; that method does
    // not call checkBy or post, which keeps one move from setting off another notice there.
    platform::NotificationCenter::defaultCenter().post(IndexNotification, QString::number(index));
}

void QNAudioWidget::playCurrentChannel()
{
    // value() yields a default channel for a page outside the list, where at() would assert.
    QNAudioTools::sharedAudioTools().playWithUrl2(m_dataArrray.value(currentPage()).live.text());
}

void QNAudioWidget::receiveNotification(const platform::Notification& notification)
{
    // Text that is not a number becomes 0, the first page.
    const int index = notification.object.toString().toInt();
    fetch(m_fetchData2, index);
    scrollToPage(index, true);
}

void QNAudioWidget::tapAction()
{
    m_isPlay = !m_isPlay;
    const QString state = QString::number(int(m_isPlay));
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.post(QNBasePlayButton::Notification, state);
    center.post(SmallWidgetNotification, state);
    if (m_isPlay) {
        if (!m_dataArrray.isEmpty())
            playCurrentChannel();
    } else {
        QNAudioTools::sharedAudioTools().stop();
    }
}

// Also reached when a small bar announces its tap, which keeps the next tapAction in step. It only
// records the state; starting sound or posting here would answer a notice with another.
void QNAudioWidget::basePlayButton(bool playing)
{
    m_isPlay = playing;
}
