#pragma once

#include "platform/Button.h"
#include "platform/TabBarItem.h"

#include <QPointer>

// A button of the module shell's tab bar: the item's image centred in the top 60 %, its title
// centred below in 11-point type, black or "#f97070" when selected. It never shows a highlighted state.
class QNTabBarButton : public platform::Button {
    Q_OBJECT
public:
    static constexpr double ImageRatio = 0.6;

    explicit QNTabBarButton(QWidget* parent = nullptr);

    // The index of the tab the button selects.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    platform::TabBarItem* item() const { return m_item; }
    // Shows the item's title, image and selected image; later changes of the item are not followed.
    void setItem(platform::TabBarItem* item);

    QRectF imageRectForContentRect(const QRectF& contentRect) const override;
    QRectF titleRectForContentRect(const QRectF& contentRect) const override;
    platform::ControlState currentState() const override;

private:
    QPointer<platform::TabBarItem> m_item;
    int m_tag = 0;
};
