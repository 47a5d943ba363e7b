#pragma once

#include "features/account/ZRSettingViewController.h"

// The city edition's settings page.
class ZRQuenlowenSettingViewController : public ZRSettingViewController {
    Q_OBJECT
public:
    explicit ZRQuenlowenSettingViewController(QObject* parent = nullptr);
};
