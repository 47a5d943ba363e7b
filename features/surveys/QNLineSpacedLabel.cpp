/*
 * Lays text out in a temporary QTextDocument, both to measure it and to paint it. The two paths
 * share fill(), so a height from fittedHeight matches what paintEvent draws at the same width. The
 * setters store a value and ask for a repaint; they do not resize the widget, so the owner
 * measures and sets the geometry.
 */
#include "features/surveys/QNLineSpacedLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

QNLineSpacedLabel::QNLineSpacedLabel(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QNLineSpacedLabel::setText(const QString& text)
{
    m_text = text;
    update();
}

void QNLineSpacedLabel::setTextFont(const QFont& font)
{
    m_font = font;
    update();
}

void QNLineSpacedLabel::setTextColor(const QColor& color)
{
    m_color = color;
    update();
}

void QNLineSpacedLabel::setLineSpacing(double spacing)
{
    m_lineSpacing = spacing;
    update();
}

void QNLineSpacedLabel::fill(QTextDocument& document, const QString& text, const QFont& font, const QColor& color,
                             double lineSpacing)
{
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    document.setPlainText(text);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    // LineDistanceHeight adds the spacing to the natural line height instead of replacing it. The
    // format goes in after the text because it is merged into the blocks the text has created.
    block.setLineHeight(lineSpacing, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(block);
    QTextCharFormat character;
    character.setForeground(color);
    cursor.mergeCharFormat(character);
}

double QNLineSpacedLabel::fittedHeight(const QString& text, const QFont& font, double width, double lineSpacing)
{
    // An empty document still has one line's height, so empty text is answered here.
    if (text.isEmpty())
        return 0;
    QTextDocument document;
    fill(document, text, font, Qt::black, lineSpacing);
    document.setTextWidth(width);
    // The last line carries no spacing after it.
    return std::ceil(document.size().height() - lineSpacing);
}

double QNLineSpacedLabel::fittedHeight(double width) const
{
    return fittedHeight(m_text, m_font, width, m_lineSpacing);
}

void QNLineSpacedLabel::paintEvent(QPaintEvent*)
{
    QTextDocument document;
    fill(document, m_text, m_font, m_color, m_lineSpacing);
    document.setTextWidth(width());
    QPainter painter(this);
    document.drawContents(&painter, QRectF(rect()));
}
