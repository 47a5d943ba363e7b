#pragma once

#include "platform/ViewController.h"

#include <QPointer>

class GWImagesScrollView;

// A plain page holding one image pager over the whole screen.
class GWImagesScrollViewController : public platform::ViewController {
    Q_OBJECT
public:
    explicit GWImagesScrollViewController(QObject* parent = nullptr);

    // Made on first read with the main screen's bounds and added to the page's view.
    GWImagesScrollView* imagesScrollView();

private:
    QPointer<GWImagesScrollView> m_imagesScrollView;
};
