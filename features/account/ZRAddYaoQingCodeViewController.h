#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/Button.h"
#include "platform/TextField.h"

#include <QPointer>

// "邀请码": the invitation code the user was given. Once accepted, the person information is
// read again (the server now also knows the user's own code) and the page closes.
class ZRAddYaoQingCodeViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    explicit ZRAddYaoQingCodeViewController(QObject* parent = nullptr);
    ~ZRAddYaoQingCodeViewController() override;

    void CodeSurebtnClickTo();
    platform::TextField* codeTextField() const { return m_codeTextField; }
    platform::Button* codeSureButton() const { return m_codeSureButton; }

protected:
    void viewDidLoad() override;

private:
    void reloadPersonInfo();

    QPointer<platform::TextField> m_codeTextField;
    QPointer<platform::Button> m_codeSureButton;
};
