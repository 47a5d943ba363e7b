/*
 * Keeps a play flag and mirrors it in a button image, exchanging it with the dial through
 * notifications. Incoming posts set the title or the flag and are not answered; a tap goes through
 * play(), which flips the flag, shows it and posts it for QNAudioPlayWidget to start or stop the
 * sound.
 */
#include "features/radio/QNAudioPlaySmallWidget.h"

#include "base/QNImageExtension.h"
#include "features/radio/QNBasePlayButton.h"
#include "features/radio/QNMusicSmallWidget.h"
#include "platform/NotificationCenter.h"
#include "platform/ObjectRegistry.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextAttributes.h"

PLATFORM_REGISTER_OBJECT(QNAudioPlaySmallWidget)

QNAudioPlaySmallWidget::QNAudioPlaySmallWidget(const QRect& frame, QWidget* parent)
    : platform::View(parent)
{
    const int screenWidth = platform::Screen::mainScreen().width();
    // A QRect also counts as empty when just one of its sides is zero or negative.
    setGeometry(frame.isEmpty() ? QRect(0, 0, screenWidth, 44) : frame);

    m_imageView = new platform::ImageView(QNImageExtension::imageWithName(QStringLiteral("pindaosuoxiao_bg")), this);
    m_imageView->setContentMode(platform::ImageView::ContentMode::AspectFill);

    m_audioNameBtn = new platform::Button(this);
    m_audioNameBtn->setTitleColor(QNMusicSmallWidget::nameColor());
    m_audioNameBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("icon_yinpinzhengzaibofang")));
    m_audioNameBtn->setTitleFont(screenWidth == 414 ? platform::systemFont(14) : platform::systemFont(13, true));
    m_audioNameBtn->setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Left);
    m_audioNameBtn->setTitleEdgeInsets(platform::EdgeInsets{0, 5, 0, 0});
    // This button and the next one let touches through, so a tap anywhere on the bar reaches the
    // recognizer added below.
    m_audioNameBtn->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_playAndPauseBtn = new platform::Button(this);
    m_playAndPauseBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The image has to be set before the first layout, which reads its width to place the button.
    showPlaying(false);
    // Both buttons start with empty frames; a layout places them on the screens it knows.
    m_audioNameBtn->setGeometry(QRect());
    m_playAndPauseBtn->setGeometry(QRect());

    auto* tap = new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer*) { play(); }, this);
    tap->addToView(this);

    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(TitleNotification, this,
                       [this](const platform::Notification& n) { m_audioNameBtn->setTitle(n.object.toString()); });
    // Only takes the state over. Posting from here would send the dial's own change back to it.
    center.addObserver(TitlePlayNotification, this, [this](const platform::Notification& n) {
        m_play = n.object.toBool();
        showPlaying(m_play);
    });
}

// The background fills the bar on any screen, while the buttons move only when buttonFrames has
// frames for this screen width. The image's size is taken in device-independent points, as the
// pixel size would be too large on high-density screens.
void QNAudioPlaySmallWidget::layoutSubviews()
{
    m_imageView->setGeometry(rect());
    QRect play;
    QRect name;
    // Other screens: only the background.
    if (!QNMusicSmallWidget::buttonFrames(platform::Screen::mainScreen().width(), height(),
                                          m_playAndPauseBtn->currentImage().deviceIndependentSize().width(), &play,
                                          &name))
        return;
    m_playAndPauseBtn->setGeometry(play);
    m_audioNameBtn->setGeometry(name);
}

// The flag is flipped first, so the image and the posted "1" or "0" both carry the new state.
void QNAudioPlaySmallWidget::play()
{
    m_play = !m_play;
    showPlaying(m_play);
    platform::NotificationCenter::defaultCenter().post(PlayWidgetNotification, QString::number(m_play ? 1 : 0));
}

void QNAudioPlaySmallWidget::showPlaying(bool playing)
{
    QNBasePlayButton::setImagePair(*m_playAndPauseBtn,
                                   playing ? QStringLiteral("yinpingzhanting") : QStringLiteral("yinpingbofang"));
}
