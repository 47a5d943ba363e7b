#pragma once

class QNCouMapSelHeaderView2;

// What the route-selection header tells its page.
class QNCouMapSelHeaderView2Delegate {
public:
    virtual ~QNCouMapSelHeaderView2Delegate() = default;
    // The start icon or the start label was tapped.
    virtual void couMapSelHeaderViewLocation(QNCouMapSelHeaderView2* header) { (void)header; }
    // A route kind was chosen in the menu.
    virtual void couMapSelHeaderViewSelectedIndex(int kind) { (void)kind; }
};
