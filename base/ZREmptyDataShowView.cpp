/*
 * Builds the placeholder once, in the constructor, stacking the image and the lines downwards with
 * a running y. The labels stay in m_lines in the order of their texts, so setTexts can refill them
 * later; their number and geometry do not change.
 */
#include "base/ZREmptyDataShowView.h"

#include "platform/ImageView.h"
#include "platform/Screen.h"

#include <QLabel>
#include <cmath>

ZREmptyDataShowView::ZREmptyDataShowView(const QRect& frame, const QImage& image, const QStringList& contentArray,
                                         float toFirstControlHeight, const QSizeF& imageSize, float contextFontSize,
                                         const QColor& contextColor, QWidget* parent)
    : QWidget(parent)
{
    setGeometry(frame);
    // Without this a child widget does not paint its palette's Window colour.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(248, 250, 252));
    setPalette(palette);

    // Children are placed by the screen's width, not the frame's, so the frame should span the
    // screen.
    const int screenWidth = platform::Screen::mainScreen().width();
    float y = toFirstControlHeight;
    if (!image.isNull()) {
        auto* imageView = new platform::ImageView(image, this);
        imageView->setGeometry(int(std::lround((screenWidth - imageSize.width()) / 2)), int(std::lround(y)),
                               int(std::lround(imageSize.width())), int(std::lround(imageSize.height())));
        // From a top of 100, an image 80 high puts the first line at 194; with a font of 14 the
        // second is at 212.
        y += float(imageView->height() + 14);
    }
    for (const QString& text : contentArray) {
        QLabel* label = createLabelWithTextColor(contextColor, contextFontSize, Qt::AlignCenter);
        label->setText(text);
        m_lines.append(label);
        label->setGeometry(0, int(std::lround(y)), screenWidth, int(std::lround(contextFontSize)));
        y += float(label->height() + 4);
    }
}

QLabel* ZREmptyDataShowView::createLabelWithTextColor(const QColor& textColor, float textFontSize,
                                                      Qt::Alignment textAlignment)
{
    auto* label = new QLabel(this);
    QFont font = label->font();
    // QFont rejects a pixel size of 0 or less.
    font.setPixelSize(std::max(1, int(std::lround(textFontSize))));
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(textColor.name(QColor::HexArgb)));
    label->setAlignment(textAlignment);
    return label;
}

// Surplus texts are dropped, and lines beyond the end of a shorter list keep their old text.
void ZREmptyDataShowView::setTexts(const QStringList& texts)
{
    for (qsizetype i = 0; i < m_lines.size() && i < texts.size(); ++i)
        m_lines.at(i)->setText(texts.at(i));
}

QStringList ZREmptyDataShowView::texts() const
{
    QStringList texts;
    for (const QLabel* line : m_lines)
        texts.append(line->text());
    return texts;
}
