#pragma once

#include "base/GWAppBaseViewController.h"
#include "features/account/ZRBandingViewControllerDelegate.h"
#include "features/account/ZRVerifyCodeCountdown.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "platform/WeakDelegate.h"

#include <QPointer>
#include <optional>

class QLabel;

// Binds a social-network account used for the first time to a registered mobile: the number is
// checked registered (else the registration page opens) and not yet bound, an SMS code is sent
// with a 60-second countdown, the code is verified, the binding stored, and the account's mobile
// and password go to the delegate (the city login page), which logs in with them. The binding is
// committed only for the number whose bound check passed on this page; otherwise a tip, nothing
// sent.
class ZRBindingViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    static inline const QColor GreyColor = QColor(153, 153, 153);
    static inline const QColor NormalColor = QColor(249, 112, 112);
    static inline const QString RegisterViewControllerID = QStringLiteral("registerViewControllerID");
    static inline const QString CheckFirstTip = QStringLiteral("请先获取验证码");

    explicit ZRBindingViewController(QObject* parent = nullptr);

    // The network's user id and the land type ("1" QQ, "2" the microblog network).
    ZRBindingViewController* userIdLandType(const QString& userId, const QString& landType);
    QString userId() const { return m_userId; }
    QString landType() const { return m_landType; }

    ZRBandingViewControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(ZRBandingViewControllerDelegate* delegate) { m_delegate.set(delegate); }

    void sendVerifyCodeButtonTouched();
    void isBanding();
    void timerFire() { m_countdown.timerFire(); }
    void commitButtonTouched();

    std::optional<ZRThirdPartyAccountLoginUserInfo> bandingThirdUserInfo() const { return m_bandingThirdUserInfo; }
    qint64 secondsCount() const { return m_countdown.secondsCount(); }
    std::shared_ptr<platform::Timer> timer() const { return m_countdown.timer(); }

    platform::TextField* telephoneTextField() const { return m_telephoneTextField; }
    platform::TextField* verifyCodeTextField() const { return m_verifyCodeTextField; }
    platform::Button* sendVerifyCodeButton() const { return m_sendVerifyCodeButton; }
    platform::Button* commitButton() const { return m_commitButton; }
    QLabel* getVerifyCodeLabel() const { return m_getVerifyCodeLabel; }

    void didMoveToParentViewController(platform::ViewController* parent) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void sendCode(const QString& mobile);

    platform::WeakDelegate<ZRBandingViewControllerDelegate> m_delegate;
    QString m_userId;
    QString m_landType;
    std::optional<ZRThirdPartyAccountLoginUserInfo> m_bandingThirdUserInfo;
    QString m_usableMobile; // whose bound check passed on this page
    QPointer<platform::TextField> m_telephoneTextField;
    QPointer<platform::TextField> m_verifyCodeTextField;
    QPointer<platform::Button> m_sendVerifyCodeButton;
    QPointer<platform::Button> m_commitButton;
    QPointer<QLabel> m_getVerifyCodeLabel;
    ZRVerifyCodeCountdown m_countdown;
};
