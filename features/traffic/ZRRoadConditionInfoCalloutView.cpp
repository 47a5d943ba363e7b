/*
 * Builds the road map's callout and keeps it within the map's left and right edges. Moving and
 * showing the view both end in the same horizontal correction, which leaves y alone.
 */
#include "features/traffic/ZRRoadConditionInfoCalloutView.h"

#include "features/traffic/ZRRoadDetailTableViewCell.h"
#include "platform/Screen.h"

#include <algorithm>

ZRRoadConditionInfoCalloutView::ZRRoadConditionInfoCalloutView(
    const std::shared_ptr<platform::MapAnnotation>& annotation, const QString& reuseIdentifier, QWidget* parent)
    : platform::MapAnnotationView(annotation, reuseIdentifier, parent)
{
    setCanShowCallout(false);
    setCenterOffset(QPointF(0, -55));
    setZPosition(1);
    setGeometry(0, 0, platform::Screen::mainScreen().width() - 28, 52);
    auto* content = new QWidget(this);
    content->setGeometry(rect());
    setContentView(content);
}

void ZRRoadConditionInfoCalloutView::setContentView(QWidget* view)
{
    // The former content view is deleted later, from the event loop; passing the current one again
    // keeps it.
    if (m_contentView && m_contentView != view)
        m_contentView->deleteLater();
    m_contentView = view;
    if (view)
        view->setParent(this);
}

void ZRRoadConditionInfoCalloutView::moveEvent(QMoveEvent* event)
{
    platform::MapAnnotationView::moveEvent(event);
    keepInsideMap();
}

void ZRRoadConditionInfoCalloutView::showEvent(QShowEvent* event)
{
    platform::MapAnnotationView::showEvent(event);
    keepInsideMap();
}

void ZRRoadConditionInfoCalloutView::keepInsideMap()
{
    const QWidget* map = parentWidget();
    if (!map)
        return;
    const int room = map->width() - width();
    // On a 375 wide map a 347 wide callout leaves room 28 and margin 14; with room 10 the margin
    // shrinks to 5, so clamp's lower bound can't pass its upper one.
    const int margin = std::clamp(room / 2, 0, 14);
    // A map narrower than the callout centres it.
    const int x = room < 0 ? room / 2 : std::clamp(this->x(), margin, room - margin);
    // move() can lead back here through moveEvent; a corrected x maps to itself, which ends the
    // recursion.
    if (x != this->x())
        move(x, y());
}
