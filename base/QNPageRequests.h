#pragma once

#include <QtGlobal>

// The requests of a paged list and where the list stands. Each request gets a generation, so
// that the answer of a request the list has since replaced is dropped: a refresh may begin while
// another request is in flight (the refresh wins); a load-more waits until none is (isBusy()),
// so no page comes before the one it follows and none is asked twice.
//
// The position (the start of the last page shown and of the next load-more) moves only with the
// rows: when an answer is accepted (accept()) or the rows are emptied (reset()). A request that
// fails or is refused leaves it where the rows are, so the next load-more follows the rows shown.
class QNPageRequests {
public:
    explicit QNPageRequests(int pageSize = 10)
        : m_pageSize(pageSize)
        , m_next(pageSize)
    {
    }

    // Begins a request for the page at `start` and gives its generation; every earlier request
    // is now late.
    quint64 begin(int start);
    // True from begin() until the latest request has ended.
    bool isBusy() const { return m_busy; }
    // Ends the request of that generation: true when it is the latest (its answer counts), false
    // for a late one (drop its answer).
    bool end(quint64 generation);
    // The rows now show the page at `start` last, and the next load-more asks for `next`
    // (by default the page after it).
    void accept(int start, int next = -1);
    // The rows were emptied: the next load-more asks for the first page.
    void reset();

    int pageSize() const { return m_pageSize; }
    // The start of the last page shown (0 for a fresh list) and of the next load-more.
    int start() const { return m_start; }
    int next() const { return m_next; }
    // The start of the latest request while it is on its way, else -1.
    int pendingStart() const { return m_busy ? m_pending : -1; }

private:
    int m_pageSize;
    int m_start = 0;
    int m_next;
    int m_pending = -1;
    quint64 m_latest = 0;
    bool m_busy = false;
};
