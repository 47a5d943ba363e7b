#pragma once

#include "platform/MapAnnotationView.h"

#include <QPointer>

class ZRRoadDetailTableViewCell;

// The road map's callout: a clear annotation view without the map's own callout, standing 55
// points above its point, screen width - 28 by 52 points, over the other views, with a clear
// content view of its size that holds the road cell the map page puts in.
class ZRRoadConditionInfoCalloutView : public platform::MapAnnotationView {
    Q_OBJECT
public:
    ZRRoadConditionInfoCalloutView(const std::shared_ptr<platform::MapAnnotation>& annotation,
                                   const QString& reuseIdentifier, QWidget* parent = nullptr);

    QWidget* contentView() const { return m_contentView; }
    void setContentView(QWidget* view);
    ZRRoadDetailTableViewCell* cell() const { return m_cell; }
    void setCell(ZRRoadDetailTableViewCell* cell) { m_cell = cell; }

protected:
    // The map places the callout centred above its point; near an edge it is moved back inside
    // the map, 14 points from the edge where the map is wide enough.
    void moveEvent(QMoveEvent* event) override;
    // A new callout is placed before the map takes it in: it is checked again when shown.
    void showEvent(QShowEvent* event) override;

private:
    void keepInsideMap();

    QPointer<QWidget> m_contentView;
    QPointer<ZRRoadDetailTableViewCell> m_cell;
};
