#pragma once

#include "services/platformserver/ZRAnswerScope.h"

#include <QtGlobal>

// The one owner of requests made for the logged-in user (profile, points, balances, favourites,
// the user's photos, reports, coupons and videos, messages, comments and votes as the user,
// binding, invitation code, password): each is sent under the account in force, and its answer,
// success or failure, changes nothing once a logout or another login came. The engines and the
// station tool take the scope themselves for every such request (grep ZRAccountScope), so no page
// applies one user's answer to another.
class ZRAccountScope : public ZRAnswerScope<ZRAccountScope> {
public:
    // The account in force now (a logged-out state is an account of its own).
    static ZRAccountScope current();
    // No login was recorded and no logout came since the scope was taken.
    bool isCurrent() const;

private:
    explicit ZRAccountScope(quint64 changes)
        : m_changes(changes)
    {
    }
    quint64 m_changes;
};
