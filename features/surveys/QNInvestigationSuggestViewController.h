#pragma once

#include "base/QNTextView.h"
#include "platform/Button.h"
#include "platform/ViewController.h"

#include <QPointer>

namespace platform {
class BarButtonItem;
}

// "调查建议": a logged-in user proposes a survey, a title (at most 30 UTF-16 units, cut at a
// whole character) and a text. Sending is enabled while the view last changed holds 5 units or
// more; a tap turns it off until the answer. An accepted proposal closes the form, a refused one
// shows why and keeps it.
class QNInvestigationSuggestViewController : public platform::ViewController {
    Q_OBJECT
public:
    static constexpr int TitleLimit = 30;

    Q_INVOKABLE explicit QNInvestigationSuggestViewController(QObject* parent = nullptr);

    QNTextView* titleTextView();
    QNTextView* contentTextView();
    platform::Button* sendButton() const { return m_sendButton; }

    void textViewDidChange(QNTextView* textView);
    void cancelCompose();
    void send();

    // The text cut to at most `limit` UTF-16 units without splitting a character.
    static QString cutAtWholeCharacter(const QString& text, int limit);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void setupNavBar();
    // The texts ask for the send button (its clicks are ignored while a send is on its way).
    void setSendWanted(bool wanted);
    QNTextView* makeTextView(const QString& placeholder);

    QPointer<QNTextView> m_titleTextView;
    QPointer<QNTextView> m_contentTextView;
    QPointer<platform::Button> m_sendButton;
    QPointer<platform::BarButtonItem> m_sendItem;
};
