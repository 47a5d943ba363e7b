#pragma once

#include "platform/ViewController.h"
#include "platform/WeakDelegate.h"

#include <QStringList>

namespace platform {

class MessageComposeViewController;

// Told how the text-message composer ended.
class MessageComposeViewControllerDelegate {
public:
    enum class Result { Cancelled, Sent, Failed };
    virtual ~MessageComposeViewControllerDelegate() = default;
    virtual void messageComposeViewControllerDidFinishWithResult(MessageComposeViewController* controller,
                                                                 Result result) = 0;
};

// The phone's text-message composer: recipients and a body that the user sends or cancels.
// This desktop has no text messaging: canSendText() is false, and a composer shown anyway
// ends in Failed when the user sends and Cancelled when the user cancels.
class MessageComposeViewController : public ViewController {
    Q_OBJECT
public:
    using Result = MessageComposeViewControllerDelegate::Result;

    explicit MessageComposeViewController(QObject* parent = nullptr);

    static bool canSendText() { return false; }

    QString body() const { return m_body; }
    void setBody(const QString& body) { m_body = body; }
    QStringList recipients() const { return m_recipients; }
    void setRecipients(const QStringList& recipients) { m_recipients = recipients; }
    MessageComposeViewControllerDelegate* messageComposeDelegate() const { return m_delegate.get(); }
    void setMessageComposeDelegate(MessageComposeViewControllerDelegate* delegate) { m_delegate.set(delegate); }

    // The user's send and cancel.
    void send();
    void cancel();

protected:
    void viewDidLoad() override;

private:
    void finish(Result result);

    QString m_body;
    QStringList m_recipients;
    WeakDelegate<MessageComposeViewControllerDelegate> m_delegate;
};

} // namespace platform
