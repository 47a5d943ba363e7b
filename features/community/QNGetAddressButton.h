#pragma once

#include "base/QNNoHighlightButton.h"
#include "features/community/QNGetAddressButtonDelegate.h"
#include "features/community/QNPlaceFinder.h"
#include "platform/WeakDelegate.h"

#include <QPointer>

// The compose page's place button: "添加位置" at first; a touch looks for the device's place
// ("正在获取...") and shows its name, or "添加位置" again when none was found, and tells the page
// either way. A touch while a place is shown (or a search runs) takes it off: "添加位置" again, and
// the page forgets the place; the next touch shows the place found before at once (and tells the
// page again) without a new search. Without a network the network alert shows; with location
// services off, the "无法定位" alert.
class QNGetAddressButton : public QNNoHighlightButton {
    Q_OBJECT
public:
    static inline const QString AddTitle = QStringLiteral("添加位置");
    static inline const QString SearchingTitle = QStringLiteral("正在获取...");
    static constexpr double FlipSeconds = 0.8;

    explicit QNGetAddressButton(QWidget* parent = nullptr);

    QNGetAddressButtonDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNGetAddressButtonDelegate* delegate) { m_delegate.set(delegate); }
    bool isCurLocation() const { return m_curLocation; }
    QString locationName() const { return m_locationName; }
    QNPlaceFinder* placeFinder() const { return m_placeFinder; }

    void didClickLocationBtn();
    void getAddressNameFinished();
    void setTitleForLocationButton(const QString& name);
    void setupBtnWithTitle(const QString& title, const QString& imageName, const QString& titleColor);
    // The picture turns over (0.8 s).
    void imageAnimations();
    // Turns a button's picture over about its vertical middle in the given time.
    static void flipImage(platform::Button* button, double seconds, const char* key);

private:
    void setupAttribute();
    void placeFound(const QString& name, const QGeoCoordinate& coordinate);

    platform::WeakDelegate<QNGetAddressButtonDelegate> m_delegate;
    bool m_curLocation = true;
    QString m_locationName;
    QString m_longitude;
    QString m_latitude;
    QPointer<QNPlaceFinder> m_placeFinder;
};
