#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "services/platformserver/ZRUserInfo.h"

#include <QPointer>
#include <functional>

// "修改昵称": a new nickname, sent and stored without blanks at its ends; a name that is empty
// once trimmed is refused.
class ZRModifyNameViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    using CompletionHandler = std::function<void(const ZRUserInfo&)>;

    explicit ZRModifyNameViewController(QObject* parent = nullptr);
    ~ZRModifyNameViewController() override;

    CompletionHandler completionHandler() const { return m_completionHandler; }
    void setCompletionHandler(CompletionHandler handler) { m_completionHandler = std::move(handler); }
    // Spaces and tabs taken off both ends.
    static QString trimmedName(const QString& name);
    void confirm();

    platform::TextField* theNewNameTextField() const { return m_field; }
    platform::Button* confirmButton() const { return m_confirmButton; }

protected:
    void viewDidLoad() override;

private:
    CompletionHandler m_completionHandler;
    QPointer<platform::TextField> m_field;
    QPointer<platform::Button> m_confirmButton;
};
