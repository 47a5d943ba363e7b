/*
 * Shows one recommended programme as a picture over its name. setData() only stores the model and
 * asks for a layout; layoutSubviews() then places both children and fills them from that model.
 */
#include "features/audio/QNAudioAod_recomView.h"

#include "base/GWImageService.h"
#include "base/QNTilePressColor.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewFrame.h"

QNAudioAod_recomView::QNAudioAod_recomView(QWidget* parent)
    : platform::Control(parent)
    , m_imageView(new platform::ImageView(this))
    , m_label(new QLabel(this))
{
    QNTilePressColor::install(this);
    m_imageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_imageView->setCornerRadius(10);
    m_label->setFont(platform::systemFont(platform::Screen::mainScreen().width() >= 414 ? 15 : 14));
    m_label->setStyleSheet(QStringLiteral("color: #111111; background: transparent;"));
}

void QNAudioAod_recomView::setData(std::shared_ptr<QNAudioAod_recomModel> data)
{
    m_data = std::move(data);
    setNeedsLayout();
}

void QNAudioAod_recomView::layoutSubviews()
{
    // A tile of 120 by 146 gets a 120 by 120 picture and a label from y 120 to 146.
    // QRectF::bottom() is exactly top plus height, so the two meet without a gap.
    const QRectF picture(0, 0, width(), height() - 26.0);
    platform::ViewFrame::setFrame(m_imageView, picture);
    platform::ViewFrame::setFrame(m_label, QRectF(0, picture.bottom(), width(), 26));
    // The frames are set even without a model; only the filling waits for one.
    if (!m_data)
        return;
    m_imageView->setImageWithURL(QUrl(m_data->vod_url), GWImageService::imageNamed(QStringLiteral("default200")),
                                 platform::ImageLoader::RefreshCached);
    m_label->setText(m_data->vod_name);
}
