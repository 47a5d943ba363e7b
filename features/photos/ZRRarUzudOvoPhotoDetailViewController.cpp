/*
 * Shows one shared photo with its details, praise and collect buttons, comments and a full-screen
 * viewer. viewDidLoad lays the page out from top to bottom, each part placed from the bottom of
 * the one above, so the photo must be set before the view loads. Taps on the two buttons change
 * the shared photo, and the binding made in viewDidLoad brings the change back to them. A tap on
 * the photo opens the viewer, a tap there closes it, and a long press offers saving or sharing
 * through an action sheet. The long-press gesture is off from that press until the sheet answers.
 */
#include "features/photos/ZRRarUzudOvoPhotoDetailViewController.h"

#include "app/UMSocialProvider.h"
#include "base/GWImageService.h"
#include "base/ZRAppConfig.h"
#include "features/photos/ZRCommentTextViewAndButtonView.h"
#include "features/photos/ZRRarUzudOvoNewTableViewCell.h"
#include "features/photos/ZRRarUzudOvoOperationStore.h"
#include "features/photos/ZRRarUzudOvoPhotoButtons.h"
#include "features/photos/ZRRarUzudOvoPhotoComments.h"
#include "features/photos/ZRRarUzudOvoRequestFields.h"
#include "platform/ActionSheet.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/LongPressGestureRecognizer.h"
#include "platform/NavigationController.h"
#include "platform/PhotoLibrary.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

#include <QFontMetricsF>
#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRRarUzudOvoPhotoDetailViewController)

namespace ZRRarUzudOvoPhotoDetailLook {

const QColor Grey(181, 181, 181);

// The caller gives the horizontal alignment only; vertical centring is added for every label.
QLabel* detailLabel(QWidget* parent, const QString& text, const QColor& color, int size, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setFont(platform::systemFont(size));
    label->setAlignment(alignment | Qt::AlignVCenter);
    platform::ViewColors::setTextColor(label, color);
    return label;
}

platform::Button* detailButton(QWidget* parent, const char* image, const char* selected)
{
    auto* button = new platform::Button(parent);
    button->setBackgroundColor(QColor(252, 113, 26));
    button->setImage(GWImageService::imageNamed(QString::fromLatin1(image)));
    button->setImage(GWImageService::imageNamed(QString::fromLatin1(selected)), platform::ControlState::Selected);
    button->setTitleFont(platform::systemFont(12));
    button->setImageEdgeInsets({0, -3, 0, 0});
    button->setTitleEdgeInsets({0, 0, 0, -3});
    return button;
}

} // namespace ZRRarUzudOvoPhotoDetailLook

ZRRarUzudOvoPhotoDetailViewController::ZRRarUzudOvoPhotoDetailViewController(QObject* parent)
    : ZRAppBaseViewController(parent)
{
}

ZRRarUzudOvoPhotoDetailViewController* ZRRarUzudOvoPhotoDetailViewController::initPhotoDetailWithPhotoInfo(
    const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo)
{
    // Made without a parent, so the caller has to take the page over.
    auto* page = new ZRRarUzudOvoPhotoDetailViewController;
    page->setPhotoInfo(photoInfo);
    return page;
}

ZRRarUzudOvoOperationStore* ZRRarUzudOvoPhotoDetailViewController::operationStore()
{
    if (!m_operationStore) {
        m_operationStore = new ZRRarUzudOvoOperationStore(this);
        // The photo and the mobile are taken once, at the first tap on a button; a photo set on
        // the page after that does not reach the store.
        m_operationStore->setPhotoInfo(m_photoInfo);
        m_operationStore->setMobile(ZRRarUzudOvoRequestFields::mobile());
    }
    return m_operationStore;
}

void ZRRarUzudOvoPhotoDetailViewController::viewDidLoad()
{
    using namespace ZRRarUzudOvoPhotoDetailLook;
    ZRAppBaseViewController::viewDidLoad();
    QWidget* page = view();
    platform::ViewColors::setBackgroundColor(page, QColor(240, 245, 249));
    // Without a photo the page is left with its background only, and m_comments and the buttons
    // are not made.
    if (!m_photoInfo)
        return;
    const ZRRarUzudOvoPhotoInfo& info = m_photoInfo->info();
    const platform::Screen& screen = platform::Screen::mainScreen();
    const int W = screen.width();
    const int H = screen.height();

    const QRect author(14, 78, 100, 16);
    detailLabel(page, info.mobile, QColor(120, 120, 120), 16, Qt::AlignLeft)->setGeometry(author);
    // QRect::right and bottom give the last pixel inside, not the first one beyond. The author's
    // right is 14 + 100 - 1 = 113, so the date starts at 122 and, on a 320 wide screen, is 184
    // wide and ends at the 14 margin.
    detailLabel(page, info.pubDate, Grey, 11, Qt::AlignRight)
        ->setGeometry(author.right() + 9, author.y(), W - 14 - (author.right() + 9), 16);
    QLabel* text = detailLabel(page, info.desc, Grey, 12, Qt::AlignLeft);
    text->setWordWrap(true);
    // The height of 1e6 leaves the wrapped text free to grow downwards. An empty description takes
    // no height: the text starts at 93 + 7 = 100, its bottom is 99, and the photo moves up to 106.
    const QRectF measured = info.desc.isEmpty()
        ? QRectF()
        : QFontMetricsF(platform::systemFont(16)).boundingRect(QRectF(0, 0, W - 28, 1e6), Qt::TextWordWrap, info.desc);
    // toAlignedRect rounds outwards, so no fraction of a pixel is cut from the text.
    text->setGeometry(QRectF(14, author.bottom() + 7, measured.width(), measured.height()).toAlignedRect());

    const QRect photo(14, text->geometry().bottom() + 7, W - 28, int(0.3 * H));
    // The button takes the taps for the image view, which is made later and so lies above it. The
    // image view lets mouse events through; without that attribute the button would get no clicks.
    auto* tap = new platform::Button(page);
    tap->setGeometry(photo);
    connect(tap, &QAbstractButton::clicked, this, [this] { photoImageViewSinglTapAction(); });
    m_photoImageView = new platform::ImageView(page);
    m_photoImageView->setGeometry(photo);
    m_photoImageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_photoImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    ZRRarUzudOvoNewTableViewCell::setImageInImageView(m_photoImageView, QUrl(info.link));

    const QRect pin(14, photo.bottom() + 9, 9, 11);
    (new platform::ImageView(GWImageService::imageNamed(QStringLiteral("rarUzudOvoCellLoactionImage")), page))
        ->setGeometry(pin);
    detailLabel(page, info.locationName, Grey, 9, Qt::AlignLeft)->setGeometry(pin.right() + 5, pin.y(), 150, 11);
    // Rounded up so the last letter is not clipped. The topic is placed from the right edge: at
    // width 320 and a 40 wide name the label starts at 266 and its icon at 251, 4 pixels clear of
    // it.
    const int topicWidth = int(std::ceil(QFontMetricsF(platform::systemFont(9)).horizontalAdvance(info.subjectName)));
    detailLabel(page, info.subjectName, Grey, 9, Qt::AlignLeft)
        ->setGeometry(W - 14 - topicWidth, pin.y(), topicWidth, 11);
    (new platform::ImageView(GWImageService::imageNamed(QStringLiteral("rarUzudOvoPhotoSpecialIconSmallImage")), page))
        ->setGeometry(W - 14 - topicWidth - 11 - 4, pin.y(), 11, 11);

    m_praiseButton = detailButton(page, "rarUzudOvoCellPraiseButtonNormal", "rarUzudOvoCellPraiseButtonSelected");
    // Placed from the right margin: at width 320 the praise button starts at 218, and the collect
    // button 88 + 14 further left at 116.
    m_praiseButton->setGeometry(W - 14 - 88, pin.bottom() + 9, 88, 28);
    m_collectButton = detailButton(page, "rarUzudOvoCellCollectButtonNormal", "rarUzudOvoCellCollectButtonSelected");
    m_collectButton->setGeometry(m_praiseButton->x() - 88 - 14, m_praiseButton->y(), 88, 28);
    connect(m_praiseButton, &QAbstractButton::clicked, this, [this] { praiseButtonAction(); });
    connect(m_collectButton, &QAbstractButton::clicked, this, [this] { collectButtonAction(); });
    // The buttons follow the shared photo, wherever it changes.
    ZRRarUzudOvoPhotoButtons::bind(m_photoInfo, this, m_praiseButton, m_collectButton);

    ZRRarUzudOvoPhotoComments::Look look;
    // The 1 steps from the button's last pixel to the first one below it, then 14 stay free. The
    // table height is what is left above the input bar.
    const int tableTop = m_praiseButton->geometry().bottom() + 1 + 14;
    look.tableFrame = QRect(0, tableTop, W, H - tableTop - ZRCommentTextViewAndButtonView::BarHeight);
    look.cellIdentifier = CommentCellIdentifier;
    look.sectionHeader = true;
    look.emptyTop = 23;
    // Made with the page as parent and only after the buttons, as the table's frame depends on
    // where they end.
    m_comments = new ZRRarUzudOvoPhotoComments(this, m_photoInfo, look);
    m_comments->loadFirstPage();
}

void ZRRarUzudOvoPhotoDetailViewController::praiseButtonAction()
{
    // Only the photo is changed here; the button turns through the binding made in viewDidLoad.
    ZRRarUzudOvoPhotoButtons::togglePraise(m_photoInfo, *operationStore());
}

void ZRRarUzudOvoPhotoDetailViewController::collectButtonAction()
{
    ZRRarUzudOvoPhotoButtons::toggleCollection(m_photoInfo, *operationStore());
}

// Builds the viewer at the first tap on the photo and keeps it, hidden, for later ones, so the
// photo is requested for it once.
void ZRRarUzudOvoPhotoDetailViewController::makeViewer()
{
    if (m_imageDownloadView)
        return;
    const QRect screen = platform::Screen::mainScreen().bounds();
    m_imageDownloadButton = new platform::Button(view());
    m_imageDownloadButton->setGeometry(screen);
    m_imageDownloadButton->setBackgroundColor(Qt::black);
    connect(m_imageDownloadButton, &QAbstractButton::clicked, this, [this] { buttonpress1(); });
    m_imageDownloadView = new platform::ImageView(view());
    m_imageDownloadView->setGeometry(screen);
    m_imageDownloadView->setContentMode(platform::ImageView::ContentMode::AspectFit);
    // The view lies over the black button and lets taps and long presses through, so the button
    // beneath can handle both.
    m_imageDownloadView->setAttribute(Qt::WA_TransparentForMouseEvents);
    platform::ViewColors::setBackgroundColor(m_imageDownloadView, Qt::black);
    // Only the photo itself may be saved, not the placeholder shown while it loads.
    const QPointer<ZRRarUzudOvoPhotoDetailViewController> self(this);
    ZRRarUzudOvoNewTableViewCell::setImageInImageView(m_imageDownloadView, QUrl(m_photoInfo->info().link),
                                                      [self](const QImage&) {
                                                          if (self)
                                                              self->m_photoLoaded = true;
                                                      });
    m_longPressGesture = new platform::LongPressGestureRecognizer(
        [this](platform::LongPressGestureRecognizer*) { longButtonpress1(); }, this);
    // Attached to the button, not the image view, because only the button receives the mouse.
    m_longPressGesture->addToView(m_imageDownloadButton);
    m_imageDownloadButton->hide();
    m_imageDownloadView->hide();
}

void ZRRarUzudOvoPhotoDetailViewController::photoImageViewSinglTapAction()
{
    // Has to come first, as the button and view shown below are null until it has run.
    makeViewer();
    if (platform::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    m_imageDownloadButton->show();
    // The button is raised before the image view; the other way round its black background would
    // cover the photo. Raising both also puts them above the comments and the input bar.
    m_imageDownloadButton->raise();
    m_imageDownloadView->show();
    m_imageDownloadView->raise();
}

void ZRRarUzudOvoPhotoDetailViewController::buttonpress1()
{
    // Does nothing unless the viewer is open, so the navigation bar is not touched by a stray
    // call.
    if (!m_imageDownloadView || m_imageDownloadView->isHidden())
        return;
    m_imageDownloadView->hide();
    m_imageDownloadButton->hide();
    if (platform::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
}

void ZRRarUzudOvoPhotoDetailViewController::longButtonpress1()
{
    // Taken off so that no second sheet can be opened over the first;
    // actionSheetClickedButtonAtIndex puts it back.
    m_longPressGesture->removeFromView();
    auto* sheet = new platform::ActionSheet(QString(), this, QStringLiteral("取消"), QStringLiteral("下载"),
                                            {QStringLiteral("分享")});
    sheet->showInView(m_imageDownloadView);
}

void ZRRarUzudOvoPhotoDetailViewController::saveImageToAlbum(GWAppBaseViewController* page, const QImage& image)
{
    // A null or zero-sized image means there is nothing to save yet, and the user gets a tip
    // instead of a library error.
    if (image.isNull() || image.width() == 0 || image.height() == 0) {
        page->showTipWithContent(NotLoadedTip);
        return;
    }
    // The library answers later, when the page may have been closed; then no tip is shown.
    const QPointer<GWAppBaseViewController> self(page);
    platform::PhotoLibrary::shared().saveImage(
        image,
        [self](const QString&, const platform::Error& error) {
            if (self)
                self->showTipWithContent(error.isNull() ? SavedTip : SaveFailedTip);
        },
        page);
}

void ZRRarUzudOvoPhotoDetailViewController::actionSheetClickedButtonAtIndex(platform::ActionSheet*, int buttonIndex)
{
    if (buttonIndex == 0) {
        // Until the photo has loaded, a null image is passed on purpose, so saveImageToAlbum shows
        // its tip and the placeholder is not saved.
        saveImageToAlbum(this, m_photoLoaded ? m_imageDownloadView->image() : QImage());
    } else if (buttonIndex == 1) {
        const QString text = QStringLiteral("@无线栖川 %1").arg(m_photoInfo->info().desc);
        const QImage image = m_photoImageView->image();
        // The provider is one object for the whole app, so the text, image and controller of this
        // page are set before the share is started.
        UMSocialProvider& share = UMSocialProvider::shareInstance();
        share.configureAllSnsValue(m_photoInfo->info().desc, text, QVariant::fromValue(image),
                                   ZRAppConfig::shareInstance().appStoreURL(), false);
        share.setShareText(text);
        share.setShareImage(image);
        share.setViewController(this);
        share.shareSnsInfo(1);
    }
    // Done for every index, also when neither saving nor sharing was chosen; without it the viewer
    // would take no further long press.
    m_longPressGesture->addToView(m_imageDownloadButton);
}
