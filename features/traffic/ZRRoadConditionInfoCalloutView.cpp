#include "features/traffic/ZRRoadConditionInfoCalloutView.h"

#include "features/traffic/ZRRoadDetailTableViewCell.h"
#include "platform/Screen.h"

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
    if (m_contentView && m_contentView != view)
        m_contentView->deleteLater();
    m_contentView = view;
    if (view)
        view->setParent(this);
}
