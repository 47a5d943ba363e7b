/*
 * Makes the two controls on demand and relays in both directions: a control's value change runs
 * the callback given at construction, and the list's scroll events go on to both controls.
 */
#include "features/photos/ZRRarUzudOvoRefreshControls.h"

ZRRarUzudOvoRefreshControls::ZRRarUzudOvoRefreshControls(std::function<void()> refreshTriggered,
                                                         std::function<void()> loadMoreTriggered,
                                                         bool firesWhilePulling, QObject* parent)
    : QObject(parent)
    , m_refreshTriggered(std::move(refreshTriggered))
    , m_loadMoreTriggered(std::move(loadMoreTriggered))
    , m_firesWhilePulling(firesWhilePulling)
{
}

PRRefreshControl* ZRRarUzudOvoRefreshControls::pullDownRefreshControl()
{
    // The QPointer is null before the first call and again once the control has been deleted;
    // either way a new control is made and connected.
    if (!m_pullDown) {
        m_pullDown = PRRefreshControl::createPullDownRefreshControl();
        connect(m_pullDown, &PRRefreshControl::valueChanged, this, [this] { m_refreshTriggered(); });
    }
    return m_pullDown;
}

PRRefreshControl* ZRRarUzudOvoRefreshControls::loadMoreRefreshControl()
{
    if (!m_loadMore) {
        m_loadMore = PRRefreshControl::createLoadMoreRefreshControl();
        connect(m_loadMore, &PRRefreshControl::valueChanged, this, [this] { m_loadMoreTriggered(); });
    }
    return m_loadMore;
}

void ZRRarUzudOvoRefreshControls::scrollViewDidScroll()
{
    loadMoreRefreshControl()->scrollViewDidScroll();
    pullDownRefreshControl()->scrollViewDidScroll();
    // Runs after the control has seen the scroll itself, so the simulated end of a drag is judged
    // on the current position.
    if (m_firesWhilePulling)
        loadMoreRefreshControl()->scrollViewDidEndDragging();
}

void ZRRarUzudOvoRefreshControls::scrollViewDidEndDragging()
{
    loadMoreRefreshControl()->scrollViewDidEndDragging();
    pullDownRefreshControl()->scrollViewDidEndDragging();
}
