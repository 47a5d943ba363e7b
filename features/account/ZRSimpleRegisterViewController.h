#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "services/platformserver/ZRUserInfo.h"

#include <QPointer>
#include <functional>
#include <optional>

// The product line's registration: the mobile and an initial password that the server sends by
// SMS. A registration reports an unsaved record (the mobile as user name, the initial password)
// to the completion handler; the page does not close itself.
class ZRSimpleRegisterViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    using CompletionHandler = std::function<void(const std::optional<ZRUserInfo>& user)>;

    explicit ZRSimpleRegisterViewController(QObject* parent = nullptr);

    CompletionHandler completionHandler() const { return m_completionHandler; }
    void setCompletionHandler(CompletionHandler handler) { m_completionHandler = std::move(handler); }

    void initializationPasswordAction();
    void registButtonAction();

    // A failure's tip: "网络连接出错，请检查网络" for the offline description, else the
    // description itself.
    static QString tipForFailure(const QString& description);

    std::optional<ZRUserInfo> registerUser() const { return m_registerUser; }
    platform::TextField* tellPhoneNumTextFiled() const { return m_tellPhoneNumTextFiled; }
    platform::TextField* initializationPasswordTextFiled() const { return m_initializationPasswordTextFiled; }
    platform::Button* initializationPasswordButton() const { return m_initializationPasswordButton; }
    platform::Button* registButton() const { return m_registButton; }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    CompletionHandler m_completionHandler;
    std::optional<ZRUserInfo> m_registerUser;
    QPointer<platform::TextField> m_tellPhoneNumTextFiled;
    QPointer<platform::TextField> m_initializationPasswordTextFiled;
    QPointer<platform::Button> m_initializationPasswordButton;
    QPointer<platform::Button> m_registButton;
};
