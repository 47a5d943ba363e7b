#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace standin {

// What a stand-in API keeps for each of its users (favourites, logins, uploads …), keyed by
// the user the API knows a request by. A user's state is made with State{} on first use; the
// empty key stands for requests without a user.
template <typename State>
class UserState {
public:
    State& of(const QString& user) { return m_states[user]; }
    const State* find(const QString& user) const
    {
        const auto it = m_states.constFind(user);
        return it == m_states.constEnd() ? nullptr : &it.value();
    }
    QStringList users() const { return m_states.keys(); }
    void clear() { m_states.clear(); }

private:
    QHash<QString, State> m_states;
};

} // namespace standin
