/*
 * Keeps one child widget stretched over the whole cell and clears the selection on reuse.
 */
#include "platform/CollectionViewCell.h"

#include <QResizeEvent>

namespace platform {

CollectionViewCell::CollectionViewCell(const QString& reuseIdentifier, QWidget* parent)
    : CollectionReusableView(reuseIdentifier, parent)
    , m_contentView(new QWidget(this))
{
}

void CollectionViewCell::setSelected(bool selected)
{
    m_selected = selected;
}

void CollectionViewCell::prepareForReuse()
{
    // Goes through the virtual setter, so a subclass's override runs on reuse too.
    setSelected(false);
}

void CollectionViewCell::resizeEvent(QResizeEvent* event)
{
    CollectionReusableView::resizeEvent(event);
    m_contentView->setGeometry(rect());
}

} // namespace platform
