#include "platform/SendGate.h"

#include <QPointer>

namespace platform {

// Alive while something of the send still runs: the tap itself, a request, queued work. The last
// holder to let go ends it and reopens its gate.
class SendGate::Send {
public:
    Send(SendGate* gate, Token outer)
        : m_gate(gate)
        , m_outer(std::move(outer))
    {
    }
    ~Send()
    {
        if (m_gate)
            emit m_gate->sendingChanged(false);
    }

private:
    QPointer<SendGate> m_gate;
    Token m_outer; // the send of the tap that caused this one
};

namespace {
// The send that the code running on the main thread belongs to.
SendGate::Token& currentSend()
{
    static SendGate::Token current;
    return current;
}
} // namespace

SendGate::SendGate(QObject* parent)
    : QObject(parent)
{
}

SendGate::~SendGate() = default;

bool SendGate::pass(const std::function<void()>& action)
{
    if (isSending())
        return false;
    auto send = std::make_shared<Send>(this, current());
    m_send = send;
    emit sendingChanged(true);
    {
        Scope scope(std::move(send));
        if (action)
            action();
    }
    return true;
}

SendGate::Token SendGate::current()
{
    return currentSend();
}

SendGate::Scope::Scope(Token token)
    : m_former(std::exchange(currentSend(), std::move(token)))
{
}

SendGate::Scope::~Scope()
{
    currentSend() = std::move(m_former);
}

} // namespace platform
