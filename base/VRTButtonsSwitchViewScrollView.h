#pragma once

#include "base/GWButtonsSwitchViewScrollView.h"

#include <QColor>
#include <QList>
#include <QPair>

// The camera module's tab strip: the base framework's strip whose taps on the second and third
// tabs are counted as analytics events, and whose pages can be given again after a tab's view
// was replaced.
class VRTButtonsSwitchViewScrollView : public GWButtonsSwitchViewScrollView {
    Q_OBJECT
public:
    explicit VRTButtonsSwitchViewScrollView(QWidget* parent = nullptr);

    static constexpr int CameraTabHeight = 47;
    // The camera pages' look and tabs, (title, page) in order: 17-point grey titles on the
    // "VRTRoadViewImage" tab backgrounds, this underline colour, 47-point buttons.
    void initCameraTabs(const QColor& underlineColor, const QList<QPair<QString, QWidget*>>& tabs);

    // Empties the page area and puts each tab's view back in its place.
    void reloadScollViewItemView();

    void buttonAction(platform::Button* button) override;
};
