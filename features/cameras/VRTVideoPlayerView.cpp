/*
 * Plays one camera stream by stacking two sibling widgets, the picture and a white placeholder,
 * and raising the one that fits the client's last report. A play by camera first fetches the
 * address and then joins the path of a play by address, which stops the old stream before starting
 * the new one. The request counter guards the wait in between: a newer play or a stop advances it,
 * so a late answer finds another number and is dropped.
 */
#include "features/cameras/VRTVideoPlayerView.h"

#include "base/GWImageService.h"
#include "platform/ImageView.h"
#include "rtsp/VRTMorrickRTSPClient.h"
#include "services/camera/LumoraSceneNetworkEngine.h"
#include "services/camera/VRTPanvizor.h"

#include <QResizeEvent>
#include <optional>

VRTVideoPlayerView::VRTVideoPlayerView(QWidget* parent)
    : QWidget(parent)
{
    // Made before the placeholder and therefore below it in the sibling stack, so a new view
    // starts with the placeholder in front.
    m_playImageView = new platform::ImageView(this);
    m_playImageView->setGeometry(rect());
    m_playImageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_playImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    makeBackgroundImageView();
}

VRTVideoPlayerView::~VRTVideoPlayerView()
{
    // The client goes first, while the picture view it fills still exists.
    delete m_rtspClient.data();
}

QWidget* VRTVideoPlayerView::makeBackgroundImageView()
{
    if (!m_backgroundImageView) {
        m_backgroundImageView = new QWidget(this);
        m_backgroundImageView->setObjectName(QStringLiteral("backgroundImageView"));
        m_backgroundImageView->setGeometry(rect());
        m_backgroundImageView->setAutoFillBackground(true);
        QPalette palette = m_backgroundImageView->palette();
        palette.setColor(QPalette::Window, Qt::white);
        m_backgroundImageView->setPalette(palette);
        const QImage picture = GWImageService::imageNamed(QStringLiteral("videplay_bg"));
        auto* placeholder = new platform::ImageView(picture, m_backgroundImageView);
        placeholder->setObjectName(QStringLiteral("placeholderPicture"));
        placeholder->resize(picture.size());
        // Centres the picture: a view 320 wide and a picture 120 wide give x = 100. A picture
        // larger than the view gets a negative offset and is cropped evenly on both sides.
        placeholder->move((width() - placeholder->width()) / 2, (height() - placeholder->height()) / 2);
    }
    return m_backgroundImageView;
}

void VRTVideoPlayerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_playImageView->setGeometry(rect());
    m_backgroundImageView->setGeometry(rect());
    if (auto* placeholder = m_backgroundImageView->findChild<QWidget*>(QStringLiteral("placeholderPicture")))
        placeholder->move((width() - placeholder->width()) / 2, (height() - placeholder->height()) / 2);
}

// Even stop() comes through here, so stopping a view that has never played creates the client too.
VRTMorrickRTSPClient* VRTVideoPlayerView::rtspcleint()
{
    if (!m_rtspClient) {
        m_rtspClient = new VRTMorrickRTSPClient(this);
        m_rtspClient->setDelegate(this);
        m_rtspClient->Init();
        m_rtspClient->setImageView(m_playImageView);
        makeBackgroundImageView();
        m_rtspClient->UseTCP(true);
    }
    return m_rtspClient;
}

void VRTVideoPlayerView::playWithPanvizor(const VRTPanvizor& panvizor)
{
    // The number is taken before the request leaves. After two quick calls numbered 1 and 2,
    // answer 1 is ignored; answer 2 plays, and the stop() inside that play moves the counter to 3.
    // A failed lookup leaves the current stream as it is.
    const quint64 request = ++m_playRequest;
    VRTInterfaceArgumentsPanvizorPlay arguments;
    arguments.vizoId = panvizor.vizoIdText();
    QPointer<VRTVideoPlayerView> self(this);
    LumoraSceneNetworkEngine::shareInstance().panvizorPlayWithArguments(
        arguments,
        [self, request](const VRTInterfaceReturnResult& result) {
            if (!self || self->m_playRequest != request)
                return;
            // An answer without a camera becomes an empty address, which stops the current stream
            // and starts nothing.
            const auto camera = result.returnObjectAs<std::optional<VRTPanvizor>>();
            self->playWithURLString(camera ? camera->rtspAddr : QString(), true);
        },
        [](const platform::Error&) {});
}

void VRTVideoPlayerView::playWithURLString(const QString& urlString)
{
    playWithURLString(urlString, true);
}

void VRTVideoPlayerView::playWithURLString(const QString& urlString, bool useTCP)
{
    Q_UNUSED(useTCP); // the client was set to TCP when it was made
    // Must come before the new address is stored, because stop() clears m_playingURLString. It
    // also cancels a camera lookup that is still waiting.
    stop();
    if (urlString.isEmpty())
        return;
    m_playingURLString = urlString;
    rtspcleint()->rtspPlay(urlString.toUtf8().constData());
}

void VRTVideoPlayerView::stop()
{
    ++m_playRequest;
    m_playingURLString.clear();
    rtspcleint()->rtspStop();
    m_playImageView->setImage(QImage());
}

QImage VRTVideoPlayerView::imageFromVideo() const
{
    // Behind the placeholder (a stream that failed or has not played yet) the picture view may
    // still hold an old frame: that is not a picture of the camera now.
    return isPictureInFront() ? m_playImageView->image() : QImage();
}

// Reads the stacking from children(), where a later sibling lies in front and raise() moves a
// widget to the end. Nothing else records which of the two is showing.
bool VRTVideoPlayerView::isPictureInFront() const
{
    const QObjectList& stack = children();
    return stack.indexOf(m_playImageView) > stack.indexOf(m_backgroundImageView);
}

void VRTVideoPlayerView::RTSPClient(VRTMorrickRTSPClient* client, bool playStatus)
{
    Q_UNUSED(client);
    if (playStatus)
        m_playImageView->raise();
    else
        m_backgroundImageView->raise();
}
