#pragma once

#include "base/PRRefreshControl.h"

#include <QObject>
#include <QPointer>
#include <functional>

// The pull-down and load-more controls of a photo list, each made on first use and sending its
// value change to the list; the list forwards its scrolling here. Where it fires while pulling,
// every scroll also ends a drag of the load-more control, so it fires as soon as the list is
// pulled past its end.
class ZRRarUzudOvoRefreshControls : public QObject {
    Q_OBJECT
public:
    ZRRarUzudOvoRefreshControls(std::function<void()> refreshTriggered, std::function<void()> loadMoreTriggered,
                                bool firesWhilePulling, QObject* parent);

    PRRefreshControl* pullDownRefreshControl();
    PRRefreshControl* loadMoreRefreshControl();
    void scrollViewDidScroll();
    void scrollViewDidEndDragging();

private:
    std::function<void()> m_refreshTriggered;
    std::function<void()> m_loadMoreTriggered;
    QPointer<PRRefreshControl> m_pullDown;
    QPointer<PRRefreshControl> m_loadMore;
    bool m_firesWhilePulling = false;
};
