#pragma once

#include "platform/BarButtonItem.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

// What a page shows in the navigation bar while it is on top: a title or a title view, left
// and right bar items, the back item that the page above it shows, and whether the back
// button is hidden. Items and the title view given without a QObject parent become the
// navigation item's; replaced ones that it owns are deleted. changed() tells the bar.
class NavigationItem : public QObject {
    Q_OBJECT
public:
    explicit NavigationItem(QObject* parent = nullptr);
    ~NavigationItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QWidget* titleView() const { return m_titleView; }
    void setTitleView(QWidget* view);

    BarButtonItem* leftBarButtonItem() const { return m_left.isEmpty() ? nullptr : m_left.first(); }
    void setLeftBarButtonItem(BarButtonItem* item);
    QList<BarButtonItem*> leftBarButtonItems() const { return m_left; }
    void setLeftBarButtonItems(const QList<BarButtonItem*>& items);

    BarButtonItem* rightBarButtonItem() const { return m_right.isEmpty() ? nullptr : m_right.first(); }
    void setRightBarButtonItem(BarButtonItem* item);
    QList<BarButtonItem*> rightBarButtonItems() const { return m_right; }
    void setRightBarButtonItems(const QList<BarButtonItem*>& items);

    // The item that stands for this page in the back button of the page pushed above it.
    BarButtonItem* backBarButtonItem() const { return m_back; }
    void setBackBarButtonItem(BarButtonItem* item);

    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides);

signals:
    void changed();

private:
    void replaceItems(QList<BarButtonItem*>& slot, const QList<BarButtonItem*>& items);
    void take(BarButtonItem* item);
    void drop(BarButtonItem* item);

    QString m_title;
    QPointer<QWidget> m_titleView;
    QList<BarButtonItem*> m_left;
    QList<BarButtonItem*> m_right;
    BarButtonItem* m_back = nullptr;
    bool m_hidesBackButton = false;
};

} // namespace platform
