/*
 * Runs the place button as a switch between adding a place and taking it off. m_curLocation is
 * true when the next touch adds one, and false while a search runs or a place is shown. A search
 * started by didClickLocationBtn ends in placeFound, which stores the result, lets
 * getAddressNameFinished update the button and then tells the delegate. The stored place outlives
 * its removal from the button, so a later touch can show it again.
 */
#include "features/community/QNGetAddressButton.h"

#include "base/QNImageExtension.h"
#include "base/QNStringTools.h"
#include "base/QNViewExtension.h"
#include "features/community/QNCommunityStyle.h"
#include "platform/AlertView.h"
#include "platform/Animation.h"
#include "platform/TextAttributes.h"
#include "services/station/QNHttpTool.h"

#include <cmath>

namespace {
constexpr double QNGetAddressImageInsetRight = 6;
} // namespace

QNGetAddressButton::QNGetAddressButton(QWidget* parent)
    : QNNoHighlightButton(parent)
    , m_placeFinder(new QNPlaceFinder(this))
{
    setupAttribute();
}

void QNGetAddressButton::setupAttribute()
{
    // No width is set here; the owner has to frame the button first, and setupBtnWithTitle adjusts
    // the width with later titles.
    m_curLocation = true;
    setImageEdgeInsets({0, 0, 0, QNGetAddressImageInsetRight});
    setTitle(AddTitle);
    setBackgroundColor(QNCommunityStyle::color(QStringLiteral("#e0e0e0")));
    setImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_location_normal")));
    setCornerRadius(11);
    setTitleColor(QNCommunityStyle::color(QStringLiteral("#999999")));
    setTitleFont(platform::systemFont(11));
}

void QNGetAddressButton::didClickLocationBtn()
{
    if (!QNHttpTool::alertUserCurrentNetWorkStatus())
        return;
    if (!m_curLocation) {
        // A place is shown or a search runs: take it off.
        imageAnimations();
        setupBtnWithTitle(AddTitle, QStringLiteral("common_icon_location_normal"), QStringLiteral("#999999"));
        // Ends a search that may still be running. m_locationName is kept on purpose of the branch
        // below, which shows it again.
        m_placeFinder->stop();
        m_curLocation = true;
        if (QNGetAddressButtonDelegate* observer = delegate())
            observer->locationButtonDidClearLocation(this);
        return;
    }
    if (!m_locationName.isEmpty()) {
        setTitleForLocationButton(m_locationName);
        if (QNGetAddressButtonDelegate* observer = delegate())
            observer->getDetailLocationWithName(m_locationName, m_longitude, m_latitude);
        return;
    }
    if (!QNPlaceFinder::locationServicesEnabled()) {
        auto* alert = new platform::AlertView(
            QStringLiteral("无法定位"), QStringLiteral("请在iPhone的\"设置-隐私-定位服务\"中允许DULM使用定位服务"),
            nullptr, QStringLiteral("确定"));
        alert->show();
        return;
    }
    // Set before the search starts, so a touch during it takes the branch above and cancels.
    m_curLocation = false;
    imageAnimations();
    setupBtnWithTitle(SearchingTitle, QStringLiteral("common_icon_location_normal"), QStringLiteral("#999999"));
    QPointer<QNGetAddressButton> self(this);
    m_placeFinder->start([self](const QString& name, const QGeoCoordinate& coordinate) {
        if (self)
            self->placeFound(name, coordinate);
    });
}

void QNGetAddressButton::placeFound(const QString& name, const QGeoCoordinate& coordinate)
{
    // Stored first, because getAddressNameFinished reads the member to choose between place and
    // add title. An empty name also makes the next touch search again.
    m_locationName = name;
    // "%f" gives six decimals: 116.3974 becomes "116.397400".
    m_longitude = QString::asprintf("%f", coordinate.longitude());
    m_latitude = QString::asprintf("%f", coordinate.latitude());
    // The button reaches its final state before the delegate hears of it, so the delegate sees the
    // new title and isCurLocation().
    getAddressNameFinished();
    if (QNGetAddressButtonDelegate* observer = delegate())
        observer->getDetailLocationWithName(m_locationName, m_longitude, m_latitude);
}

void QNGetAddressButton::getAddressNameFinished()
{
    m_placeFinder->stop();
    if (!m_locationName.isEmpty()) {
        setTitleForLocationButton(m_locationName);
        return;
    }
    imageAnimations();
    setupBtnWithTitle(AddTitle, QStringLiteral("common_icon_location_normal"), QStringLiteral("#999999"));
    m_curLocation = true;
}

void QNGetAddressButton::setTitleForLocationButton(const QString& name)
{
    imageAnimations();
    if (!name.isEmpty()) {
        setupBtnWithTitle(name, QStringLiteral("common_icon_location_selected"), QStringLiteral("#666666"));
        m_curLocation = false;
    } else {
        setupBtnWithTitle(AddTitle, QStringLiteral("common_icon_location_normal"), QStringLiteral("#999999"));
        m_curLocation = true;
    }
}

void QNGetAddressButton::setupBtnWithTitle(const QString& title, const QString& imageName, const QString& titleColor)
{
    setTitle(title);
    setImage(QNImageExtension::imageWithName(imageName));
    setTitleColor(QNCommunityStyle::color(titleColor));
    // Read after setImage, so the width is that of the new picture. A title 44 wide with a picture
    // 12 wide gives 44 + 12 + 14 + 6 = 76.
    const double imageWidth = currentImage().deviceIndependentSize().width();
    QNViewExtension::setWidth(this, QNStringTools::sizeWithBigSmall(title, 11).width() + imageWidth + 14 + 6);
}

void QNGetAddressButton::imageAnimations()
{
    flipImage(this, FlipSeconds, "donghuaid");
}

void QNGetAddressButton::flipImage(platform::Button* button, double seconds, const char* key)
{
    // A flip under way ends first, giving back the button's own insets.
    platform::Animation::stop(button, key);
    // Read only after the stop. Taken in mid-flip, the squeezed insets would become the base and
    // the picture would stay narrowed.
    const platform::EdgeInsets base = button->imageEdgeInsets();
    QPointer<platform::Button> guard(button);
    platform::Animation::animateKeyed(
        button, key, seconds,
        [guard, base](double t) {
            if (!guard)
                return;
            // Narrowed to its middle line halfway, then back to its width.
            const double half = guard->currentImage().deviceIndependentSize().width() / 2;
            // Each side moves in by up to half the picture's width. For a picture 16 wide, t =
            // 0.25 adds about 5.7 per side and leaves 4.7; t = 0.5 adds 8 and leaves nothing; t =
            // 1 is back at the base. The linear curve leaves the pace to the sine.
            const double squeeze = half * std::abs(std::sin(M_PI * t));
            guard->setImageEdgeInsets({base.top, base.left + squeeze, base.bottom, base.right + squeeze});
        },
        [guard, base](bool) {
            // Puts the exact insets back, without any rounding left over from the last step.
            if (guard)
                guard->setImageEdgeInsets(base);
        },
        QEasingCurve::Linear);
}
