/*
 * Holds what a navigation bar displays and emits changed() when a setter alters it, or when an
 * item it holds changes or is destroyed. The bar item setters store the new value first, then pass
 * new items to take() and replaced ones to drop(). That order matters because drop() looks at all
 * three slots to decide whether an item is still in use.
 */
#include "platform/NavigationItem.h"

namespace platform {

NavigationItem::NavigationItem(QObject* parent)
    : QObject(parent)
{
}

NavigationItem::~NavigationItem()
{
    delete m_titleView.data();
}

void NavigationItem::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit changed();
}

void NavigationItem::setTitleView(QWidget* view)
{
    if (view == m_titleView)
        return;
    // The QPointer reads null once the view has been destroyed elsewhere, so a dead view is not
    // deleted again.
    if (m_titleView)
        m_titleView->deleteLater();
    m_titleView = view;
    emit changed();
}

void NavigationItem::take(BarButtonItem* item)
{
    if (!item)
        return;
    if (!item->parent())
        item->setParent(this);
    // An item may already be connected, because it sits in another slot or stays in this one.
    // Clearing first keeps one changed() per change.
    disconnect(item, nullptr, this, nullptr);
    connect(item, &BarButtonItem::changed, this, &NavigationItem::changed);
    connect(item, &QObject::destroyed, this, [this](QObject* gone) {
        // By now only the QObject part of the item is left, so the cast pointer is compared and
        // not dereferenced.
        m_left.removeAll(static_cast<BarButtonItem*>(gone));
        m_right.removeAll(static_cast<BarButtonItem*>(gone));
        if (m_back == gone)
            m_back = nullptr;
        emit changed();
    });
}

void NavigationItem::drop(BarButtonItem* item)
{
    if (!item || m_left.contains(item) || m_right.contains(item) || m_back == item)
        return;
    // Reached only when no slot holds the item any more; deletion is deferred because the item may
    // be emitting a signal right now.
    disconnect(item, nullptr, this, nullptr);
    if (item->parent() == this)
        item->deleteLater();
}

void NavigationItem::replaceItems(QList<BarButtonItem*>& slot, const QList<BarButtonItem*>& items)
{
    // Nulls and repeats are left out and the first position wins: {a, null, b, a} becomes {a, b}.
    QList<BarButtonItem*> clean;
    for (BarButtonItem* item : items) {
        if (item && !clean.contains(item))
            clean.append(item);
    }
    if (clean == slot)
        return;
    const QList<BarButtonItem*> old = slot;
    slot = clean;
    for (BarButtonItem* item : clean)
        take(item);
    for (BarButtonItem* item : old)
        drop(item);
    emit changed();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem* item)
{
    replaceItems(m_left, item ? QList<BarButtonItem*>{item} : QList<BarButtonItem*>{});
}

void NavigationItem::setLeftBarButtonItems(const QList<BarButtonItem*>& items)
{
    replaceItems(m_left, items);
}

void NavigationItem::setRightBarButtonItem(BarButtonItem* item)
{
    replaceItems(m_right, item ? QList<BarButtonItem*>{item} : QList<BarButtonItem*>{});
}

void NavigationItem::setRightBarButtonItems(const QList<BarButtonItem*>& items)
{
    replaceItems(m_right, items);
}

void NavigationItem::setBackBarButtonItem(BarButtonItem* item)
{
    if (item == m_back)
        return;
    BarButtonItem* old = m_back;
    m_back = item;
    take(item);
    drop(old);
    emit changed();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    if (hides == m_hidesBackButton)
        return;
    m_hidesBackButton = hides;
    emit changed();
}

} // namespace platform
