/*
 * Shows a photo of the feed with its author, text, place and a bar of four buttons. Configuring
 * the row releases the previous photo, binds the praise and collect buttons to the new one, fills
 * the labels, lays the row out and starts loading the picture. Praise and collect go through the
 * shared button helper and the row's operation store, comments go to the delegate, and sharing
 * goes to the share provider. The static makers, the text measuring and the image loading also
 * serve the row of the user's own photos.
 */
#include "features/photos/ZRRarUzudOvoNewTableViewCell.h"

#include "app/UMSocialProvider.h"
#include "base/GWImageService.h"
#include "base/PubFunction.h"
#include "features/photos/ZRRarUzudOvoOperationStore.h"
#include "features/photos/ZRRarUzudOvoPhotoButtons.h"
#include "features/photos/ZRRarUzudOvoRequestFields.h"
#include "platform/Button.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewController.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QRegion>

namespace ZRRarUzudOvoNewTableViewCellLook {

// The fractions are parts of 255: 0.4706 × 255 is 120, the grey that the user's own photo row
// writes as an integer.
const QColor NameColor = QColor::fromRgbF(0.4706f, 0.4706f, 0.4706f);
const QColor LightText = QColor::fromRgbF(0.7098f, 0.7098f, 0.7098f);
const QColor BarColor = QColor::fromRgbF(0.9765f, 0.9765f, 0.9765f, 0.9765f);
const QColor ButtonColor = QColor::fromRgbF(0.988f, 0.443f, 0.141f);
// Colours the rule under the row and also the ground of the photo placeholder.
const QColor RuleColor = QColor::fromRgbF(0.8314f, 0.8784f, 0.9137f);

} // namespace ZRRarUzudOvoNewTableViewCellLook

ZRRarUzudOvoNewTableViewCell::ZRRarUzudOvoNewTableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    using namespace ZRRarUzudOvoNewTableViewCellLook;
    setShowsSeparator(false);
    setSelectionStyle(SelectionStyle::None);
    QWidget* content = contentView();

    m_headerImageView = new platform::ImageView(content);
    m_tellPhoneNumLabel = createLabelWithTextColor(content, NameColor, 16, Qt::AlignLeft);
    m_timeLabel = createLabelWithTextColor(content, LightText, 12, Qt::AlignRight);
    m_contextLabel = createLabelWithTextColor(content, LightText, 12, Qt::AlignLeft);
    m_contextLabel->setWordWrap(true);
    // Replaces the vertical centring that the label maker adds, so that wrapped text starts at the
    // top of its frame.
    m_contextLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_photoImageView = new platform::ImageView(content);
    m_photoImageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_locationImageView =
        new platform::ImageView(GWImageService::imageNamed(QStringLiteral("rarUzudOvoCellLoactionImage")), content);
    m_locationLabel = createLabelWithTextColor(content, LightText, 11, Qt::AlignLeft);
    m_buttonView = new QWidget(content);
    platform::ViewColors::setBackgroundColor(m_buttonView, BarColor);
    // The buttons are children of the bar, so their frames are measured from the bar's corner and
    // move with it.
    m_collectButton = createButtonWithImage(m_buttonView, QStringLiteral("rarUzudOvoCellCollectButtonNormal"),
                                            QStringLiteral("rarUzudOvoCellCollectButtonSelected"));
    m_praiseButton = createButtonWithImage(m_buttonView, QStringLiteral("rarUzudOvoCellPraiseButtonNormal"),
                                           QStringLiteral("rarUzudOvoCellPraiseButtonSelected"));
    // Comment and share have no selected look, so they pass no selected image.
    m_commentButton = createButtonWithImage(m_buttonView, QStringLiteral("rarUzudOvoCommentButtonNormal"), {});
    m_shareButton = createButtonWithImage(m_buttonView, QStringLiteral("rarUzudOvoShareButtonNormal"), {});
    connect(m_collectButton, &QAbstractButton::clicked, this, [this] { collectButtonAction(); });
    connect(m_praiseButton, &QAbstractButton::clicked, this, [this] { praiseButtonAction(); });
    connect(m_commentButton, &QAbstractButton::clicked, this, [this] { commentButtonAction(); });
    connect(m_shareButton, &QAbstractButton::clicked, this, [this] { shareButtonAction(); });
    // Made after the bar, so it lies above it in the stacking order; the rule overlaps the bar's
    // lower edge.
    m_lineLabel = new QLabel(content);
    platform::ViewColors::setBackgroundColor(m_lineLabel, RuleColor);
    // Gives the photo view a size before the first picture is asked for.
    readjustPositionWithPhotoContext({});
}

// The shared photo may live on in the list, so the row has to cut its connections itself.
ZRRarUzudOvoNewTableViewCell::~ZRRarUzudOvoNewTableViewCell()
{
    removeObserverFromPhotoInfo();
}

// Measures wrapped text in the font of the context label; both must change together or the
// computed rows no longer fit. The height limit of 1e6 is there to leave the text unbounded, and
// empty text takes no room.
double ZRRarUzudOvoNewTableViewCell::textHeight(const QString& text, double width)
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(platform::systemFont(12));
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
}

QLabel* ZRRarUzudOvoNewTableViewCell::createLabelWithTextColor(QWidget* parent, const QColor& color, int fontSize,
                                                               Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setFont(platform::systemFont(fontSize));
    // Callers give the horizontal side; vertical centring is added here.
    label->setAlignment(alignment | Qt::AlignVCenter);
    platform::ViewColors::setTextColor(label, color);
    return label;
}

platform::Button* ZRRarUzudOvoNewTableViewCell::createButtonWithImage(QWidget* parent, const QString& image,
                                                                      const QString& selectedImage)
{
    auto* button = new platform::Button(parent);
    button->setBackgroundColor(ZRRarUzudOvoNewTableViewCellLook::ButtonColor);
    // Without a selected image that state gets no image of its own.
    if (!selectedImage.isEmpty())
        button->setImage(GWImageService::imageNamed(selectedImage), platform::ControlState::Selected);
    button->setImage(GWImageService::imageNamed(image));
    button->setTitleFont(platform::systemFont(12));
    button->setImageEdgeInsets({0, -3, 0, 0});
    button->setTitleEdgeInsets({0, 0, 0, -3});
    return button;
}

// One store per row, made when first needed and deleted with the row as its child. Configuring the
// row points it at the new photo.
ZRRarUzudOvoOperationStore* ZRRarUzudOvoNewTableViewCell::operationStore()
{
    if (!m_operationStore)
        m_operationStore = new ZRRarUzudOvoOperationStore(this);
    return m_operationStore;
}

void ZRRarUzudOvoNewTableViewCell::configureForPhotoInfo(const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo)
{
    // Done before the pointer is replaced: a reused row would otherwise still follow changes of
    // the photo it showed before.
    removeObserverFromPhotoInfo();
    m_photoInfo = photoInfo;
    if (!m_photoInfo)
        return;
    // From here on the buttons follow the shared photo, so a change made elsewhere on the same
    // object reaches this row too.
    addObserverToPhotoInfo();
    operationStore()->setPhotoInfo(m_photoInfo);
    operationStore()->setMobile(ZRRarUzudOvoRequestFields::mobile());

    const ZRRarUzudOvoPhotoInfo& info = m_photoInfo->info();
    m_headerImageView->setImageWithURL(QUrl(info.photoUrl),
                                       GWImageService::imageNamed(QStringLiteral("rarUzudOvoDefauUserPhotoImage")));
    m_tellPhoneNumLabel->setText(info.userName);
    m_contextLabel->setText(info.desc);
    m_timeLabel->setText(info.pubDate);
    // A count that is not a number becomes 0, so the button still has a title.
    m_commentButton->setTitle(QString::number(info.commentCount.toInt()));
    // Goes before the picture is loaded, since the placeholder is drawn at the size the photo view
    // has by then.
    readjustPositionWithPhotoContext(info.desc);
    setImageInImageView(m_photoImageView, QUrl(info.link));
    m_locationLabel->setText(info.locationName);
}

void ZRRarUzudOvoNewTableViewCell::addObserverToPhotoInfo()
{
    // The first report sets the buttons of the photo now shown.
    m_observations = ZRRarUzudOvoPhotoButtons::bind(m_photoInfo, this, m_praiseButton, m_collectButton);
}

void ZRRarUzudOvoNewTableViewCell::removeObserverFromPhotoInfo()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_observations))
        disconnect(connection);
    // Without this the next call would go through connections that are already cut.
    m_observations.clear();
}

// Has to agree with the bottom of the bar in readjustPositionWithPhotoContext(). On a 320 × 568
// screen with a text 30 high: 170.4 + 8 + 8 + 11 + 6 + 42 = 245.4, plus max(30 + 32, 48) = 62,
// makes 307.4.
double ZRRarUzudOvoNewTableViewCell::cellHeightWithPhotoData(const ZRRarUzudOvoPhotoInfo& photoInfo)
{
    const platform::Screen& screen = platform::Screen::mainScreen();
    // The width left beside the head picture: two margins of 14, the picture's 40 and the gap of 8
    // come off, so 320 leaves 244.
    const double t = textHeight(photoInfo.desc, screen.width() - 28 - 40 - 8);
    return float(screen.height() * 0.3 + 8 + 8 + 11 + 6 + 42 + std::max(t + 32, 48.0));
}

// Each frame starts from the one before it, so the order of the steps matters. With a text 30 high
// on a 320 × 568 screen the text ends at 62, the photo runs from 70 to 240.4, the place line ends
// at 259.4 and the bar at 307.4.
void ZRRarUzudOvoNewTableViewCell::readjustPositionWithPhotoContext(const QString& context)
{
    const platform::Screen& screen = platform::Screen::mainScreen();
    const double W = screen.width();
    const double H = screen.height();
    const QRectF head(14, 8, 40, 40);
    m_headerImageView->setGeometry(head.toRect());
    // Cuts the 40 × 40 picture to a circle, in the view's own coordinates.
    m_headerImageView->setMask(QRegion(QRect(0, 0, 40, 40), QRegion::Ellipse));
    const QRectF name(head.right() + 8, head.y(), 100, 16);
    m_tellPhoneNumLabel->setGeometry(name.toRect());
    // Takes what is left of the line: at width 320 it starts at 170 and is 136 wide, ending 14
    // from the edge.
    m_timeLabel->setGeometry(QRectF(name.right() + 8, head.y(), W - 14 - (name.right() + 8), 16).toRect());
    const double textWidth = W - 14 - name.x();
    const QFontMetricsF metrics(platform::systemFont(12));
    const QRectF text =
        context.isEmpty() ? QRectF() : metrics.boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap, context);
    const QRectF textFrame(name.x(), name.bottom() + 8, text.width(), text.height());
    // Rounded outward so that fractions of a pixel do not cut the text.
    m_contextLabel->setGeometry(textFrame.toAlignedRect());
    // A short or empty text ends above the head picture's bottom at 48, and then the picture sets
    // where the photo starts.
    const QRectF photo(14, std::max(head.bottom(), textFrame.bottom()) + 8, W - 28, H * 0.3);
    m_photoImageView->setGeometry(photo.toRect());
    const QRectF pin(14, photo.bottom() + 8, 9, 11);
    m_locationImageView->setGeometry(pin.toRect());
    const QRectF place(pin.right() + 4, pin.y(), W - 14 - (pin.right() + 4), 11);
    m_locationLabel->setGeometry(place.toRect());
    const QRectF bar(0, place.bottom() + 6, W, 42);
    m_buttonView->setGeometry(bar.toRect());
    // The 52 is two margins of 14 and three gaps of 8. The rest is split into seven parts, two for
    // each of the first three buttons and one for share. At width 320 a part is 38.29, so the wide
    // buttons get 76.57 and share runs from 267.71 to 306.
    const double wide = 2 * (W - 52) / 7;
    double x = 14;
    for (platform::Button* button : {m_collectButton, m_praiseButton, m_commentButton}) {
        // Seven pixels above and below the 28 make up the bar's 42.
        button->setGeometry(QRectF(x, 7, wide, 28).toRect());
        x += wide + 8;
    }
    m_shareButton->setGeometry(QRectF(x, 7, (W - 52) / 7, 28).toRect());
    m_lineLabel->setGeometry(QRectF(14, bar.bottom() - 0.5, W - 28, 0.5).toAlignedRect());
    // The height is rounded up, for example 307.4 to 308, so the last line of the bar stays inside
    // the row.
    resize(int(W), int(std::ceil(bar.bottom())));
}

void ZRRarUzudOvoNewTableViewCell::setImageInImageView(platform::ImageView* imageView, const QUrl& url,
                                                       const std::function<void(const QImage&)>& completedBlock)
{
    // Views are reused: a slow load for the previous photo could otherwise finish later and
    // replace the new picture.
    imageView->cancelCurrentImageLoad();
    // Fitted to the view's current size, so callers lay the view out first.
    const QImage placeholder =
        PubFunction::createImageWithSize(imageView->size(), ZRRarUzudOvoNewTableViewCellLook::RuleColor,
                                         GWImageService::imageNamed(QStringLiteral("News_DefaultImage")));
    platform::ImageLoader::Completion completion;
    if (completedBlock) {
        completion = [completedBlock](const QImage& image, const platform::Error&, platform::ImageLoader::CacheType,
                                      const QUrl&) {
            // The caller's block runs just for a real picture; a failed load is not reported to
            // it.
            if (!image.isNull())
                completedBlock(image);
        };
    }
    imageView->setImageWithURL(url, placeholder, platform::ImageLoader::NoOptions, completion);
}

void ZRRarUzudOvoNewTableViewCell::praiseButtonAction()
{
    // operationStore() makes the store if need be, so the reference is valid even on a row that
    // was not configured yet.
    ZRRarUzudOvoPhotoButtons::togglePraise(m_photoInfo, *operationStore());
}

void ZRRarUzudOvoNewTableViewCell::collectButtonAction()
{
    ZRRarUzudOvoPhotoButtons::toggleCollection(m_photoInfo, *operationStore());
}

void ZRRarUzudOvoNewTableViewCell::commentButtonAction()
{
    // The row only reports the tap, with the button and the shared photo; what follows is up to
    // the delegate. Without a delegate or a photo the tap is ignored.
    if (RarUzudOvoPhotoCellButtonDelegate* owner = delegate(); owner && m_photoInfo)
        owner->commentButtonAction(m_commentButton, m_photoInfo);
}

void ZRRarUzudOvoNewTableViewCell::shareButtonAction()
{
    if (!m_photoInfo)
        return;
    UMSocialProvider& share = UMSocialProvider::shareInstance();
    // The provider is one shared object, so the controller, text and image are set anew before the
    // share call, replacing those of an earlier share.
    share.setViewController(viewController());
    share.setShareText(m_photoInfo->info().desc);
    // Takes the picture already in the view, which saves loading it again.
    share.setShareImage(m_photoImageView->image());
    share.shareSnsInfo(true);
}

// Looked up from the widget that holds the row when it is needed, so the row keeps no pointer to a
// controller.
platform::ViewController* ZRRarUzudOvoNewTableViewCell::viewController() const
{
    return platform::ViewController::viewControllerOfView(parentWidget());
}
