/*
 * Shows one programme as a picture with a name under it. setData only stores the model and asks
 * for a layout; the layout pass both places the two children and fills them from the model.
 */
#include "features/video/QNVidelVod_recomView.h"

#include "base/GWImageService.h"
#include "base/QNTilePressColor.h"
#include "platform/ImageView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewFrame.h"

QNVidelVod_recomView::QNVidelVod_recomView(QWidget* parent)
    : platform::Control(parent)
    , m_imageView(new platform::ImageView(this))
    , m_label(new QLabel(this))
{
    QNTilePressColor::install(this);
    m_imageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_label->setFont(platform::systemFont(14));
    m_label->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
}

void QNVidelVod_recomView::setData(std::shared_ptr<QNVidelVod_recomModel> data)
{
    m_data = std::move(data);
    setNeedsLayout();
}

void QNVidelVod_recomView::layoutSubviews()
{
    // The name keeps a fixed strip of 30: a tile 150 high has a picture 120 high and the name from
    // 120 down. Both frames are set even without data.
    const QRectF picture(0, 0, width(), height() - 30.0);
    platform::ViewFrame::setFrame(m_imageView, picture);
    platform::ViewFrame::setFrame(m_label, QRectF(0, picture.bottom(), width(), 30));
    if (!m_data)
        return;
    m_imageView->setImageWithURL(QUrl(m_data->vod_url), GWImageService::imageNamed(QStringLiteral("default200")),
                                 platform::ImageLoader::RefreshCached);
    m_label->setText(m_data->vod_name);
}
