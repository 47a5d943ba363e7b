#pragma once

#include "platform/ViewController.h"

// The module shell's "me" placeholder: a blue page with a "个人中心" label and a "设置" bar
// item that opens an empty red page titled "新控制器".
class QNPersonCenterTableViewController : public platform::ViewController {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNPersonCenterTableViewController(QObject* parent = nullptr);

    void settting();

protected:
    void viewDidLoad() override;
};
