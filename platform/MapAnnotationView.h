#pragma once

#include "platform/MapAnnotation.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace platform {

// The view a map shows for one annotation (the map kit's annotation view). The map places it so
// that its centre, moved by centerOffset, lies on the annotation's point; a view with an image
// takes the image's size. It may host widgets of its own (they receive their own clicks; a
// click elsewhere on the view selects it). With canShowCallout the map shows its own callout
// (title, subtitle, right accessory) above the selected view. A draggable view can be dragged to
// a new coordinate. Views are reused by their reuse identifier: a view whose annotation left
// the map or the screen waits in the map's pool and gets prepareForReuse() before it is handed
// out again.
class MapAnnotationView : public QWidget {
    Q_OBJECT
public:
    enum class DragState { None, Starting, Dragging, Canceling, Ending };

    MapAnnotationView(const std::shared_ptr<MapAnnotation>& annotation, const QString& reuseIdentifier,
                      QWidget* parent = nullptr);
    ~MapAnnotationView() override;

    std::shared_ptr<MapAnnotation> annotation() const { return m_annotation; }
    void setAnnotation(const std::shared_ptr<MapAnnotation>& annotation) { m_annotation = annotation; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }

    QImage image() const { return m_image; }
    // Also resizes the view to the image's size (a null image keeps the size).
    virtual void setImage(const QImage& image);

    QPointF centerOffset() const { return m_centerOffset; }
    void setCenterOffset(const QPointF& offset);
    QPointF calloutOffset() const { return m_calloutOffset; }
    void setCalloutOffset(const QPointF& offset) { m_calloutOffset = offset; }
    bool canShowCallout() const { return m_canShowCallout; }
    void setCanShowCallout(bool shows) { m_canShowCallout = shows; }
    // Shown at the right of the map's callout (the view takes it).
    QWidget* rightCalloutAccessoryView() const { return m_rightAccessory; }
    void setRightCalloutAccessoryView(QWidget* view);

    // Degrees clockwise that the image is drawn turned by.
    double rotation() const { return m_rotation; }
    void setRotation(double degrees);

    bool isDraggable() const { return m_draggable; }
    void setDraggable(bool draggable) { m_draggable = draggable; }
    DragState dragState() const { return m_dragState; }
    void setDragState(DragState state) { m_dragState = state; }

    // Views stack by z position, then from north to south; the selected one goes on top.
    double zPosition() const { return m_zPosition; }
    void setZPosition(double z) { m_zPosition = z; }

    bool isSelected() const { return m_selected; }
    // Called by the map; subclasses may show their selection.
    virtual void setSelected(bool selected, bool animated = false);

    // Called by the map before the view is handed out again.
    virtual void prepareForReuse();

    QSize sizeHint() const override;

signals:
    // The map needs to place the view again (its size or offset changed).
    void placementChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Draws the image (turned by rotation()) in the middle of the view.
    void drawImage(class QPainter& painter) const;

private:
    std::shared_ptr<MapAnnotation> m_annotation;
    QString m_reuseIdentifier;
    QImage m_image;
    QPointF m_centerOffset;
    QPointF m_calloutOffset;
    bool m_canShowCallout = false;
    QPointer<QWidget> m_rightAccessory;
    double m_rotation = 0;
    bool m_draggable = false;
    DragState m_dragState = DragState::None;
    bool m_selected = false;
    double m_zPosition = 0;
};

} // namespace platform
