/*
 * Shows the messages of one opinion and sends replies to it. Loading the view builds the widgets
 * and asks the manager for the conversation; the answer comes back in feedbackInfoDidReceived,
 * which fills m_bubbleData, and the bubble table reads that list through the two data source
 * methods. A reply goes from sendReply to the manager and ends in feedbackDidAdded, which alone
 * turns m_sentReply into a bubble. Each beginServerCall is matched by an endServerCall in the
 * callback, on success and on failure alike. A change of m_bubbleData shows only after reloadData.
 */
#include "feedback/RIVorizavuDetailViewController.h"

#include "feedback/RIVorizavuCommon.h"
#include "feedback/RIVorizavuManager.h"
#include "feedback/RIVorizavuTitleView.h"
#include "platform/BubbleTableView.h"
#include "platform/Button.h"
#include "platform/KeyboardNotifier.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextField.h"

#include <QEvent>
#include <QJsonArray>
#include <QLabel>

RIVorizavuDetailViewController::RIVorizavuDetailViewController(const QString& feedbackId, const QString& opinionTitle,
                                                               QObject* parent)
    : RIVorizavuBaseViewController(parent)
    , m_feedbackId(feedbackId)
    , m_opinionTitle(opinionTitle)
{
}

void RIVorizavuDetailViewController::initWithBackGroudColor(const QColor& backGroudColor, const QString& leftButtonText,
                                                            double titleTextSize, double buttonTextSize,
                                                            const QColor& textColor)
{
    // The values follow the field order of the appearance; the empty text is the right button's,
    // which viewDidLoad hides. The title is the one given to the constructor.
    setAppearance(
        {backGroudColor, m_opinionTitle, leftButtonText, QString(), titleTextSize, buttonTextSize, textColor});
}

void RIVorizavuDetailViewController::viewDidLoad()
{
    beginServerCall();
    titleView()->rightButton()->hide();

    m_bubbleTable = new platform::BubbleTableView(view());
    m_bubbleTable->setBubbleImages(RIVorizavuCommon::imageNamed(QStringLiteral("bubbleMine")),
                                   RIVorizavuCommon::imageNamed(QStringLiteral("bubbleSomeone")),
                                   QMargins(20, 16, 20, 16));
    m_bubbleTable->setBubbleDataSource(this);

    m_replyBar = new QWidget(view());
    QPalette palette = m_replyBar->palette();
    // Without the tile image the bar gets a plain light grey, so it is filled in either case.
    const QImage tile = RIVorizavuCommon::imageNamed(QStringLiteral("RIVorizavu_tabbg@2x"));
    if (!tile.isNull())
        palette.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(tile)));
    else
        palette.setColor(QPalette::Window, QColor(0xf7, 0xf7, 0xf7));
    m_replyBar->setPalette(palette);
    m_replyBar->setAutoFillBackground(true);

    m_replyField = makeTextField(m_replyBar, QStringLiteral(" 请输入回复内容"));
    // Lets eventFilter see the field gain focus, which is when the view has to move up.
    m_replyField->installEventFilter(this);
    // Return only closes the keyboard; the reply is sent by the button alone.
    connect(m_replyField, &QLineEdit::returnPressed, this, &RIVorizavuDetailViewController::endReplyEditing);

    m_sendButton = new platform::Button(m_replyBar);
    m_sendButton->setTitle(QStringLiteral("提交"));
    m_sendButton->setTitleColor(Qt::white);
    m_sendButton->setTitleFont(RIVorizavuCommon::getFontOfSize(14));
    m_sendButton->setBackgroundImage(RIVorizavuCommon::imageNamed(QStringLiteral("RIVorizavu_btnAdd@2x")));
    m_sendButton->setBackgroundImage(RIVorizavuCommon::imageNamed(QStringLiteral("RIVorizavu_btnAdd_h@2x")),
                                     platform::ControlState::Highlighted);
    connect(m_sendButton, &platform::Button::clicked, this, &RIVorizavuDetailViewController::sendReply);

    m_tap = new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer*) { endReplyEditing(); }, this);
    m_tap->addToView(m_bubbleTable);

    // layoutContent uses the table, the bar, the field and the button without testing them, so a
    // layout pass belongs after all four exist.
    viewWillLayoutSubviews();
    manager()->getFeedbackInfo(this, m_feedbackId);
}

void RIVorizavuDetailViewController::layoutContent(int w, int h)
{
    m_bubbleTable->setGeometry(0, BarTop + BarHeight, w, h - 93);
    // The bar takes the bottom 49 points. Inside it, at a width of 320, the field spans 10 to 255
    // and the button 265 to 310, which leaves gaps of 10 between them and at the right edge.
    m_replyBar->setGeometry(0, h - 49, w, 49);
    m_replyField->setGeometry(10, 8, w - 75, 33);
    m_sendButton->setGeometry(QRectF(w - 55, 10.25, 45, 28.5).toRect());
}

bool RIVorizavuDetailViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Moves the whole view up by 232 points while the field is edited; endReplyEditing puts it
    // back to 0. The event is still passed on, so the field gets its focus as usual.
    if (watched == m_replyField && event->type() == QEvent::FocusIn)
        moveViewTop(KeyboardTop);
    return RIVorizavuBaseViewController::eventFilter(watched, event);
}

void RIVorizavuDetailViewController::endReplyEditing()
{
    moveViewTop(0);
    platform::KeyboardNotifier::endEditing(view());
}

void RIVorizavuDetailViewController::sendReply()
{
    const QString typed = m_replyField->text();
    // The check and the request use the trimmed text, while the bubble added later shows the text
    // as typed. A reply of spaces and tabs alone becomes empty and is refused here.
    const QString reply = RIVorizavuCommon::stringByTrimBlanks(typed);
    if (reply.isEmpty()) {
        RIVorizavuCommon::showAlert(QStringLiteral("回复内容不能为空，请重新输入！"));
        return;
    }
    // The length is taken after trimming and counts UTF-16 units, so a character outside the basic
    // plane counts as two. A reply of 500 passes, one of 501 is refused with its length in the
    // alert.
    if (reply.size() > MaxReplyLength) {
        RIVorizavuCommon::showAlert(
            QStringLiteral("意见内容字数:%1个字符,最多输入500个字符，请重新输入！").arg(reply.size()));
        return;
    }
    beginServerCall();
    // Kept before the request starts, because feedbackDidAdded takes the bubble's text from here
    // and not from the field, which may have changed by then.
    m_sentReply = typed;
    manager()->replyFeedback(this, m_opinionTitle, reply, m_feedbackId);
}

void RIVorizavuDetailViewController::feedbackInfoDidReceived(RIVorizavuManager* manager,
                                                             const std::optional<QJsonObject>& feedbackInfo)
{
    if (feedbackInfo) {
        // Messages are appended in the server's order. A missing "datas" reads as an empty array
        // and adds no bubble. The mere presence of the "prod_manager" key puts a message on the
        // service's side, whatever its value.
        for (const QJsonValue& value : feedbackInfo->value(QLatin1String("datas")).toArray()) {
            const QJsonObject message = value.toObject();
            m_bubbleData.append(
                {RIVorizavuCommon::textOf(message.value(QLatin1String("opinion_content"))),
                 RIVorizavuCommon::dateWithString(RIVorizavuCommon::textOf(message.value(QLatin1String("submit_time"))),
                                                  QStringLiteral("yyyyMMddHHmmss")),
                 message.contains(QLatin1String("prod_manager")) ? platform::BubbleData::Type::SomeoneElse
                                                                 : platform::BubbleData::Type::Mine});
        }
    } else {
        RIVorizavuCommon::showAlert(manager->error().description);
    }
    endServerCall();
    m_bubbleTable->reloadData();
}

void RIVorizavuDetailViewController::feedbackDidAdded(RIVorizavuManager* manager, int result)
{
    if (result != 0) {
        // The field is left as it is, so the user can send the same text again.
        RIVorizavuCommon::showAlert(manager->error().description);
    } else {
        m_bubbleData.append({m_sentReply, QDateTime::currentDateTime(), platform::BubbleData::Type::Mine});
        m_replyField->clear();
        endReplyEditing();
        // The reload comes before the scroll, which asks the table for its last row and would
        // otherwise miss the new bubble.
        m_bubbleTable->reloadData();
        scrollBubbleTableToBottom(true);
    }
    m_sentReply.clear();
    endServerCall();
}

void RIVorizavuDetailViewController::scrollBubbleTableToBottom(bool animated)
{
    // The position comes from the table's own sections and rows, not from the size of
    // m_bubbleData. With 3 sections and 2 rows in the last, it scrolls to {2, 1}; an empty table
    // would give an index of -1, hence the two checks.
    const int sections = m_bubbleTable->numberOfSections();
    if (sections < 1)
        return;
    const int rows = m_bubbleTable->numberOfRowsInSection(sections - 1);
    if (rows < 1)
        return;
    m_bubbleTable->scrollToRowAtIndexPath({sections - 1, rows - 1}, platform::TableView::ScrollPosition::Bottom,
                                          animated);
}

int RIVorizavuDetailViewController::rowsForBubbleTable(platform::BubbleTableView*)
{
    return int(m_bubbleData.size());
}

platform::BubbleData RIVorizavuDetailViewController::bubbleTableViewDataForRow(platform::BubbleTableView*, int row)
{
    // A row outside the list yields a default bubble instead of an invalid access.
    return m_bubbleData.value(row);
}
