#pragma once

#include "base/GWAppBaseViewController.h"

// A bare page of the photo section that shows a red view whose bounds are moved by (−30, −30)
// with a yellow view at its origin, and writes both views' frame and bounds to the console.
class ZRRarUzudOvoSpecialPhotosViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ZRRarUzudOvoSpecialPhotosViewController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
