/*
 * Loads a picture from an address text and keeps a GIF badge, built once and hidden, that each new
 * address shows or hides; resizing alone moves the badge.
 */
#include "features/community/QNPhotoView.h"

#include "base/GWImageService.h"
#include "base/QNStringTools.h"
#include "platform/ImageLoader.h"

QNPhotoView::QNPhotoView(QWidget* parent)
    : QNBImageView(parent)
{
    setContentMode(ContentMode::AspectFill);
    const QImage badge = GWImageService::imageNamed(QStringLiteral("timeline_image_gif"));
    auto* gif = new platform::ImageView(badge, this);
    // The size is in device-independent units: a 40 × 24 pixel badge at ratio 2 takes 20 × 12.
    gif->resize(badge.deviceIndependentSize().toSize());
    gif->hide();
    m_gifView = gif;
}

void QNPhotoView::setPhoto(const QString& photo)
{
    m_photo = photo;
    const QString address = QNStringTools::trimSpaceAndEncoding(photo);
    setUrl(QUrl(photo));
    setImageWithURL(QUrl(address), GWImageService::imageNamed(QStringLiteral("timeline_image_placeholder")),
                    platform::ImageLoader::RefreshCached);
    // Only the end of the address counts, so "a.GIF" shows the badge and "a.gif?x=1" does not.
    m_gifView->setVisible(address.toLower().endsWith(QLatin1String(".gif")));
}

void QNPhotoView::resizeEvent(QResizeEvent* event)
{
    QNBImageView::resizeEvent(event);
    layoutSubviews();
}

void QNPhotoView::layoutSubviews()
{
    m_gifView->move(width() - m_gifView->width(), height() - m_gifView->height());
}
