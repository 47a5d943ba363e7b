/*
 * Runs the resend wait off one counter, m_secondsCount. start() puts the label and button into
 * their waiting state and schedules a repeating tick. timerFire() takes the counter down to 0,
 * then stops the timer, gives the button back and calls the finished handler. Page, label and
 * button are weak pointers checked before use, and setLabelAndButton() has to come before start()
 * for the wait to be visible.
 */
#include "features/account/ZRVerifyCodeCountdown.h"

#include "platform/Button.h"
#include "platform/Timer.h"
#include "platform/ViewController.h"

#include <QLabel>

ZRVerifyCodeCountdown::ZRVerifyCodeCountdown(platform::ViewController* page, const QColor& waitingColor,
                                             const QColor& idleColor)
    : m_page(page)
    , m_waitingColor(waitingColor)
    , m_idleColor(idleColor)
{
}

void ZRVerifyCodeCountdown::setLabelAndButton(QLabel* label, platform::Button* button)
{
    m_label = label;
    m_button = button;
}

ZRVerifyCodeCountdown::~ZRVerifyCodeCountdown()
{
    // The timer calls into this object: it stops with it.
    if (m_timer)
        m_timer->invalidate();
}

void ZRVerifyCodeCountdown::start()
{
    if (m_label)
        m_label->setText(QStringLiteral("验证码已发送，60s后可重新获取"));
    if (m_button) {
        m_button->setTitle(QStringLiteral("重新获取验证码"));
        m_button->setBackgroundColor(m_waitingColor);
        m_button->setEnabled(false);
    }
    m_secondsCount = 60;
    // An earlier timer left running would share m_secondsCount with the new one and make the count
    // fall twice as fast.
    if (m_timer)
        m_timer->invalidate();
    if (m_page)
        m_timer = platform::Timer::scheduledTimer(
            1000, m_page, [this] { timerFire(); }, true);
}

void ZRVerifyCodeCountdown::timerFire()
{
    // The first tick leaves the label at 60. Tick 2 shows 59, tick 60 shows 1, and tick 61 finds 0
    // and ends the wait.
    if (m_secondsCount == 60) {
        m_secondsCount = 59;
        if (m_button) {
            m_button->setEnabled(false);
            m_button->setBackgroundColor(m_waitingColor);
        }
    } else if (m_secondsCount > 0) {
        if (m_label)
            m_label->setText(QStringLiteral("验证码已发送，%1s后可重新获取").arg(m_secondsCount));
        --m_secondsCount;
    } else {
        if (m_button) {
            m_button->setEnabled(true);
            m_button->setBackgroundColor(m_idleColor);
        }
        if (m_timer)
            m_timer->invalidate();
        if (m_label)
            m_label->setText(IdleHint);
        if (m_finished)
            m_finished();
    }
}

bool ZRVerifyCodeCountdown::isCounting() const
{
    return m_timer && m_timer->isValid();
}

void ZRVerifyCodeCountdown::pageLeft()
{
    if (isCounting())
        m_timer->holdTargetAlone();
}
