/*
 * Lays out one of the user's own photos with its review state. Configuring the row fills the views
 * and then places them from top to bottom, because the text's height moves what lies below it. The
 * row height is computed separately by the same arithmetic, so a change to one must be made in the
 * other. Labels, text measuring and photo loading are borrowed from the feed row's static helpers.
 */
#include "features/photos/ZRRarUzudOvoMinePhotoTableViewCell.h"

#include "base/GWImageService.h"
#include "features/photos/ZRRarUzudOvoNewTableViewCell.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"

#include <QLabel>
#include <QRegion>
#include <QUrl>

namespace ZRRarUzudOvoMinePhotoCellLook {

const QColor NameColor(120, 120, 120);
const QColor LightText(181, 181, 181);
const QColor RuleColor(212, 224, 233);

} // namespace ZRRarUzudOvoMinePhotoCellLook

ZRRarUzudOvoMinePhotoTableViewCell::ZRRarUzudOvoMinePhotoTableViewCell(Style style, const QString& reuseIdentifier,
                                                                       QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    using namespace ZRRarUzudOvoMinePhotoCellLook;
    // The row draws its own rule, m_lineLabel, instead.
    setShowsSeparator(false);
    QWidget* content = contentView();
    const auto label = [content](const QColor& color, int size, Qt::Alignment alignment) {
        return ZRRarUzudOvoNewTableViewCell::createLabelWithTextColor(content, color, size, alignment);
    };
    m_headerImageView = new platform::ImageView(content);
    m_tellPhoneNumLabel = label(NameColor, 16, Qt::AlignLeft);
    m_checkLabel = label(Qt::red, 16, Qt::AlignLeft);
    m_timeLabel = label(LightText, 12, Qt::AlignRight);
    m_contextLabel = label(LightText, 12, Qt::AlignLeft);
    m_contextLabel->setWordWrap(true);
    m_contextLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_photoImageView = new platform::ImageView(content);
    m_photoImageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_locationImageView =
        new platform::ImageView(GWImageService::imageNamed(QStringLiteral("rarUzudOvoCellLoactionImage")), content);
    m_locationLabel = label(LightText, 9, Qt::AlignLeft);
    m_lineLabel = new QLabel(content);
    platform::ViewColors::setBackgroundColor(m_lineLabel, RuleColor);
    // Gives the views their frames before the first photo arrives; the photo view's size does not
    // depend on the text.
    readjustPositionWithPhotoContext({});
}

// The order decides: isCheck wins over the other flags, and isDel or isAudit then count as
// refused. With none of the three set the photo is still waiting.
QString ZRRarUzudOvoMinePhotoTableViewCell::reviewText(const ZRRarUzudOvoPhotoInfo& photoInfo)
{
    if (photoInfo.isCheck)
        return {};
    if (photoInfo.isDel || photoInfo.isAudit)
        return QStringLiteral("(审核不通过)");
    return QStringLiteral("(审核中)");
}

void ZRRarUzudOvoMinePhotoTableViewCell::configureForPhotoInfo(const ZRRarUzudOvoPhotoInfo& photoInfo)
{
    m_photoInfo = photoInfo;
    m_headerImageView->setImageWithURL(QUrl(photoInfo.photoUrl),
                                       GWImageService::imageNamed(QStringLiteral("rarUzudOvoDefauUserPhotoImage")));
    m_tellPhoneNumLabel->setText(QStringLiteral("我"));
    m_checkLabel->setText(reviewText(photoInfo));
    m_contextLabel->setText(photoInfo.desc);
    m_timeLabel->setText(photoInfo.pubDate);
    // The placeholder is drawn at the view's present size, which the constructor's layout has
    // already set.
    ZRRarUzudOvoNewTableViewCell::setImageInImageView(m_photoImageView, QUrl(photoInfo.link));
    readjustPositionWithPhotoContext(photoInfo.desc);
    m_locationLabel->setText(photoInfo.locationName);
}

// At width 320 the name starts at 14 + 40 + 8 = 62, the review state at 86 and the time at 178.
// The time is 320 − 192 = 128 wide and so ends at 306, 14 from the edge.
void ZRRarUzudOvoMinePhotoTableViewCell::readjustPositionWithPhotoContext(const QString& context)
{
    const platform::Screen& screen = platform::Screen::mainScreen();
    const double w = screen.width();
    const QRectF head(14, 8, 40, 40);
    m_headerImageView->setGeometry(head.toRect());
    // The mask is in the picture's own coordinates, hence the origin 0, 0; it cuts the square to a
    // circle.
    m_headerImageView->setMask(QRegion(QRect(0, 0, 40, 40), QRegion::Ellipse));
    // Narrow because the name shown here is the single character set in configureForPhotoInfo().
    const QRectF name(head.right() + 8, head.y(), 20, 16);
    m_tellPhoneNumLabel->setGeometry(name.toRect());
    const QRectF review(name.right() + 4, name.y(), 84, 16);
    m_checkLabel->setGeometry(review.toRect());
    m_timeLabel->setGeometry(QRectF(review.right() + 8, name.y(), w - 192, 16).toRect());
    const double textHeight = ZRRarUzudOvoNewTableViewCell::textHeight(context, w - 76);
    const QRectF text(name.x(), name.bottom() + 8, w - 76, textHeight);
    m_contextLabel->setGeometry(text.toAlignedRect());
    // The photo goes below whichever reaches lower: an empty text ends at 32, so the head
    // picture's 48 counts.
    const float top = std::max(float(head.bottom()), float(text.bottom()));
    const QRectF photo(14, top + 8, w - 28, 0.3 * screen.height());
    m_photoImageView->setGeometry(photo.toRect());
    const QRectF mark(14, photo.bottom() + 8, 9, 11);
    m_locationImageView->setGeometry(mark.toRect());
    const QRectF location(mark.right() + 4, mark.y(), w - 41, 11);
    m_locationLabel->setGeometry(location.toRect());
    // Rounded outward, because plain rounding could leave a half-pixel rule with no height.
    m_lineLabel->setGeometry(QRectF(14, location.bottom() + 7.5, w - 28, 0.5).toAlignedRect());
}

QLabel* ZRRarUzudOvoMinePhotoTableViewCell::createLabelWithTextColor(const QColor&, const QFont&)
{
    return nullptr;
}

platform::Button* ZRRarUzudOvoMinePhotoTableViewCell::createButtonWithImage(const QString& image,
                                                                            const QString& selectedImage)
{
    // The feed row's button in this row's own orange.
    platform::Button* button = ZRRarUzudOvoNewTableViewCell::createButtonWithImage(contentView(), image, selectedImage);
    // Replaces the colour that the feed row's maker has just set.
    button->setBackgroundColor(QColor(252, 113, 26));
    return button;
}

// On a 320 × 568 screen a text 30 high gives 62 + 170.4 + 41 = 273.4. The 41 holds the gap above
// the photo (8), the gap below it (8), the place line (11), the rule's space (8) and 6 more below.
// Texts up to 16 high share the minimum of 48.
float ZRRarUzudOvoMinePhotoTableViewCell::cellHeightWithPhotoData(const ZRRarUzudOvoPhotoInfo& photoInfo)
{
    const platform::Screen& screen = platform::Screen::mainScreen();
    const float h = float(ZRRarUzudOvoNewTableViewCell::textHeight(photoInfo.desc, screen.width() - 76));
    const float top = h + 32 > 48 ? h + 32 : 48;
    return top + float(0.3 * screen.height()) + 41;
}
