#pragma once

#include <QtGlobal>

// The requests of a paged list, one generation each, so that the answer of a request the list
// has since replaced is dropped: a refresh may begin while another request is in flight (the
// refresh wins); a load-more waits until none is (isBusy()), so no page comes before the one it
// follows and none is asked twice.
class QNPageRequests {
public:
    // Begins a request and gives its generation; every earlier request is now late.
    quint64 begin();
    // True from begin() until the latest request has ended.
    bool isBusy() const { return m_busy; }
    // Ends the request of that generation: true when it is the latest (its answer counts), false
    // for a late one (drop its answer).
    bool end(quint64 generation);

private:
    quint64 m_latest = 0;
    bool m_busy = false;
};
