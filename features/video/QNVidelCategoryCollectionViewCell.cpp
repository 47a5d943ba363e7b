/*
 * Shows a category name in a grid tile and turns the tile grey while it is pressed. The label is
 * placed anew at each resize, and the mouse handlers only change the background before passing the
 * event on.
 */
#include "features/video/QNVidelCategoryCollectionViewCell.h"

#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

#include <QLabel>
#include <QMouseEvent>

QNVidelCategoryCollectionViewCell::QNVidelCategoryCollectionViewCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::CollectionViewCell(reuseIdentifier, parent)
{
    // Gives the tile its white background from the start.
    setHighlighted(false);
    m_label = new QLabel(contentView());
    m_label->setFont(platform::systemFont(18));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    // Presses on the text must reach the tile, or it would not turn grey there.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->show();
}

void QNVidelCategoryCollectionViewCell::setHighlighted(bool highlighted)
{
    platform::ViewColors::setBackgroundColor(this, highlighted ? QColor(0xe2, 0xe2, 0xe2) : QColor(Qt::white));
}

void QNVidelCategoryCollectionViewCell::resizeEvent(QResizeEvent* event)
{
    platform::CollectionViewCell::resizeEvent(event);
    m_label->setGeometry(rect());
    // At most two lines.
    m_label->setMaximumHeight(2 * m_label->fontMetrics().lineSpacing());
    // Centres the label by the smaller of tile height and two lines. With a line spacing of 22, a
    // tile 100 high gets a label of 44 at y 28; a tile 30 high gets 30 at y 0.
    m_label->move(0, (height() - std::min(height(), m_label->maximumHeight())) / 2);
    m_label->resize(width(), std::min(height(), m_label->maximumHeight()));
}

void QNVidelCategoryCollectionViewCell::mousePressEvent(QMouseEvent* event)
{
    setHighlighted(true);
    event->ignore(); // the grid still sees the touch
}

void QNVidelCategoryCollectionViewCell::mouseReleaseEvent(QMouseEvent* event)
{
    setHighlighted(false);
    event->ignore();
}
