/*
 * Draws one row of a timeline: a line and a dot on the left, a time and a picture on the right.
 * The constructor makes all four parts, then sets the fixed images and places everything. bindData
 * fills in only the time and picture, so a reused row keeps its line and dot.
 */
#include "features/cameras/VRTBannerTableViewCell.h"

#include "base/GWImageService.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

#include <QUrl>

namespace {
const QString TimelineImageBundle = QStringLiteral("VRTRealTimeLandscapeViewImage");
} // namespace

VRTBannerTableViewCell::VRTBannerTableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    m_bannerLine = new platform::ImageView(contentView());
    // Made after the line, so it is stacked above it where the two overlap.
    m_bannerDot = new platform::ImageView(contentView());
    m_timeLabel = platform::Label::withFont(contentView(), QRect(), 14, QColor(0x66, 0x66, 0x66));
    m_scapeImageView = new platform::ImageView(contentView());
    m_scapeImageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    awakeFromNib();
    // layoutParts uses the four pointers unchecked, so it can run only once all of them are made.
    layoutParts();
}

void VRTBannerTableViewCell::awakeFromNib()
{
    m_bannerLine->setImage(
        GWImageService::imageNamedInBundle(QStringLiteral("RealTimeLandscape_24hour_Line"), TimelineImageBundle));
    m_bannerDot->setImage(
        GWImageService::imageNamedInBundle(QStringLiteral("RealTimeLandscape_24hour_Dot"), TimelineImageBundle));
}

void VRTBannerTableViewCell::bindData(const VRTCommonInfoProtocol& data)
{
    m_scapeImageView->setImageWithURL(
        QUrl(data.commonInfoImageURLString()),
        GWImageService::imageNamedInBundle(QStringLiteral("RealTimeLandscape_defaultImage"), TimelineImageBundle));
    m_timeLabel->setText(timeOfDay(data.commonInfoTitle()));
}

QString VRTBannerTableViewCell::cutString(const QString& text)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    return dash < 0 ? text : text.mid(dash + 1);
}

QString VRTBannerTableViewCell::cutSpaceString(const QString& text)
{
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    return space < 0 ? text : text.mid(space + 1);
}

QString VRTBannerTableViewCell::timeOfDay(const QString& title)
{
    // "2020-01-02 10:20:30" becomes "01-02 10:20:30", then "02 10:20:30", then "10:20:30". A title
    // with neither dash nor space comes through unchanged.
    return cutSpaceString(cutString(cutString(title)));
}

void VRTBannerTableViewCell::resizeEvent(QResizeEvent* event)
{
    platform::TableViewCell::resizeEvent(event);
    layoutParts();
}

void VRTBannerTableViewCell::layoutParts()
{
    const int width = contentView()->width();
    m_bannerLine->setGeometry(20, 0, 2, Height);
    // The dot's centre is at x 15 + 6 = 21, the same as the line's 20 + 1, so moving one means
    // moving the other.
    m_bannerDot->setGeometry(15, 12, 12, 12);
    // The 50 is the left offset of 36 plus a right margin of 14; the floor of 0 covers rows
    // narrower than that.
    m_timeLabel->setGeometry(36, 6, std::max(0, width - 50), 24);
    m_scapeImageView->setGeometry(36, 34, std::max(0, width - 50), Height - 40);
}
