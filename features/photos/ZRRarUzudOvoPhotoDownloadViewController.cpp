/*
 * Builds a page around one picture that has to be set before the view loads, since viewDidLoad
 * reads it once to size and fill the image view. The two buttons lead to actions that leave the
 * real work elsewhere: saving goes to the detail page's static saveImageToAlbum, sharing to the
 * app-wide UMSocialProvider. Presses on the page itself arrive through an event filter on the view
 * and toggle the navigation bar.
 */
#include "features/photos/ZRRarUzudOvoPhotoDownloadViewController.h"

#include "app/UMSocialProvider.h"
#include "base/GWImageService.h"
#include "base/ZRAppConfig.h"
#include "features/photos/ZRRarUzudOvoPhotoDetailViewController.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

#include <QEvent>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRRarUzudOvoPhotoDownloadViewController)

ZRRarUzudOvoPhotoDownloadViewController::ZRRarUzudOvoPhotoDownloadViewController(QObject* parent)
    : ZRAppBaseViewController(parent)
{
}

// Fits the picture into a box of 320 by 480 and keeps its ratio. The two cases meet at 2/3, where
// both give 320 by 480. A picture of 1000 by 500 has r = 2 and becomes 320 by 160; one of 300 by
// 600 has r = 0.5 and becomes 240 by 480.
QSizeF ZRRarUzudOvoPhotoDownloadViewController::photoSize(const QImage& image)
{
    // This also keeps the division below from a zero height. The default QSizeF counts as empty,
    // which is what viewDidLoad tests.
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return {};
    const float r = float(image.width()) / float(image.height());
    return r >= 2.0f / 3.0f ? QSizeF(320, 320 / r) : QSizeF(480 * r, 480);
}

void ZRRarUzudOvoPhotoDownloadViewController::viewDidLoad()
{
    ZRAppBaseViewController::viewDidLoad();
    QWidget* page = view();
    platform::ViewColors::setBackgroundColor(page, QColor(240, 245, 249));
    // The filter sees presses delivered to the page widget; a press that a button accepts does not
    // get this far, so the buttons leave the bar alone.
    page->installEventFilter(this);
    const platform::Screen& screen = platform::Screen::mainScreen();
    const double w = screen.width();
    const double h = screen.height();

    const QSizeF size = photoSize(m_photoImage);
    m_photoImageView = new platform::ImageView(page);
    m_photoImageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    // Centres the picture vertically: on a screen 568 high, a picture 160 high starts at 204.
    m_photoImageView->setGeometry(QRectF(QPointF(0, (h - size.height()) / 2), size).toRect());
    if (!size.isEmpty())
        m_photoImageView->setImage(m_photoImage);
    m_photoImageView->setVisible(!size.isEmpty());

    const auto button = [page](const QString& title) {
        auto* made = new platform::Button(page);
        made->setTitle(title);
        made->setTitleColor(Qt::white);
        made->setTitleFont(platform::systemFont(16));
        made->setBackgroundColor(QColor(252, 113, 36));
        made->show();
        return made;
    };
    // Takes off the two 14 margins and the gap of 8: a width of 320 leaves 142 for each button, so
    // the second starts at 164 and ends at 306.
    const double buttonWidth = (w - 8 - 28) / 2;
    m_imageDownloadButton = button(QStringLiteral("下载"));
    m_imageDownloadButton->setGeometry(QRectF(14, h - 14 - 44, buttonWidth, 44).toRect());
    m_shareButton = button(QStringLiteral("分享"));
    m_shareButton->setGeometry(QRectF(14 + buttonWidth + 8, h - 14 - 44, buttonWidth, 44).toRect());
    connect(m_imageDownloadButton, &QAbstractButton::clicked, this, [this] { imageDownloadButtonAction(); });
    connect(m_shareButton, &QAbstractButton::clicked, this, [this] { shareButtonAction(); });
}

// The press is only observed: the base class still decides whether the event goes on. Without a
// navigation controller nothing is toggled.
bool ZRRarUzudOvoPhotoDownloadViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && event->type() == QEvent::MouseButtonPress) {
        if (platform::NavigationController* navigation = navigationController())
            navigation->setNavigationBarHidden(!navigation->isNavigationBarHidden(), true);
    }
    return ZRAppBaseViewController::eventFilter(watched, event);
}

void ZRRarUzudOvoPhotoDownloadViewController::imageDownloadButtonAction()
{
    // The page is passed along because the outcome tip appears on it; a missing picture is also
    // answered there.
    ZRRarUzudOvoPhotoDetailViewController::saveImageToAlbum(this, m_photoImage);
}

void ZRRarUzudOvoPhotoDownloadViewController::shareButtonAction()
{
    const QString text = title() + QStringLiteral("24小时动态美图");
    const QImage image = GWImageService::imageNamed(QStringLiteral("playericon"));
    UMSocialProvider& share = UMSocialProvider::shareInstance();
    // The provider is one shared object, so text, picture and presenting page are set again before
    // shareSnsInfo starts the share.
    share.configureAllSnsValue(text, text, QVariant::fromValue(image), ZRAppConfig::shareInstance().appStoreURL(),
                               false);
    share.setShareText(text);
    share.setShareImage(image);
    share.setViewController(this);
    share.shareSnsInfo(1);
}
