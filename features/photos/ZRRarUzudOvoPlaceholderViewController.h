#pragma once

#include "base/ZRAppBaseViewController.h"

// The empty page under the photo section's take-photo button; it is never shown.
class ZRRarUzudOvoPlaceholderViewController : public ZRAppBaseViewController {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ZRRarUzudOvoPlaceholderViewController(QObject* parent = nullptr)
        : ZRAppBaseViewController(parent)
    {
    }
};
