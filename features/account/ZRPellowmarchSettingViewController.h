#pragma once

#include "features/account/ZRSettingViewController.h"

// The product line's settings page.
class ZRPellowmarchSettingViewController : public ZRSettingViewController {
    Q_OBJECT
public:
    explicit ZRPellowmarchSettingViewController(QObject* parent = nullptr);
};
