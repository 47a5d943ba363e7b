/*
 * Runs a button that finds the current place once and afterwards flips between that name and the
 * add title. titleForLocationName() decides what happens: a stored name is toggled at once,
 * otherwise a search starts and its answer arrives later in placeFound(). A found name is stored,
 * shown through the same toggle and then reported to the observer. The selected state is what the
 * toggle switches on, so title, colour and m_curLocation change together with it.
 */
#include "features/community/QNLocationButton.h"

#include "base/QNImageExtension.h"
#include "features/community/QNCommunityStyle.h"
#include "features/community/QNGetAddressButton.h"
#include "platform/AlertView.h"
#include "platform/TextAttributes.h"

QNLocationButton::QNLocationButton(QWidget* parent)
    : QNNoHighlightButton(parent)
    , m_placeFinder(new QNPlaceFinder(this))
{
    setImageEdgeInsets({0, 0, 0, 6});
    setTitle(QNGetAddressButton::AddTitle);
    setBackgroundColor(QNCommunityStyle::color(QStringLiteral("#e0e0e0")));
    setImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_location_normal")));
    setImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_location_selected")),
             platform::ControlState::Selected);
    setCornerRadius(11);
    setTitleColor(QNCommunityStyle::color(QStringLiteral("#999999")));
    setTitleFont(platform::systemFont(11));
}

void QNLocationButton::titleForLocationName()
{
    // Once a name is stored, later calls never search again; they hide or show it without telling
    // the observer.
    if (!m_locationName.isEmpty()) {
        setTitleForLocationButton(m_locationName);
        return;
    }
    if (!QNPlaceFinder::locationServicesEnabled()) {
        (new platform::AlertView(QStringLiteral("无法定位"),
                                 QStringLiteral("请在iPhone的\"设置-隐私-定位服务\"中允许DULM使用定位服务"), nullptr,
                                 QStringLiteral("确定")))
            ->show();
        return;
    }
    setTitle(QNGetAddressButton::SearchingTitle);
    QNGetAddressButton::flipImage(this, SearchFlipSeconds, "donghfsdafuaid");
    // The answer can come after the button is gone, so the callback holds a guarded pointer
    // instead of this.
    QPointer<QNLocationButton> self(this);
    m_placeFinder->start([self](const QString& name, const QGeoCoordinate& coordinate) {
        if (self)
            self->placeFound(name, coordinate);
    });
}

void QNLocationButton::placeFound(const QString& name, const QGeoCoordinate& coordinate)
{
    if (name.isEmpty()) {
        (new platform::AlertView(QStringLiteral("提示"), QStringLiteral("没有获取到地名"), nullptr,
                                 QStringLiteral("确定")))
            ->show();
        return;
    }
    // Stored before the toggle, so the next call takes the short path in titleForLocationName().
    m_locationName = name;
    setTitleForLocationButton(name);
    // The observer gets longitude before latitude, both as text with six decimals: 116.4 becomes
    // "116.400000".
    if (QNLocationButtonDelegate* observer = delegate())
        observer->getDetailLocationWithName(name, QString::asprintf("%f", coordinate.longitude()),
                                            QString::asprintf("%f", coordinate.latitude()));
}

void QNLocationButton::setTitleForLocationButton(const QString& name)
{
    QNGetAddressButton::flipImage(this, ToggleFlipSeconds, "donghuaid");
    if (!isSelected()) {
        setSelected(true);
        setTitle(name);
        setTitleColor(QNCommunityStyle::color(QStringLiteral("#666666")));
        // The flag is the opposite of the selected state: false while the name shows, true while
        // the add title does, which is also its starting value.
        m_curLocation = false;
    } else {
        setSelected(false);
        setTitle(QNGetAddressButton::AddTitle);
        setTitleColor(QNCommunityStyle::color(QStringLiteral("#999999")));
        m_curLocation = true;
    }
}
