/*
 * Plays one road camera and lets the user save or share the picture being shown. viewDidLoad lays
 * the page out from the screen size, and appearing and disappearing start and stop the player.
 * Both buttons begin with usablePicture and give the same tip when it returns a null image. A
 * screenshot then goes to the photo library, whose result comes back as a tip, while sharing fills
 * the shared social provider and starts it.
 */
#include "features/cameras/VRTRoadVizoPlayViewController.h"

#include "app/UMSocialProvider.h"
#include "base/GWImageService.h"
#include "base/ZRAppConfig.h"
#include "features/cameras/VRTVideoPlayerView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/PhotoLibrary.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"

namespace VRTRoadVizoPlayLook {

platform::Button* actionButton(QWidget* parent, const QString& title, const QRectF& frame)
{
    auto* button = new platform::Button(parent);
    // toRect rounds the fractional frame to whole pixels, so callers can compute their layout in
    // doubles.
    button->setGeometry(frame.toRect());
    button->setBackgroundColor(QColor(114, 182, 63));
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    QFont font = button->font();
    font.setPixelSize(16);
    button->setTitleFont(font);
    return button;
}

} // namespace VRTRoadVizoPlayLook

// Keeps its own copy of the camera, so the page doesn't depend on the list it was opened from.
VRTRoadVizoPlayViewController::VRTRoadVizoPlayViewController(const VRTPanvizor& vizo, QObject* parent)
    : GWAppBaseViewController(parent)
    , m_vizo(vizo)
{
}

void VRTRoadVizoPlayViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    const double W = platform::Screen::mainScreen().width();
    const double H = platform::Screen::mainScreen().height();
    const double T = contentFrameBelowBars().top();
    platform::ViewColors::setBackgroundColor(view(), QColor(238, 238, 238));
    setTitle(m_vizo.puName);

    // The 4:3 picture: a width of 320 gives a height of 240.
    const QRectF player(0, T, W, W / 1.3333333333333333);
    m_videoPlayView = new VRTVideoPlayerView(view());
    m_videoPlayView->setGeometry(player.toRect());

    const double advertTop = player.top() + player.height() + 8;
    // The advertisement takes what is left between the player and the buttons, with 8 on both
    // sides. For a 320 by 568 screen and T = 64 it starts at 312 and is 197 high, so it ends at
    // 509, 8 above the buttons at 517.
    const double advertHeight = H - T - 8 - player.height() - 12 - 39 - 8;
    m_roadVizoPlayImageView = new platform::ImageView(view());
    m_roadVizoPlayImageView->setGeometry(QRectF(0, advertTop, W, advertHeight).toRect());
    m_roadVizoPlayImageView->setImageWithURL(QUrl(m_vizo.advertimgUrl),
                                             GWImageService::imageNamedInBundle(QStringLiteral("road_Map_defaultImage"),
                                                                                QStringLiteral("VRTRoadViewImage")));

    // Two equal buttons with 14 at the sides and 8 between them: at 320 they are 142 wide, the
    // second starts at 164 and ends at 306.
    const double buttonWidth = (W - 28 - 8) * 0.5;
    const QRectF screenshot(14, H - 12 - 39, buttonWidth, 39);
    m_screenshotButton = VRTRoadVizoPlayLook::actionButton(view(), QStringLiteral("截屏"), screenshot);
    m_shareButton =
        VRTRoadVizoPlayLook::actionButton(view(), QStringLiteral("分享"), screenshot.translated(buttonWidth + 8, 0));
    connect(m_screenshotButton, &QAbstractButton::clicked, this, [this] { screenshotButtonAction(); });
    connect(m_shareButton, &QAbstractButton::clicked, this, [this] { shareButtonAction(); });
}

void VRTRoadVizoPlayViewController::viewWillAppear(bool animated)
{
    GWAppBaseViewController::viewWillAppear(animated);
    // Playing starts here and not in viewDidLoad, so it resumes when the page shows again after
    // viewWillDisappear stopped it. The player must already have been made by viewDidLoad.
    m_videoPlayView->playWithPanvizor(m_vizo);
}

void VRTRoadVizoPlayViewController::viewWillDisappear(bool animated)
{
    GWAppBaseViewController::viewWillDisappear(animated);
    m_videoPlayView->stop();
}

QImage VRTRoadVizoPlayViewController::usablePicture() const
{
    // Before viewDidLoad there is no player, which counts as having no picture. Callers therefore
    // need only the isNull test.
    const QImage picture = m_videoPlayView ? m_videoPlayView->imageFromVideo() : QImage();
    return picture.isNull() || picture.size().isEmpty() ? QImage() : picture;
}

void VRTRoadVizoPlayViewController::screenshotButtonAction()
{
    const QImage picture = usablePicture();
    if (picture.isNull()) {
        showTipWithContent(QStringLiteral("无法从播放的视频中获取图片。"));
        return;
    }
    // Saving may finish after the page is gone; the guarded pointer then drops the result, and no
    // tip is shown.
    QPointer<VRTRoadVizoPlayViewController> self(this);
    saveToPhotoAlbum(picture, [self](bool failed) {
        if (self)
            self->imageDidFinishSaveingWithError(failed);
    });
}

void VRTRoadVizoPlayViewController::imageDidFinishSaveingWithError(bool failed)
{
    showTipWithContent(failed ? QStringLiteral("从视频中获取的截图无法保存到相册。")
                              : QStringLiteral("从视频中获取的截图已保存到相册。"));
}

QString VRTRoadVizoPlayViewController::shareText(const QString& puName, const QString& storeAddress)
{
    // Both values go into one arg call, which fills the places in a single pass. With chained
    // calls, a camera name containing "%2" would itself be filled with the store address.
    return QStringLiteral("我正通过@无线栖川 观看栖川的街路视频“%1”,想要观看，手指猛戳%2").arg(puName, storeAddress);
}

QString VRTRoadVizoPlayViewController::shareTitle(const QString& puName)
{
    // The camera name alone is the title; only an empty name falls through to the sentence, whose
    // quotes then enclose nothing.
    if (!puName.isEmpty())
        return puName;
    return QStringLiteral("我正通过@无线栖川 观看栖川的街路视频“%1”,想要观看，手指猛戳").arg(puName);
}

void VRTRoadVizoPlayViewController::shareButtonAction()
{
    const QImage picture = usablePicture();
    if (picture.isNull()) {
        showTipWithContent(QStringLiteral("无法从播放的视频中获取图片。"));
        return;
    }
    const QString store = ZRAppConfig::shareInstance().appStoreURL();
    const QString text = shareText(m_vizo.puName, store);
    UMSocialProvider& provider = UMSocialProvider::shareInstance();
    provider.configureAllSnsValue(shareTitle(m_vizo.puName), text, QVariant(picture), store, false);
    // The provider is a shared instance and may hold values from an earlier share, so text,
    // picture and presenting page are set again before shareSnsInfo starts the sharing.
    provider.setShareText(text);
    provider.setShareImage(picture);
    provider.setViewController(this);
    provider.shareSnsInfo(1);
}

void VRTRoadVizoPlayViewController::saveToPhotoAlbum(const QImage& picture, std::function<void(bool failed)> completion)
{
    platform::PhotoLibrary::shared().saveImage(
        picture, [completion](const QString&, const platform::Error& error) { completion(!error.isNull()); }, this);
}
