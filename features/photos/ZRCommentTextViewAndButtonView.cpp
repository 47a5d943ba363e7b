/*
 * Lays out a text view beside a send button and passes their events to a weakly held observer.
 * Edits go out as the text changes; a tap on send first ends editing, then hands over both
 * controls. The prompt is kept as the view's real text, so whoever reads the text has to reckon
 * with it.
 */
#include "features/photos/ZRCommentTextViewAndButtonView.h"

#include "platform/Button.h"
#include "platform/TextAttributes.h"
#include "platform/TextView.h"
#include "platform/ViewColors.h"

namespace ZRCommentTextViewAndButtonLook {

const QColor BarColor = QColor(249, 249, 249);
const QColor SendColor = QColor::fromRgbF(0.988f, 0.443f, 0.141f);
constexpr int ButtonWidth = 60;
constexpr int Inset = 8;

} // namespace ZRCommentTextViewAndButtonLook

ZRCommentTextViewAndButtonView::ZRCommentTextViewAndButtonView(QWidget* parent)
    : QWidget(parent)
{
    using namespace ZRCommentTextViewAndButtonLook;
    platform::ViewColors::setBackgroundColor(this, BarColor);
    m_commentTextView = new platform::TextView(this);
    m_commentTextView->setFont(platform::systemFont(14));
    m_commentTextView->setPromptText(PromptText);
    // Stored as ordinary text, which is what textViewDidBeginEditing() compares against and
    // clears. It is set before textChanged is connected, so this first fill is not reported.
    m_commentTextView->setText(PromptText);
    m_commentTextView->setDelegate(this);
    connect(m_commentTextView, &QPlainTextEdit::textChanged, this, [this] {
        if (ZRCommentTextViewAndButtonViewDelegate* observer = delegate())
            observer->textViewEditingChanged(m_commentTextView);
    });
    m_commitButton = new platform::Button(this);
    m_commitButton->setTitle(QStringLiteral("发送"));
    m_commitButton->setTitleFont(platform::systemFont(15));
    m_commitButton->setTitleColor(Qt::white);
    m_commitButton->setBackgroundColor(SendColor);
    connect(m_commitButton, &QAbstractButton::clicked, this, [this] { commitButtonAction(); });
}

void ZRCommentTextViewAndButtonView::resizeEvent(QResizeEvent* event)
{
    using namespace ZRCommentTextViewAndButtonLook;
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    // At 375 × 56 the button takes x 307 to 367 and the text view 8 to 299, both 40 high, with 8
    // px between them.
    m_commitButton->setGeometry(w - Inset - ButtonWidth, Inset, ButtonWidth, h - 2 * Inset);
    m_commentTextView->setGeometry(Inset, Inset, w - 3 * Inset - ButtonWidth, h - 2 * Inset);
}

void ZRCommentTextViewAndButtonView::textViewDidBeginEditing(platform::TextView* textView)
{
    // Only the prompt is cleared; a draft stays when the user returns to the field.
    if (textView->toPlainText() == PromptText)
        textView->setText(QString());
}

void ZRCommentTextViewAndButtonView::commitButtonAction()
{
    m_commentTextView->resignFirstResponder();
    // The text is passed on unchecked: it may be empty or still the prompt if the bar was never
    // edited.
    if (ZRCommentTextViewAndButtonViewDelegate* observer = delegate())
        observer->commitButtonTouched(m_commitButton, m_commentTextView);
}

void ZRCommentTextViewAndButtonView::touchesBeganResignFirstResponder()
{
    m_commentTextView->resignFirstResponder();
}
