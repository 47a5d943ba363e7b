#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace platform {

// One control's guard against sending twice. A tap passes through the gate; the HTTP requests
// the tap starts, the work it queues with dispatchMain and the requests their answers start in
// turn make up its send. Until the last of them has ended, the gate is shut: the control ignores
// further taps and draws itself as off. A page that opens (loads or appears) ends its share: its
// own requests belong to no tap. A tap inside another's send (a control that a control's action
// clicks) keeps the outer send on its way too.
class SendGate : public QObject {
    Q_OBJECT
public:
    // The send in progress, as a work item holds it; empty outside any send.
    class Send;
    using Token = std::shared_ptr<Send>;

    explicit SendGate(QObject* parent = nullptr);
    ~SendGate() override;

    bool isSending() const { return !m_send.expired(); }
    // The send on its way (empty when none), for more of the same tap to run within it.
    Token send() const { return m_send.lock(); }

    // Runs the tap's action as a send of this gate; false (and nothing runs) while a send is on
    // its way.
    bool pass(const std::function<void()>& action);

    // The send that what runs now belongs to; what is started now keeps it on its way while it
    // holds the token.
    static Token current();

    // Makes the token's send current for its lifetime (an empty token: none), so that the work
    // run then joins it.
    class Scope {
    public:
        explicit Scope(Token token);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Token m_former;
    };

signals:
    void sendingChanged(bool sending);

private:
    std::weak_ptr<Send> m_send;
};

} // namespace platform
