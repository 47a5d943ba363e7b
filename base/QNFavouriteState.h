#pragma once

#include <QtGlobal>

// A page's favourite state, set by the user (or another page passing the user's change on) and
// by the station's answer to a query. An answer to a query sent before the last change is stale:
// it would undo the user's tap and make the next tap send the wrong command.
class QNFavouriteState {
public:
    bool isOn() const { return m_on; }
    void set(bool on)
    {
        m_on = on;
        ++m_changes;
    }
    // Taken when a query goes out, handed back with its answer.
    quint64 query() const { return m_changes; }
    // Whether the answer was taken (nothing changed since its query).
    bool answer(quint64 query, bool on)
    {
        if (query != m_changes)
            return false;
        m_on = on;
        return true;
    }

private:
    bool m_on = false;
    quint64 m_changes = 0;
};
