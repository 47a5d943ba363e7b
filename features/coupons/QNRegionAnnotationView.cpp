/*
 * Gives a map pin a callout whose button reports back to the page. The button's click runs
 * naviMap, which calls the callback stored by setMyDelegate with this view; the callback can then
 * read the annotation through regionAnnotaytion.
 */
#include "features/coupons/QNRegionAnnotationView.h"

#include "features/coupons/QNRegionAnnotation.h"
#include "platform/Button.h"

QNRegionAnnotationView::QNRegionAnnotationView(const std::shared_ptr<platform::MapAnnotation>& annotation,
                                               const QString& reuseIdentifier, QWidget* parent)
    : platform::PinAnnotationView(annotation, reuseIdentifier, parent)
{
    setCanShowCallout(true);
    auto* detail = new platform::Button;
    detail->setTitle(QStringLiteral("›"));
    detail->resize(24, 24);
    connect(detail, &platform::Button::clicked, this, &QNRegionAnnotationView::naviMap);
    setRightCalloutAccessoryView(detail);
}

std::shared_ptr<QNRegionAnnotation> QNRegionAnnotationView::regionAnnotaytion() const
{
    // Null when the view currently carries another kind of annotation.
    return std::dynamic_pointer_cast<QNRegionAnnotation>(annotation());
}

void QNRegionAnnotationView::setMyDelegate(QObject* page, std::function<void(QNRegionAnnotationView*)> naviClick)
{
    m_myDelegate = page;
    m_naviClick = std::move(naviClick);
}

void QNRegionAnnotationView::naviMap()
{
    // The page pointer clears itself when the page is destroyed, so a callback that refers to the
    // page is not run after that.
    if (m_myDelegate && m_naviClick)
        m_naviClick(this);
}
