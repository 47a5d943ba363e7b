/*
 * Shows one picture on a black page with a button to save it and one to share it. viewDidLoad
 * reads m_imageString, so the address has to be set before the page loads; the title is read when
 * sharing. Showing and saving each load the picture by that address, and their replies may come
 * after the page is gone, so the callbacks check a guarded pointer first.
 */
#include "features/cameras/VRTOneZvpstacticsVizoimageViewController.h"

#include "app/UMSocialProvider.h"
#include "base/GWImageService.h"
#include "base/ZRAppConfig.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/PhotoLibrary.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"

#include <QPointer>
#include <QUrl>

PLATFORM_REGISTER_VIEW_CONTROLLER(VRTOneZvpstacticsVizoimageViewController)

VRTOneZvpstacticsVizoimageViewController::VRTOneZvpstacticsVizoimageViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

QRect VRTOneZvpstacticsVizoimageViewController::imageFrameForPictureSize(const QSize& pixels, int screenWidth)
{
    // An empty size would divide by zero below, so it gives an empty rectangle instead.
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return {};
    // Keeps the picture's proportions at full screen width: 1600 by 1200 on a 375 wide screen
    // gives 281, cut down from 281.25. The conversion to double comes first, so the division is
    // not done in integers.
    return QRect(0, ImageTop, screenWidth, int(double(screenWidth) * pixels.height() / pixels.width()));
}

QString VRTOneZvpstacticsVizoimageViewController::shareTextForName(const QString& name)
{
    return name + QStringLiteral("24小时动态美图");
}

void VRTOneZvpstacticsVizoimageViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    const int width = platform::Screen::mainScreen().width();
    const int height = platform::Screen::mainScreen().height();
    platform::ViewColors::setBackgroundColor(view(), Qt::black);

    // The scene's layout: the picture under the bar at 4:3 until its own size is known, the two
    // buttons along the bottom.
    m_oneZvpstacticsVizoImageView = new platform::ImageView(view());
    // This mode stretches the picture to the frame, which is why the frame has to take the
    // picture's proportions once they are known.
    m_oneZvpstacticsVizoImageView->setContentMode(platform::ImageView::ContentMode::ScaleToFill);
    m_oneZvpstacticsVizoImageView->setGeometry(0, ImageTop, width, width * 3 / 4);
    // Three gaps of 20 go left, between and right of the buttons. A width of 375 gives buttons of
    // 157, the second starting at 197.
    const int buttonWidth = (width - 3 * 20) / 2;
    m_loadButton = new platform::Button(view());
    m_loadButton->setGeometry(20, height - 64, buttonWidth, 40);
    m_loadButton->setTitle(QStringLiteral("保存"));
    m_shareButton = new platform::Button(view());
    m_shareButton->setGeometry(40 + buttonWidth, height - 64, buttonWidth, 40);
    m_shareButton->setTitle(QStringLiteral("分享"));
    for (platform::Button* button : {m_loadButton, m_shareButton}) {
        button->setTitleColor(Qt::white);
        platform::ViewColors::setBackgroundColor(button, QColor(0xFC, 0x71, 0x24));
    }
    connect(m_loadButton, &QAbstractButton::clicked, this, [this] { loadButtonTouched(); });
    connect(m_shareButton, &QAbstractButton::clicked, this, [this] { shareButtonTouched(); });

    QPointer<VRTOneZvpstacticsVizoimageViewController> self(this);
    m_oneZvpstacticsVizoImageView->setImageWithURL(
        QUrl(m_imageString),
        GWImageService::imageNamedInBundle(QStringLiteral("RealTimeLandscape_noImage"),
                                           QStringLiteral("VRTRealTimeLandscapeViewImage")),
        platform::ImageLoader::NoOptions,
        [self, width](const QImage& image, const platform::Error&, platform::ImageLoader::CacheType, const QUrl&) {
            // When loading fails there is no size to go by, so the 4:3 frame stays.
            if (!self || image.isNull())
                return;
            self->m_oneZvpstacticsVizoImageView->setGeometry(imageFrameForPictureSize(image.size(), width));
        });
}

void VRTOneZvpstacticsVizoimageViewController::loadButtonTouched()
{
    QPointer<VRTOneZvpstacticsVizoimageViewController> self(this);
    // Loads by address instead of taking the image from the view, which may still be showing the
    // placeholder.
    platform::ImageLoader::shared().loadImage(
        QUrl(m_imageString), platform::ImageLoader::NoOptions,
        [self](const QImage& image, const platform::Error&, platform::ImageLoader::CacheType, const QUrl&) {
            if (!self)
                return;
            // Nothing goes to the photo library without real pixels; the user is told that loading
            // failed, and saving is not tried.
            if (image.isNull() || image.size().isEmpty()) {
                self->showTipWithContent(QStringLiteral("图片加载失败，无法保存图片"));
                return;
            }
            platform::PhotoLibrary::shared().saveImage(
                image,
                [self](const QString&, const platform::Error& error) {
                    // Saving ends in a second callback, and the page may have closed since the
                    // first, so the pointer is checked again.
                    if (self)
                        self->imageDidFinishSaving(error);
                },
                self);
        },
        this);
}

void VRTOneZvpstacticsVizoimageViewController::imageDidFinishSaving(const platform::Error& error)
{
    // A null error means the save succeeded.
    showTipWithContent(error.isNull() ? QStringLiteral("图片已保存到相册。") : QStringLiteral("图片保存失败。"));
}

void VRTOneZvpstacticsVizoimageViewController::shareButtonTouched()
{
    const QString text = shareTextForName(title());
    // The share carries this bundled icon and the configured link, not the picture on the page.
    const QImage icon = GWImageService::imageNamed(QStringLiteral("playericon"));
    UMSocialProvider& provider = UMSocialProvider::shareInstance();
    // The provider is a shared instance, so text, image and presenting page are all set anew
    // before shareSnsInfo starts the share.
    provider.configureAllSnsValue(text, text, QVariant(icon), ZRAppConfig::shareInstance().sceneryShareURL(), false);
    provider.setShareText(text);
    provider.setShareImage(icon);
    provider.setViewController(this);
    provider.shareSnsInfo(1);
}
