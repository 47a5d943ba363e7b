#pragma once

class QNCouMapSelHeaderMenuView;

// Told of a tap on the walk, transit and drive menu; the observer reads the menu's index.
class QNCouMapSelHeaderMenuViewDelegate {
public:
    virtual ~QNCouMapSelHeaderMenuViewDelegate() = default;
    virtual void couMapSelHeaderMenuView(QNCouMapSelHeaderMenuView* menu) { (void)menu; }
};
