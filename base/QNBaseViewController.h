#pragma once

#include "platform/ViewController.h"

// The base of the station-side pages: when its view has loaded the navigation controller's
// view turns white and the left bar item is the back button, which pops the page.
class QNBaseViewController : public platform::ViewController {
    Q_OBJECT
public:
    explicit QNBaseViewController(QObject* parent = nullptr);

    // Pops the page, animated.
    void backAction();

protected:
    void viewDidLoad() override;
};
