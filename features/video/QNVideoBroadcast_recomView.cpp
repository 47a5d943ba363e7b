/*
 * Positions and fills a channel tile in a single layout pass. setData keeps the shared record and
 * asks for a layout; layoutSubviews then sets the frames and copies the record's texts, picture
 * and badge state into the views. A record changed in place therefore shows after the next layout.
 */
#include "features/video/QNVideoBroadcast_recomView.h"

#include "base/GWImageService.h"
#include "base/QNTilePressColor.h"
#include "platform/ImageView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewFrame.h"

QNVideoBroadcast_recomView::QNVideoBroadcast_recomView(QWidget* parent)
    : platform::Control(parent)
    , m_imageView(new platform::ImageView(this))
    , m_badgeView(new platform::ImageView(this))
    , m_label(new QLabel(this))
    , m_label2(new QLabel(this))
{
    QNTilePressColor::install(this);
    m_imageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_badgeView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_badgeView->setImage(GWImageService::imageNamed(QStringLiteral("huiyuan")));
    m_label->setFont(platform::systemFont(14));
    m_label->setStyleSheet(QStringLiteral("color: #111111; background: transparent;"));
    m_label2->setFont(platform::systemFont(11));
    m_label2->setStyleSheet(QStringLiteral("color: #999999; background: transparent;"));
}

void QNVideoBroadcast_recomView::setData(std::shared_ptr<QNVideoBroadcast_recomModel> data)
{
    m_data = std::move(data);
    setNeedsLayout();
}

void QNVideoBroadcast_recomView::layoutSubviews()
{
    const double w = width();
    const double h = height();
    // The 40 points below the picture hold the text: 5 gap, 17 for the first line, 2 gap, 16 for
    // the second, ending exactly at h.
    const QRectF picture(0, 0, w, h - 40);
    platform::ViewFrame::setFrame(m_imageView, picture);
    // A square a quarter of the width, flush right: at w = 200 it is 50 by 50 at x = 150.
    platform::ViewFrame::setFrame(m_badgeView, QRectF(w - w / 4, 0, w / 4, w / 4));
    const QRectF line1(0, picture.bottom() + 5, w, 17);
    platform::ViewFrame::setFrame(m_label, line1);
    platform::ViewFrame::setFrame(m_label2, QRectF(0, line1.bottom() + 2, w, 16));
    // Without a record the frames are still set, but the views keep the content they had.
    if (!m_data)
        return;
    if (m_data->index == 0) {
        m_imageView->setImage(GWImageService::imageNamed(QStringLiteral("zhibo")));
    } else {
        m_imageView->setImageWithURL(QUrl(m_data->video_url), GWImageService::imageNamed(QStringLiteral("default200")),
                                     platform::ImageLoader::RefreshCached);
    }
    m_badgeView->setVisible(m_data->isHaveCoupon);
    m_label->setText(m_data->video_name);
    m_label2->setText(m_data->channel_name);
}
