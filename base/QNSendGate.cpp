/*
 * Joins two flags, what the form wants and whether a send is running, and reports the result to
 * the callback after each change.
 */
#include "base/QNSendGate.h"

void QNSendGate::setApply(std::function<void(bool enabled)> apply)
{
    m_apply = std::move(apply);
    this->apply();
}

// During a send the wish is only stored: setWanted(true) still applies false, and end() then
// applies true.
void QNSendGate::setWanted(bool wanted)
{
    m_wanted = wanted;
    apply();
}

bool QNSendGate::begin()
{
    if (m_sending)
        return false;
    m_sending = true;
    apply();
    return true;
}

void QNSendGate::end()
{
    m_sending = false;
    apply();
}

void QNSendGate::apply()
{
    if (m_apply)
        m_apply(m_wanted && !m_sending);
}
