#pragma once

#include "platform/PinAnnotationView.h"

#include <QPointer>
#include <functional>

class QNRegionAnnotation;

// A shop's pin view: a callout with a detail button that tells the page (not owned) to open
// the shop.
class QNRegionAnnotationView : public platform::PinAnnotationView {
    Q_OBJECT
public:
    QNRegionAnnotationView(const std::shared_ptr<platform::MapAnnotation>& annotation, const QString& reuseIdentifier,
                           QWidget* parent = nullptr);

    std::shared_ptr<QNRegionAnnotation> regionAnnotaytion() const;
    // The page's naviClick, called with this view; nothing once the page is gone.
    void setMyDelegate(QObject* page, std::function<void(QNRegionAnnotationView*)> naviClick);

    void naviMap();

private:
    QPointer<QObject> m_myDelegate;
    std::function<void(QNRegionAnnotationView*)> m_naviClick;
};
