#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/Button.h"
#include "platform/TextField.h"

#include <QPointer>

// "忘记密码": the password is sent by SMS to the mobile typed (at most 11 characters).
class ZRForgetPasswordViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    explicit ZRForgetPasswordViewController(QObject* parent = nullptr);
    ~ZRForgetPasswordViewController() override;

    void findPassword();
    platform::TextField* telephoneNum() const { return m_telephoneNum; }
    platform::Button* forgetPassword() const { return m_forgetPassword; }

protected:
    void viewDidLoad() override;

private:
    QPointer<platform::TextField> m_telephoneNum;
    QPointer<platform::Button> m_forgetPassword;
};
