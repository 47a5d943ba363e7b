/*
 * Shows one route step and measures the row it needs. The instruction is turned into restricted
 * HTML, then styled and wrapped in a QTextDocument; the height calculation does this in a
 * temporary document and the layout in the text view's own, both at widthBus(). That shared path
 * keeps the measured row and the drawn text in agreement, so a change to font, margin, spacing or
 * width belongs in the shared functions. Setting a step stores a copy and lays the cell out at
 * once.
 */
#include "features/route/QNCouMapRouCell2.h"

#include "base/GWImageService.h"
#include "base/QNColorTools.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace qncoumaproucell2 {

// The text view's inset around the text, as the phone's text view has it.
constexpr double TextInset = 8;

} // namespace qncoumaproucell2

QNCouMapRouCell2::QNCouMapRouCell2(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    m_iconImageView = new platform::ImageView(contentView());
    m_iconImageView->setContentMode(platform::ImageView::ContentMode::AspectFit);
    m_contentTextView = new QTextEdit(contentView());
    m_contentTextView->setReadOnly(true);
    // The text view covers most of the row, so mouse events have to pass through it to reach what
    // lies beneath.
    m_contentTextView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_contentTextView->setFrameShape(QFrame::NoFrame);
    m_contentTextView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_contentTextView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Laid out at the measured width, shown or not yet, so the text fills the height measured.
    m_contentTextView->setLineWrapMode(QTextEdit::FixedPixelWidth);
    m_contentTextView->setLineWrapColumnOrWidth(widthBus());
    platform::ViewColors::setBackgroundColor(m_contentTextView, Qt::transparent);
    // The viewport is a widget of its own and would otherwise fill its background over the cell's
    // white.
    m_contentTextView->viewport()->setAutoFillBackground(false);
    m_lineView = new QWidget(contentView());
    platform::ViewColors::setBackgroundColor(m_lineView, QNColorTools::colorWithHexString(QStringLiteral("#cecece")));
    setShowsSeparator(false);
    // A plain cell's white, over the table's clear background.
    platform::ViewColors::setBackgroundColor(this, Qt::white);
}

void QNCouMapRouCell2::setRouteStep(const platform::RouteStep& step)
{
    m_routeStep = step;
    layoutSubviews();
}

int QNCouMapRouCell2::widthBus()
{
    // The 60 is the text's left edge, 16 + 20 + 12 = 48 past the icon, plus 12 on the right. On a
    // screen 375 wide the text gets 315 and ends at 363.
    return platform::Screen::mainScreen().width() - 60;
}

int QNCouMapRouCell2::width()
{
    return platform::Screen::mainScreen().width() - 24;
}

QString QNCouMapRouCell2::instructionHtml(const QString& text)
{
    // Everything is shown as the text it is, except the provider's colour spans.
    static const QRegularExpression opening(
        QStringLiteral("&lt;font\\s+color\\s*=\\s*(?:&quot;|')?(#[0-9a-f]{3,8}|[a-z]+)(?:&quot;|')?\\s*&gt;"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression closing(QStringLiteral("&lt;/font&gt;"), QRegularExpression::CaseInsensitiveOption);
    // Escaping comes first, so the patterns look for the escaped form of the tags. For example
    // <font color="red">A&B</font> becomes &lt;font color=&quot;red&quot;&gt;A&amp;B&lt;/font&gt;,
    // and the replacements then restore just the two tags, leaving &amp; escaped.
    QString html = text.toHtmlEscaped();
    html.replace(opening, QStringLiteral("<font color=\"\\1\">"));
    html.replace(closing, QStringLiteral("</font>"));
    // Done after escaping, or the inserted break would itself be shown as text.
    html.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return QStringLiteral("<span style=\"color:#333333\">%1</span>").arg(html);
}

void QNCouMapRouCell2::attributedTextViewWithContent(QTextDocument& document, const QString& text, int width)
{
    document.setDocumentMargin(qncoumaproucell2::TextInset);
    document.setDefaultFont(platform::systemFont(14));
    document.setHtml(instructionHtml(text));
    QTextCursor cursor(&document);
    // The spacing is merged into the blocks that setHtml() has just created; set any earlier, it
    // would be lost when the content is replaced. Merging keeps the other block properties.
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setLineHeight(5, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(block);
    // The width includes the document margin on both sides, so at 315 the lines wrap at 315 - 16 =
    // 299.
    document.setTextWidth(width);
}

double QNCouMapRouCell2::heightTextViewWithContent(const QString& text, int width)
{
    QTextDocument document;
    attributedTextViewWithContent(document, text, width);
    return document.size().height();
}

float QNCouMapRouCell2::heightWithContent(const platform::RouteStep& step)
{
    // The 24 is the 12 above the text, where layoutSubviews() places it, and 12 below. A text
    // height of 60.7 gives 60 + 24 = 84.
    return float(int(heightTextViewWithContent(step.instruction, widthBus()))) + 24.0f;
}

QString QNCouMapRouCell2::iconNameFor(const platform::RouteStep& step)
{
    // A walking leg of a transit route falls through to the walking icon, as do the steps of a
    // walking route. For driving the step type plays no part.
    if (step.kind == platform::RouteKind::Transit && step.stepType != platform::RouteStep::Walk)
        return QStringLiteral("route_icon_bus");
    if (step.kind == platform::RouteKind::Driving)
        return QStringLiteral("route_icon_drive");
    return QStringLiteral("route_icon_walking");
}

QString QNCouMapRouCell2::instructionBy(const QString& text)
{
    // A null text comes back as an empty, non-null string.
    if (text.isNull())
        return QStringLiteral("");
    static const QRegularExpression opening(QStringLiteral("<font color[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString plain = text;
    plain.remove(opening);
    plain.remove(QStringLiteral("</font>"));
    return plain;
}

void QNCouMapRouCell2::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // Until a step is set there is nothing to measure, and the subviews stay where they are.
    if (!m_routeStep)
        return;
    const double h = contentView()->height();
    const double w = contentView()->QWidget::width();
    m_iconImageView->setImage(GWImageService::imageNamed(iconNameFor(*m_routeStep)));
    const QRectF icon(16, (h - 20) / 2, 20, 20);
    m_iconImageView->setGeometry(icon.toRect());
    const double textHeight = heightTextViewWithContent(m_routeStep->instruction, widthBus());
    attributedTextViewWithContent(*m_contentTextView->document(), m_routeStep->instruction, widthBus());
    m_contentTextView->setGeometry(QRectF(icon.right() + 12, 12, widthBus(), textHeight).toRect());
    // Starts at 44, 4 left of the text view, and ends 8 before the right edge. Aligning outward
    // turns the half-pixel height into the row's last full pixel line.
    m_lineView->setGeometry(QRectF(icon.right() + 8, h - 0.5, w - (icon.right() + 8) - 8, 0.5).toAlignedRect());
}
