/*
 * Paints a pale background and keeps a picture with a line of text under it centred as the view is
 * resized.
 */
#include "base/GWErrorRefreshView.h"

#include "base/GWImageService.h"
#include "platform/ImageView.h"

#include <QLabel>

namespace {
constexpr int ImageSide = 90;
} // namespace

GWErrorRefreshView::GWErrorRefreshView(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(248, 250, 252));
    setPalette(palette);
    m_imageView = new platform::ImageView(GWImageService::imageNamed(QStringLiteral("gw_error_refresh")), this);
    m_imageView->setContentMode(platform::ImageView::ContentMode::AspectFit);
    m_textLabel = new QLabel(QStringLiteral("加载失败，轻触屏幕重新加载"), this);
    m_textLabel->setAlignment(Qt::AlignCenter);
    m_textLabel->setStyleSheet(QStringLiteral("color: #999999; font-size: 14px;"));
}

void GWErrorRefreshView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The 40 covers the gap of 12 and the label of 24, with 4 to spare. A height of 400 puts the
    // picture at 135 and the text at 237; below 130 the result would be negative, so it is held at
    // 0.
    const int top = std::max(0, (height() - ImageSide - 40) / 2);
    m_imageView->setGeometry((width() - ImageSide) / 2, top, ImageSide, ImageSide);
    m_textLabel->setGeometry(0, top + ImageSide + 12, width(), 24);
}
