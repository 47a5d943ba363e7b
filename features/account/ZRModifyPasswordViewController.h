#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/Button.h"
#include "platform/TextField.h"

#include <QPointer>

// "修改密码": the old password and the new one twice. A change the server accepts also replaces
// the password kept for the user, so a remembered login goes on working.
class ZRModifyPasswordViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    explicit ZRModifyPasswordViewController(QObject* parent = nullptr);
    ~ZRModifyPasswordViewController() override;

    // The tip for the first check the three texts fail, none when they pass.
    static std::optional<QString> validationFailure(const QString& oldPassword, const QString& newPassword,
                                                    const QString& again);
    void confirm();

    platform::TextField* theOldPasswordTextField() const { return m_old; }
    platform::TextField* theNewPasswordTextField() const { return m_new; }
    platform::TextField* confirmNewPasswordTextField() const { return m_again; }
    platform::Button* comfireButton() const { return m_comfireButton; }

protected:
    void viewDidLoad() override;

private:
    QPointer<platform::TextField> m_old;
    QPointer<platform::TextField> m_new;
    QPointer<platform::TextField> m_again;
    QPointer<platform::Button> m_comfireButton;
};
