#pragma once

#include "base/GWButtonsSwitchViewScrollView.h"

// The camera module's tab strip: the base framework's strip whose taps on the second and third
// tabs are counted as analytics events, and whose pages can be given again after a tab's view
// was replaced.
class VRTButtonsSwitchViewScrollView : public GWButtonsSwitchViewScrollView {
    Q_OBJECT
public:
    explicit VRTButtonsSwitchViewScrollView(QWidget* parent = nullptr);

    // Empties the page area and puts each tab's view back in its place.
    void reloadScollViewItemView();

    void buttonAction(platform::Button* button) override;
};
