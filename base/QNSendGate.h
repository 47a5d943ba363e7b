#pragma once

#include <functional>

// One send at a time from a form: the tap that sends turns the form's send controls off until
// its answer, whatever the form asks for them meanwhile; what it last asked is applied once the
// answer has come.
class QNSendGate {
public:
    // `apply` enables or disables the send controls.
    explicit QNSendGate(std::function<void(bool enabled)> apply = {})
        : m_apply(std::move(apply))
    {
    }

    void setApply(std::function<void(bool enabled)> apply);
    // What the form asks for the controls (say, whether its texts may be sent).
    void setWanted(bool wanted);
    // Begins a send: false while one is on its way (the tap sends nothing), else turns the
    // controls off.
    bool begin();
    // The answer has come: the controls follow what the form last asked.
    void end();
    bool isSending() const { return m_sending; }

private:
    void apply();

    std::function<void(bool)> m_apply;
    bool m_wanted = true;
    bool m_sending = false;
};
