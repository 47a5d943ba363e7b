#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/Button.h"
#include "platform/TextField.h"

#include <QPointer>

// "修改年龄": an age from 1 to 99, judged by the whole number the text starts with and sent as
// typed.
class ZRModifyAgeViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    explicit ZRModifyAgeViewController(QObject* parent = nullptr);
    ~ZRModifyAgeViewController() override;

    // The whole number at the start of the text (after blanks and a sign); 0 without digits.
    static int leadingInteger(const QString& text);
    void confirm();

    platform::TextField* theNewAge() const { return m_field; }
    platform::Button* confirmButton() const { return m_confirmButton; }

protected:
    void viewDidLoad() override;

private:
    QPointer<platform::TextField> m_field;
    QPointer<platform::Button> m_confirmButton;
};
