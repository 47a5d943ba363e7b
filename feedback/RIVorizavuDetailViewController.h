#pragma once

#include "feedback/RIVorizavuBaseViewController.h"
#include "platform/BubbleData.h"
#include "platform/BubbleTableViewDataSource.h"

#include <QList>

class QWidget;

namespace platform {
class BubbleTableView;
class Button;
class TapGestureRecognizer;
class TextField;
} // namespace platform

// The conversation of one opinion: its messages as bubbles (the service's on their own side),
// fetched when the view loads, and a reply bar whose "提交" sends a reply and, once the server
// accepts it, adds it as the last bubble.
class RIVorizavuDetailViewController : public RIVorizavuBaseViewController, public platform::BubbleTableViewDataSource {
    Q_OBJECT
public:
    static constexpr int MaxReplyLength = 500;
    static constexpr int KeyboardTop = -232;

    RIVorizavuDetailViewController(const QString& feedbackId, const QString& opinionTitle, QObject* parent = nullptr);

    // The appearance the list passes on (the title is the opinion's, the right button hidden).
    void initWithBackGroudColor(const QColor& backGroudColor, const QString& leftButtonText, double titleTextSize,
                                double buttonTextSize, const QColor& textColor);

    QString feedbackId() const { return m_feedbackId; }
    QString opinionTitle() const { return m_opinionTitle; }
    QList<platform::BubbleData> bubbleData() const { return m_bubbleData; }
    platform::BubbleTableView* bubbleTableView() const { return m_bubbleTable; }
    QWidget* replyBar() const { return m_replyBar; }
    platform::TextField* replyField() const { return m_replyField; }
    platform::Button* sendButton() const { return m_sendButton; }

    // Checks the reply and sends it.
    void sendReply();

    // RIVorizavuManagerDelegate
    void feedbackInfoDidReceived(RIVorizavuManager* manager, const std::optional<QJsonObject>& feedbackInfo) override;
    void feedbackDidAdded(RIVorizavuManager* manager, int result) override;

    // BubbleTableViewDataSource
    int rowsForBubbleTable(platform::BubbleTableView* tableView) override;
    platform::BubbleData bubbleTableViewDataForRow(platform::BubbleTableView* tableView, int row) override;

protected:
    void viewDidLoad() override;
    void layoutContent(int w, int h) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void endReplyEditing();
    void scrollBubbleTableToBottom(bool animated);

    QString m_feedbackId;
    QString m_opinionTitle;
    QList<platform::BubbleData> m_bubbleData;
    QString m_sentReply; // the reply as typed, while it is being sent
    platform::BubbleTableView* m_bubbleTable = nullptr;
    QWidget* m_replyBar = nullptr;
    platform::TextField* m_replyField = nullptr;
    platform::Button* m_sendButton = nullptr;
    platform::TapGestureRecognizer* m_tap = nullptr;
};
