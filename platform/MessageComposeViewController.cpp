/*
 * Builds the composer's page when its view loads and tells the delegate how it ended. Both bar
 * buttons run through send() or cancel() into finish(), which does nothing but call the delegate,
 * so the page stays up until someone else takes it down.
 */
#include "platform/MessageComposeViewController.h"

#include "platform/BarButtonItem.h"
#include "platform/NavigationItem.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace platform {

MessageComposeViewController::MessageComposeViewController(QObject* parent)
    : ViewController(parent)
{
    setTitle(QStringLiteral("新信息"));
}

void MessageComposeViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(12, topLayoutGuideLength() + 8, 12, 12);
    layout->addWidget(new QLabel(QStringLiteral("收件人: ") + m_recipients.join(QStringLiteral(", ")), view()));
    auto* text = new QPlainTextEdit(m_body, view());
    // Typed text goes straight into m_body, so body() is current when the delegate is told. The
    // copy runs one way: a setBody() after this point does not change the editor.
    connect(text, &QPlainTextEdit::textChanged, this, [this, text] { m_body = text->toPlainText(); });
    layout->addWidget(text);
    navigationItem()->setLeftBarButtonItem(new BarButtonItem(
        QStringLiteral("取消"), [this] { cancel(); }, this));
    navigationItem()->setRightBarButtonItem(new BarButtonItem(
        QStringLiteral("发送"), [this] { send(); }, this));
}

void MessageComposeViewController::send()
{
    finish(canSendText() ? Result::Sent : Result::Failed);
}

void MessageComposeViewController::cancel()
{
    finish(Result::Cancelled);
}

void MessageComposeViewController::finish(Result result)
{
    // Without a delegate the result is dropped.
    if (MessageComposeViewControllerDelegate* d = messageComposeDelegate())
        d->messageComposeViewControllerDidFinishWithResult(this, result);
}

} // namespace platform
