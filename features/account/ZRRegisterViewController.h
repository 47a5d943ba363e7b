#pragma once

#include "base/GWAppScrollViewController.h"
#include "features/account/ZRVerifyCodeCountdown.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "services/platformserver/ZRUserInfo.h"

#include <QPointer>
#include <functional>
#include <optional>

class QLabel;

// The city edition's registration: mobile, an SMS code with a 60-second countdown, nickname,
// password twice and an optional invitation code. A registration reports an unsaved record of
// what was typed to the completion handler and closes the page; leaving without one reports nil
// once. Server refusals show one of three fixed texts.
class ZRRegisterViewController : public GWAppScrollViewController {
    Q_OBJECT
public:
    using CompletionHandler = std::function<void(const std::optional<ZRUserInfo>& user)>;

    static inline const QColor SentColor = QColor(249, 112, 112);
    static inline const QColor IdleAgainColor = QColor(252, 113, 36);

    explicit ZRRegisterViewController(QObject* parent = nullptr);

    CompletionHandler completionHandler() const { return m_completionHandler; }
    void setCompletionHandler(CompletionHandler handler) { m_completionHandler = std::move(handler); }

    void getVerifyCode();
    void timerFire() { m_countdown.timerFire(); }
    void confirmButtonTouched();
    void didMoveToParentViewController(platform::ViewController* parent) override;

    // The tip for a refused registration: "验证码错误" as it is, the offline description as
    // "网络连接出错，请检查网络", anything else "注册失败".
    static QString tipForRegistrationFailure(const QString& description);

    std::optional<ZRUserInfo> registerUser() const { return m_registerUser; }
    qint64 secondsCount() const { return m_countdown.secondsCount(); }
    std::shared_ptr<platform::Timer> timer() const { return m_countdown.timer(); }

    platform::TextField* telephoneNumberTextField() const { return m_telephoneNumberTextField; }
    platform::TextField* verifyCodeTextField() const { return m_verifyCodeTextField; }
    platform::TextField* nameTextField() const { return m_nameTextField; }
    platform::TextField* passwordTextField() const { return m_passwordTextField; }
    platform::TextField* inputPasswordAgainTextField() const { return m_inputPasswordAgainTextField; }
    platform::TextField* yaoqingCodeTextField() const { return m_yaoqingCodeTextField; }
    platform::Button* confirmButtonTextField() const { return m_confirmButtonTextField; }
    platform::Button* getVerifyCodeButton() const { return m_getVerifyCodeButton; }
    QLabel* inputTelephoneNumTipLabel() const { return m_inputTelephoneNumTipLabel; }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    CompletionHandler m_completionHandler;
    std::optional<ZRUserInfo> m_registerUser;
    bool m_reportedNoUser = false;
    QPointer<platform::TextField> m_telephoneNumberTextField;
    QPointer<platform::TextField> m_verifyCodeTextField;
    QPointer<platform::TextField> m_nameTextField;
    QPointer<platform::TextField> m_passwordTextField;
    QPointer<platform::TextField> m_inputPasswordAgainTextField;
    QPointer<platform::TextField> m_yaoqingCodeTextField;
    QPointer<platform::Button> m_confirmButtonTextField;
    QPointer<platform::Button> m_getVerifyCodeButton;
    QPointer<QLabel> m_inputTelephoneNumTipLabel;
    ZRVerifyCodeCountdown m_countdown;
};
