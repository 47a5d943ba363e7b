#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/Button.h"
#include "platform/TextView.h"

#include <QPointer>

// "意见反馈": a free-text feedback form. The text is sent as typed once its trimmed form is
// neither empty nor the placeholder, one send per tap: the submit button stays off until the
// answer. A logged-in user also gets the button to the list of the feedback sent before
// (segue "SuggestList").
class ZRSuggestViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    static inline const QString Placeholder = QStringLiteral("请输入您的反馈信息");

    explicit ZRSuggestViewController(QObject* parent = nullptr);
    ~ZRSuggestViewController() override;

    void submitButtonTouched();
    // Whether a text may be sent: not empty and not the placeholder once trimmed.
    static bool isSendable(const QString& text);

    platform::Button* suggestlistButton() const { return m_suggestlistButton; }
    platform::TextView* suggestTextView() const { return m_suggestTextView; }
    platform::Button* submitButton() const { return m_submitButton; }

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<platform::Button> m_suggestlistButton;
    QPointer<platform::TextView> m_suggestTextView;
    QPointer<platform::Button> m_submitButton;
};
