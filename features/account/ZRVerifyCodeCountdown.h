#pragma once

#include "platform/Button.h"
#include "platform/ViewController.h"

#include <QColor>
#include <QPointer>
#include <functional>
#include <memory>

class QLabel;

namespace platform {
class Timer;
}

// The 60-second wait after an SMS code was sent, shared by the binding and registration pages:
// the hint label counts down and the code button stays disabled in the waiting colour. Ticks come
// from a repeating one-second timer on the page, which keeps the page alive until it stops (a
// page its container lets go of meanwhile is held by the timer and goes with it); the label reads
// 60 for two ticks, then 59 down to 1, and the tick after the one that showed 1 gives the button
// back in the idle colour.
class ZRVerifyCodeCountdown {
public:
    ZRVerifyCodeCountdown(platform::ViewController* page, const QColor& waitingColor, const QColor& idleColor);
    ~ZRVerifyCodeCountdown();
    ZRVerifyCodeCountdown(const ZRVerifyCodeCountdown&) = delete;
    ZRVerifyCodeCountdown& operator=(const ZRVerifyCodeCountdown&) = delete;

    // The code was sent: "验证码已发送，60s后可重新获取", the button's title "重新获取验证码",
    // disabled in the waiting colour, secondsCount 60, the timer started.
    void start();
    // The hint label and the code button, once the page made them.
    void setLabelAndButton(QLabel* label, platform::Button* button);
    void timerFire();
    // Runs after the countdown gave the button back.
    void setFinishedHandler(std::function<void()> handler) { m_finished = std::move(handler); }

    qint64 secondsCount() const { return m_secondsCount; }
    std::shared_ptr<platform::Timer> timer() const { return m_timer; }
    bool isCounting() const;
    // The page leaves its container: while counting, the timer alone holds it.
    void pageLeft();

    static inline const QString IdleHint = QStringLiteral("为确保获取正确的验证码，请输入真实的手机号");

private:
    QPointer<platform::ViewController> m_page;
    QPointer<QLabel> m_label;
    QPointer<platform::Button> m_button;
    QColor m_waitingColor;
    QColor m_idleColor;
    qint64 m_secondsCount = 0;
    std::shared_ptr<platform::Timer> m_timer;
    std::function<void()> m_finished;
};
