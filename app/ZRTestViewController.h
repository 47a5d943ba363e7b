#pragma once

#include "platform/ViewController.h"

#include <QRectF>

// A developer screen that shows how a view's bounds place its sub-views and its own frame.
class ZRTestViewController : public platform::ViewController {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ZRTestViewController(QObject* parent = nullptr);

    // The frame a view of this frame takes when its bounds get this size: the same centre.
    static QRectF frameForBoundsSize(const QRectF& frame, const QSizeF& boundsSize);

protected:
    void viewDidLoad() override;
};
