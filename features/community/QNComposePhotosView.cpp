/*
 * Shows the chosen photos in a row with an add button after the last one. addImage and
 * deleteImageWithView change the images, the slot views and the count m_i together, and an index
 * means the same photo in both lists. The button only asks the delegate for a photo; the image
 * comes in through addImage.
 */
#include "features/community/QNComposePhotosView.h"

#include "base/QNImageExtension.h"
#include "base/QNViewExtension.h"

QNComposePhotosView::QNComposePhotosView(QWidget* parent)
    : QWidget(parent)
{
    auto* add = new platform::Button(this);
    const QImage normal = QNImageExtension::imageWithName(QStringLiteral("common_icon_add_normal"));
    add->setBackgroundImage(normal);
    add->setBackgroundImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_add_pressed")),
                            platform::ControlState::Highlighted);
    const double deleteHeight =
        QNImageExtension::imageWithName(QStringLiteral("common_icon_delete_normal")).deviceIndependentSize().height();
    // The button sits half a delete icon down: an icon 20 high puts it at y = 10. Later moves
    // change only its x.
    QNViewExtension::setFrame(add, QRectF(QPointF(0, deleteHeight / 2), normal.deviceIndependentSize()));
    connect(add, &platform::Button::clicked, this, &QNComposePhotosView::addImagesForCheck);
    m_addBtn = add;
}

QList<QNImageView*> QNComposePhotosView::slotViews() const
{
    QList<QNImageView*> list;
    for (const QPointer<QNImageView>& slot : m_slots) {
        if (slot)
            list.append(slot);
    }
    return list;
}

void QNComposePhotosView::addImagesForCheck()
{
    if (QNComposePhotosDelegate* observer = delegate())
        observer->addImageForCheck();
}

void QNComposePhotosView::addImage(const QImage& image)
{
    // At the maximum a further image is dropped without notice.
    if (m_i >= MaximumPhotos)
        return;
    auto* slot = new QNImageView(this);
    m_imageSize = slot->size();
    // The new slot is not in m_slots yet, so the size is its index: with slots 80 wide the third
    // lands at x = 160.
    slot->move(int(m_imageSize.width() * m_slots.size()), 0);
    ++m_i;
    slot->setDelegate(this);
    slot->imageView()->setImage(image);
    slot->show();
    m_addBtn->move(slot->geometry().right() + 1, m_addBtn->y());
    m_ivArray.append(image);
    m_slots.append(slot);
    layoutSubviews();
}

void QNComposePhotosView::layoutSubviews()
{
    m_addBtn->setVisible(m_i < MaximumPhotos);
}

void QNComposePhotosView::deleteImageWithView(QNImageView* view)
{
    const qsizetype index = m_slots.indexOf(view);
    // A view not in the row, such as one already removed, must not lower the count.
    if (index < 0)
        return;
    --m_i;
    m_ivArray.removeAt(index);
    m_slots.removeAt(index);
    view->hide();
    // Deleted later, because the call may come from this very view through its delegate.
    view->deleteLater();
    const int slotWidth = int(m_imageSize.width());
    if (m_i == 1) {
        m_addBtn->move(slotWidth, m_addBtn->y());
    } else if (m_i == 2) {
        m_addBtn->move(2 * slotWidth, m_addBtn->y());
        m_addBtn->show();
    } else if (m_i == 0) {
        m_addBtn->move(0, m_addBtn->y());
    }
    // Closes the gap: the slots after the removed one each move one place left.
    for (int position = 0; position < m_slots.size(); ++position)
        m_slots[position]->move(position * m_slots[position]->width(), 0);
    layoutSubviews();
}
