/*
 * Runs the form from typing to the server's answer. The focused input is kept above the keyboard
 * by shifting the whole view. The right button trims and checks the inputs, puts up the HUD and
 * passes them to the shared manager, whose answer arrives in feedbackDidAdded and takes the HUD
 * down again. Nothing is sent while a check fails.
 */
#include "feedback/RIVorizavuAdditionViewController.h"

#include "feedback/RIVorizavuCommon.h"
#include "feedback/RIVorizavuManager.h"
#include "feedback/YHPlaceHolderTextView.h"
#include "platform/TextField.h"

#include <QKeyEvent>
#include <QLabel>

RIVorizavuAdditionViewController::RIVorizavuAdditionViewController(const QString& appKey, const QColor& backGroudColor,
                                                                   const QString& titleText,
                                                                   const QString& leftButtonText,
                                                                   const QString& rightButtonText, double titleTextSize,
                                                                   double buttonTextSize, const QColor& textColor,
                                                                   QObject* parent)
    : RIVorizavuBaseViewController(parent)
{
    // The key goes into the shared manager, so it holds for every screen that uses that manager,
    // not just for this form.
    manager()->setAppKey(appKey);
    // Only stored here; loadView reads it, so it has to be set before the view loads. The values
    // follow the field order of RIVorizavuAppearance, and swapped texts would still compile.
    setAppearance(
        {backGroudColor, titleText, leftButtonText, rightButtonText, titleTextSize, buttonTextSize, textColor});
}

void RIVorizavuAdditionViewController::viewDidLoad()
{
    m_titleField = makeTextField(view(), QStringLiteral(" 请输入反馈标题(50个字符以内)"));

    m_contentView = new YHPlaceHolderTextView(view());
    m_contentView->setLayerStyle(inputLayerStyle());
    m_contentView->setFont(RIVorizavuCommon::getFontOfSize(14));
    m_contentView->setPlaceholder(
        QStringLiteral("此处可以输入更多的信息！\n(500个字符以内）\n\n如果方便的话，请留下你的联系方式，\n"
                       "我们希望有机会直接联系您，\n再次衷心感谢您的热心参与！！！"));

    m_contactLabel = new QLabel(QStringLiteral("联系方式:"), view());
    m_contactLabel->setFont(RIVorizavuCommon::getFontOfSize(14));
    QPalette palette = m_contactLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::gray);
    m_contactLabel->setPalette(palette);

    m_contactField = makeTextField(view(), QStringLiteral(" 您的邮箱或电话号码"));

    // The filter sees focus and key events before the inputs do, which lets eventFilter raise the
    // view and hold back a Return.
    for (QWidget* input : {static_cast<QWidget*>(m_titleField), static_cast<QWidget*>(m_contentView),
                           static_cast<QWidget*>(m_contactField)})
        input->installEventFilter(this);
    // The one-line fields end their editing through this signal; Return in the content view is
    // caught in eventFilter instead.
    for (platform::TextField* field : {m_titleField, m_contactField})
        connect(field, &QLineEdit::returnPressed, this, [this, field] { endEditing(field); });
    // Places the views only now that all of them exist, because layoutContent uses them without a
    // null check.
    viewWillLayoutSubviews();
}

void RIVorizavuAdditionViewController::layoutContent(int w, int)
{
    // With BarTop at 20 the title spans y 79 to 109, the content 124 to 259 and the contact row
    // 274 to 304. In a view 375 wide the title and contact fields both end at x 365, 10 from the
    // right edge.
    m_titleField->setGeometry(10, BarTop + 59, w - 20, 30);
    m_contentView->setGeometry(10, BarTop + 104, w - 20, 135);
    m_contactLabel->setGeometry(10, BarTop + 254, 70, 30);
    m_contactField->setGeometry(80, BarTop + 254, w - 90, 30);
}

bool RIVorizavuAdditionViewController::eventFilter(QObject* watched, QEvent* event)
{
    auto* input = qobject_cast<QWidget*>(watched);
    // The test on input comes first because a watched object that is not a widget gives null,
    // which would equal a member not yet created.
    if (input && (input == m_titleField || input == m_contentView || input == m_contactField)) {
        if (event->type() == QEvent::FocusIn) {
            raiseAbove(input);
        } else if (input == m_contentView && event->type() == QEvent::KeyPress) {
            // A line break ends the editing of the content instead of going into it.
            const auto* key = static_cast<QKeyEvent*>(event);
            // With text selected the key is passed on to the text view as usual. Without a
            // selection it is swallowed by returning true, so no line break gets in.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                && !m_contentView->textCursor().hasSelection()) {
                endEditing(m_contentView);
                return true;
            }
        }
    }
    return RIVorizavuBaseViewController::eventFilter(watched, event);
}

void RIVorizavuAdditionViewController::raiseAbove(QWidget* input)
{
    // How far the input reaches into the strip kept for the keyboard. In a view 480 high that
    // strip starts at 228, so the contact field, which ends at 304, gives 76. The 1 is added
    // because QRect's bottom() is the last row inside the rectangle.
    const int excess = input->geometry().bottom() + 1 - (view()->height() - KeyboardAllowance);
    if (excess > 0)
        moveViewTop(BarTop - excess);
}

// Reached only through Return. Going straight from one input to another does not pass here, so the
// view is not sent back to rest in between.
void RIVorizavuAdditionViewController::endEditing(QWidget* input)
{
    moveViewTop(0);
    input->clearFocus();
}

QString RIVorizavuAdditionViewController::validationMessage(const QString& title, const QString& content,
                                                            const QString& contact)
{
    // Only the content is required; title and contact may be empty. The limits are inclusive, so a
    // title of 50 passes and one of 51 fails. size() counts UTF-16 units, so an emoji outside the
    // basic plane counts as 2.
    if (content.isEmpty())
        return QStringLiteral("意见内容不能都为空，请重新输入！");
    if (title.size() > MaxTitleLength)
        return QStringLiteral("意见标题字数:%1个字符,最多输入50个字符，请重新输入！").arg(title.size());
    if (content.size() > MaxContentLength)
        return QStringLiteral("意见内容字数:%1个字符,最多输入500个字符，请重新输入！").arg(content.size());
    if (contact.size() > MaxContactLength)
        return QStringLiteral("联系方式字数:%1个字符,最多输入500个字符，请重新输入！").arg(contact.size());
    return {};
}

void RIVorizavuAdditionViewController::rightButtonClicked()
{
    // The trimmed copies are both checked and sent, so content made only of spaces counts as
    // empty. The fields themselves keep what was typed.
    const QString title = RIVorizavuCommon::stringByTrimBlanks(m_titleField->text());
    const QString content = RIVorizavuCommon::stringByTrimBlanks(m_contentView->text());
    const QString contact = RIVorizavuCommon::stringByTrimBlanks(m_contactField->text());
    const QString message = validationMessage(title, content, contact);
    if (!message.isEmpty()) {
        RIVorizavuCommon::showAlert(message);
        return;
    }
    // Goes up before the call is made, so that even an immediate answer finds a HUD to take down.
    beginServerCall();
    manager()->addFeedback(this, title, content, contact);
}

void RIVorizavuAdditionViewController::feedbackDidAdded(RIVorizavuManager* manager, int result)
{
    if (result == 0) {
        dismissScreen();
        RIVorizavuCommon::showAlert(QStringLiteral("您的意见已提交成功,将在两个工作日内进行回复！"));
        m_titleField->clear();
        m_contentView->setText(QString());
        m_contactField->clear();
        // A directly connected slot must not delete this controller, because endServerCall still
        // runs on it afterwards.
        emit feedbackAccepted();
    } else {
        RIVorizavuCommon::showAlert(manager->error().description);
    }
    // Reached after success and failure alike; without it the HUD would stay up.
    endServerCall();
}
