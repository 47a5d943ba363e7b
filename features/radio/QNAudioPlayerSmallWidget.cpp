/*
 * Builds a bar with one channel's name and a play indicator and turns a tap on it into a start or
 * stop of the shared sound tool. Layout passes and headerView both run setupData and then
 * setupFrame, so the name comes from the model held at that moment. m_isPaly ties the two ways in
 * together: play() flips and announces it, while receiveNotification overwrites it from outside
 * and only redraws the indicator.
 */
#include "features/radio/QNAudioPlayerSmallWidget.h"

#include "base/QNImageExtension.h"
#include "features/radio/QNAudioTools.h"
#include "features/radio/QNBasePlayButton.h"
#include "features/radio/QNMusicSmallWidget.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/NotificationCenter.h"
#include "platform/ObjectRegistry.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextAttributes.h"
#include "services/station/QNJsonText.h"

// No page of the application hosts it; it is made by name.
PLATFORM_REGISTER_OBJECT(QNAudioPlayerSmallWidget)

QNAudioPlayerSmallWidget::QNAudioPlayerSmallWidget(const QRect&, QWidget* parent)
    : platform::View(parent)
{
    setGeometry(0, 0, platform::Screen::mainScreen().width(), 44);
    m_imageView = new platform::ImageView(QNImageExtension::imageWithName(QStringLiteral("pindaosuoxiao_bg")), this);
    m_imageView->setImageCaps(QMargins(30, 30, 30, 30));
    m_imageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_imageView->setGeometry(rect());

    m_audioNameBtn = new platform::Button(this);
    // Mouse events pass through to the bar, so a press on the name counts as a tap on the bar.
    m_audioNameBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_audioNameBtn->setTitleColor(QNMusicSmallWidget::nameColor());
    m_audioNameBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("icon_yinpinzhengzaibofang")));
    m_audioNameBtn->setTitleFont(platform::Screen::mainScreen().width() == 414 ? platform::systemFont(14)
                                                                               : platform::systemFont(13, true));
    m_audioNameBtn->setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Left);
    m_audioNameBtn->setTitleEdgeInsets(platform::EdgeInsets{0, 5, 0, 0});

    m_playAndPauseBtn = new platform::Button(this);
    // Presses on the indicator also go to the bar's recognizer below; the clicked connection
    // serves clicks that do not come from the mouse.
    m_playAndPauseBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    QNBasePlayButton::setImagePair(*m_playAndPauseBtn, QStringLiteral("yinpingbofang"));
    connect(m_playAndPauseBtn, &QAbstractButton::clicked, this, &QNAudioPlayerSmallWidget::play);

    auto* tap = new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer*) { play(); }, this);
    tap->addToView(this);
    platform::NotificationCenter::defaultCenter().addObserver(
        PlayStateNotification, this, [this](const platform::Notification& n) { receiveNotification(n); });
}

QNAudioPlayerSmallWidget::~QNAudioPlayerSmallWidget()
{
    // The observer lambda holds a bare this, so it must be gone before the bar is.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// setModel only stores the model; calling this after it shows the new name without waiting for a
// layout pass.
QNAudioPlayerSmallWidget* QNAudioPlayerSmallWidget::headerView()
{
    setupData();
    setupFrame();
    return this;
}

void QNAudioPlayerSmallWidget::layoutSubviews()
{
    setupData();
    setupFrame();
}

void QNAudioPlayerSmallWidget::setupData()
{
    if (!m_model) {
        m_audioNameBtn->setTitle(SampleTitle);
        return;
    }
    // A channel without a name of its own shows its program name instead.
    m_audioNameBtn->setTitle(m_model->channel_name.isEmpty() ? m_model->program_name.text()
                                                             : m_model->channel_name.text());
}

void QNAudioPlayerSmallWidget::setupFrame()
{
    m_imageView->setGeometry(rect());
    QRectF indicator;
    QRectF name;
    // The indicator is sized from its present image in points, so a 60-pixel image with a pixel
    // ratio of 2 counts as 30. play() and receiveNotification swap images without coming here, so
    // a different size takes effect only when this runs again.
    if (!QNMusicSmallWidget::buttonFrames(platform::Screen::mainScreen().width(), height(),
                                          m_playAndPauseBtn->currentImage().deviceIndependentSize().width(), &indicator,
                                          &name))
        return; // any other screen leaves both buttons where they were
    m_indicatorFrame = indicator;
    m_nameFrame = name;
    // The stored frames keep their fractions; toRect rounds them for the widgets.
    m_playAndPauseBtn->setGeometry(m_indicatorFrame->toRect());
    m_audioNameBtn->setGeometry(m_nameFrame->toRect());
}

void QNAudioPlayerSmallWidget::play()
{
    QNAudioTools& tools = QNAudioTools::sharedAudioTools();
    if (m_isPaly) {
        tools.stop();
        m_playAndPauseBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("yinpingbofang_normal-")));
        m_playAndPauseBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("yinpingbofang_pressed-")),
                                    platform::ControlState::Highlighted);
    } else {
        tools.playWithUrl(m_model ? m_model->live.text() : QString());
        QNBasePlayButton::setImagePair(*m_playAndPauseBtn, QStringLiteral("yinpingzhanting"));
    }
    m_isPaly = !m_isPaly;
    // Posts the state after the flip, "1" for playing and "0" for not. The bar observes another
    // notification name, so its own post does not come back to it.
    platform::NotificationCenter::defaultCenter().post(QNBasePlayButton::Notification, QString::number(int(m_isPaly)));
}

void QNAudioPlayerSmallWidget::receiveNotification(const platform::Notification& notification)
{
    // Neither calls the tool nor posts, so following another sender's state cannot start a round
    // of notices.
    m_isPaly = QNJsonText(notification.object.toString()).boolValue();
    QNBasePlayButton::setImagePair(*m_playAndPauseBtn,
                                   m_isPaly ? QStringLiteral("yinpingzhanting") : QStringLiteral("yinpingbofang"));
}
