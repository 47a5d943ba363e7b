/*
 * Shows a record as a picture with its title on a strip along the bottom. Each part is built the
 * first time its getter is called, so bindData makes whatever it needs simply by reading the
 * getters. A new part runs layoutParts at once, because no resize need follow its creation; later
 * resizes run it again.
 */
#include "features/cameras/VRTBannerCollectionViewCell.h"

#include "base/GWImageService.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

#include <QLabel>
#include <QUrl>

VRTBannerCollectionViewCell::VRTBannerCollectionViewCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::CollectionViewCell(reuseIdentifier, parent)
{
}

platform::ImageView* VRTBannerCollectionViewCell::imageView()
{
    // The pointer is a QPointer, so it also reads null after the view has been destroyed, and the
    // next call then builds a new one.
    if (!m_imageView) {
        m_imageView = new platform::ImageView(contentView());
        m_imageView->setContentMode(platform::ImageView::ContentMode::AspectFit);
        // The strip may have been made first, so the picture goes to the bottom of the stack to
        // keep from covering it.
        m_imageView->lower();
        m_imageView->show();
        layoutParts();
    }
    return m_imageView;
}

platform::ImageView* VRTBannerCollectionViewCell::titleBackgroundView()
{
    if (!m_titleBackgroundView) {
        m_titleBackgroundView = new platform::ImageView(
            GWImageService::imageNamedInBundle(QStringLiteral("RealTimeLandscape_backgroundImage"),
                                               QStringLiteral("VRTRealTimeLandscapeViewImage")),
            contentView());
        m_titleBackgroundView->show();
        layoutParts();
    }
    return m_titleBackgroundView;
}

QLabel* VRTBannerCollectionViewCell::title()
{
    if (!m_title) {
        // The label is a child of the strip, so asking for the title builds the strip too, and the
        // label's coordinates count from the strip's corner.
        m_title = platform::Label::withFont(titleBackgroundView(), QRect(), 12, Qt::white);
        m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_title->show();
        layoutParts();
    }
    return m_title;
}

void VRTBannerCollectionViewCell::bindData(const VRTCommonInfoProtocol& data)
{
    imageView()->setImageWithURL(QUrl(data.commonInfoImageURLString()),
                                 GWImageService::imageNamed(QStringLiteral("RealTimeLandscape_defaultImage")));
    title()->setText(data.commonInfoTitle());
}

void VRTBannerCollectionViewCell::resizeEvent(QResizeEvent* event)
{
    platform::CollectionViewCell::resizeEvent(event);
    layoutParts();
}

void VRTBannerCollectionViewCell::layoutParts()
{
    const int w = width();
    const int h = height();
    // Parts not yet made are skipped, since each getter calls this while the others may still be
    // null.
    if (m_imageView)
        m_imageView->setGeometry(0, 0, w, h);
    // A cell of 150 by 100 gets its strip at x 2, y 82, 146 wide and 18 high.
    if (m_titleBackgroundView)
        m_titleBackgroundView->setGeometry(2, h - 18, w - 4, 18);
    if (m_title && m_titleBackgroundView)
        m_title->setGeometry(2, 0, m_titleBackgroundView->width(), m_titleBackgroundView->height());
}
