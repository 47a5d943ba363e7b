#include "platform/MoviePlayerView.h"

#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

namespace platform {

MoviePlayerView::MoviePlayerView(QWidget* parent)
    : QWidget(parent)
    , m_sink(new QVideoSink(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &MoviePlayerView::takeFrame);
}

MoviePlayerView::~MoviePlayerView() = default;

void MoviePlayerView::setScalingMode(ScalingMode mode)
{
    m_mode = mode;
    update();
}

void MoviePlayerView::takeFrame(const QVideoFrame& frame)
{
    if (!frame.isValid())
        return;
    m_frame = frame.toImage();
    update();
    emit frameChanged();
}

QRectF MoviePlayerView::videoRect() const
{
    if (m_frame.isNull())
        return {};
    const QSizeF view = size();
    QSizeF shown = m_frame.size();
    switch (m_mode) {
    case ScalingMode::None: break;
    case ScalingMode::AspectFit: shown.scale(view, Qt::KeepAspectRatio); break;
    case ScalingMode::AspectFill: shown.scale(view, Qt::KeepAspectRatioByExpanding); break;
    case ScalingMode::Fill: shown = view; break;
    }
    return QRectF(QPointF((view.width() - shown.width()) / 2, (view.height() - shown.height()) / 2), shown);
}

void MoviePlayerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_frame.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(videoRect(), m_frame);
}

} // namespace platform
