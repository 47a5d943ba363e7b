/*
 * Draws a section header on a grey ground. Hairline and mark keep the places given at
 * construction, while the label follows the widget's size; its text is HTML, since the first-line
 * indent is made with a paragraph style.
 */
#include "features/community/QNCommentHeaderView.h"

#include "base/QNColorTools.h"
#include "features/community/QNCommunityStyle.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

#include <QLabel>

QNCommentHeaderView::QNCommentHeaderView(const QRect& frame, QWidget* parent)
    : QWidget(parent)
{
    setGeometry(frame);
    const int W = platform::Screen::mainScreen().width();
    platform::ViewColors::setBackgroundColor(this, QNColorTools::colorWithHexString(QStringLiteral("#eeeeee")));

    QNCommunityStyle::line(this, QRectF(7, 0, W - 14, 0.5), QStringLiteral("#cecece"));

    auto* label = new QLabel(this);
    label->setFont(platform::systemFont(14));
    label->setTextFormat(Qt::RichText);
    platform::ViewColors::setTextColor(label, QNColorTools::colorWithHexString(QStringLiteral("#666666")));
    m_textLabel = label;

    // The mark's holder sits at (7, 6); the mark at (3, 3) inside it.
    auto* mark = new QWidget(this);
    mark->setGeometry(10, 9, 7, 18);
    platform::ViewColors::setBackgroundColor(mark, QNColorTools::colorWithHexString(QStringLiteral("#f97070")));
    // Qt holds back the resize event of a hidden widget until it is shown, so the label is placed
    // here once.
    layoutSubviews();
}

QString QNCommentHeaderView::attributedText(const QString& text)
{
    // Escaped, so that "<" or "&" in the text appears as typed. The label starts at 15 and the
    // mark ends at 17; the indent moves the first line to 27, clear of it.
    return QStringLiteral("<p style=\"margin:0; text-indent:12px\">%1</p>").arg(text.toHtmlEscaped());
}

void QNCommentHeaderView::setText(const QString& text)
{
    m_textLabel->setText(attributedText(text));
}

double QNCommentHeaderView::heightWithContent(const QVariant& content)
{
    Q_UNUSED(content);
    return 36;
}

void QNCommentHeaderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void QNCommentHeaderView::layoutSubviews()
{
    // At 320 x 24 the label gets 299 x 16, leaving 6 free on the right.
    if (m_textLabel)
        m_textLabel->setGeometry(15, 4, width() - 21, height() - 8);
}
