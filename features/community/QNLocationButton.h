#pragma once

#include "base/QNNoHighlightButton.h"
#include "features/community/QNGetAddressButtonDelegate.h"
#include "features/community/QNPlaceFinder.h"
#include "platform/WeakDelegate.h"

#include <QPointer>

// Its observer hears of found places as the place button's does.
using QNLocationButtonDelegate = QNGetAddressButtonDelegate;

// The earlier place button, which nothing makes: it looks the place up only while it has no name
// yet, says "没有获取到地名" when none is found, keeps the street it found, and each
// setTitleForLocationButton() switches between showing that name (selected) and "添加位置".
class QNLocationButton : public QNNoHighlightButton {
    Q_OBJECT
public:
    static constexpr double SearchFlipSeconds = 2.0;
    static constexpr double ToggleFlipSeconds = 0.8;

    explicit QNLocationButton(QWidget* parent = nullptr);

    QNLocationButtonDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNLocationButtonDelegate* delegate) { m_delegate.set(delegate); }
    bool isLocation() const { return m_curLocation; }
    QString locationName() const { return m_locationName; }
    QNPlaceFinder* placeFinder() const { return m_placeFinder; }

    // Shows the name found before, else starts a search ("正在获取..."), else the "无法定位" alert.
    void titleForLocationName();
    // Switches between the name (selected, "#666666") and "添加位置" ("#999999").
    void setTitleForLocationButton(const QString& name);

private:
    void placeFound(const QString& name, const QGeoCoordinate& coordinate);

    platform::WeakDelegate<QNLocationButtonDelegate> m_delegate;
    bool m_curLocation = true;
    QString m_locationName;
    QPointer<QNPlaceFinder> m_placeFinder;
};
