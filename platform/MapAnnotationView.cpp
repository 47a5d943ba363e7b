/*
 * Holds the display state of one annotation and paints its image. A changed size or centre offset
 * ends in placementChanged(), whereas a new rotation only needs a repaint.
 */
#include "platform/MapAnnotationView.h"

#include <QPainter>

namespace platform {

MapAnnotationView::MapAnnotationView(const std::shared_ptr<MapAnnotation>& annotation, const QString& reuseIdentifier,
                                     QWidget* parent)
    : QWidget(parent)
    , m_annotation(annotation)
    , m_reuseIdentifier(reuseIdentifier)
{
    setAttribute(Qt::WA_TranslucentBackground);
    resize(16, 16);
}

MapAnnotationView::~MapAnnotationView() = default;

void MapAnnotationView::setImage(const QImage& image)
{
    m_image = image;
    if (!image.isNull())
        resize(image.deviceIndependentSize().toSize());
    update();
}

void MapAnnotationView::setCenterOffset(const QPointF& offset)
{
    if (offset == m_centerOffset)
        return;
    m_centerOffset = offset;
    emit placementChanged();
}

void MapAnnotationView::setRightCalloutAccessoryView(QWidget* view)
{
    // The replaced accessory is deleted later, not at once, because this call may come from one of
    // its own handlers. Passing the same widget again keeps it.
    if (m_rightAccessory && m_rightAccessory != view)
        m_rightAccessory->deleteLater();
    m_rightAccessory = view;
    if (view) {
        view->setParent(this);
        // Stays hidden until MapCalloutView::setContent() shows it in the bubble.
        view->hide();
    }
}

void MapAnnotationView::setRotation(double degrees)
{
    m_rotation = degrees;
    update();
}

void MapAnnotationView::setSelected(bool selected, bool animated)
{
    Q_UNUSED(animated);
    m_selected = selected;
}

void MapAnnotationView::prepareForReuse()
{
    // The image, offsets and rotation outlive reuse; whoever takes the view again sets them anew.
    m_selected = false;
    m_dragState = DragState::None;
}

QSize MapAnnotationView::sizeHint() const
{
    return size();
}

void MapAnnotationView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    drawImage(painter);
}

void MapAnnotationView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit placementChanged();
}

void MapAnnotationView::drawImage(QPainter& painter) const
{
    if (m_image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF size = m_image.deviceIndependentSize();
    // With the origin at the view's centre the rotation turns the image about its own middle: a 16
    // by 16 image is drawn from (-8, -8).
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(m_rotation);
    painter.drawImage(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()), m_image);
}

} // namespace platform
