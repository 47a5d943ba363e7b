/*
 * Holds what one tab shows and emits changed() after a setter has stored its value, so that
 * whoever draws the item can follow it. Title, rendering mode and badge stay silent when given the
 * value they already have; images, tag and text attributes signal on every call.
 */
#include "platform/TabBarItem.h"

namespace platform {

TabBarItem::TabBarItem(const QString& title, const QImage& image, const QImage& selectedImage, QObject* parent)
    : QObject(parent)
    , m_title(title)
    , m_image(image)
    , m_selectedImage(selectedImage)
{
}

TabBarItem* TabBarItem::appearance()
{
    // Made on the first call and not deleted here, so callers must not take ownership of it.
    static TabBarItem* shared = new TabBarItem;
    return shared;
}

void TabBarItem::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit changed();
}

void TabBarItem::setImage(const QImage& image)
{
    m_image = image;
    emit changed();
}

void TabBarItem::setSelectedImage(const QImage& image)
{
    m_selectedImage = image;
    emit changed();
}

void TabBarItem::setTag(int tag)
{
    m_tag = tag;
    emit changed();
}

void TabBarItem::setRenderingOriginal(bool original)
{
    if (original == m_original)
        return;
    m_original = original;
    emit changed();
}

void TabBarItem::setTitleTextAttributes(const TextAttributes& attributes, ControlState state)
{
    m_attributes.insert(state, attributes);
    emit changed();
}

void TabBarItem::setBadgeValue(const QString& badge)
{
    if (badge == m_badge)
        return;
    m_badge = badge;
    emit changed();
}

} // namespace platform
