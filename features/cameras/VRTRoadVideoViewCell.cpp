/*
 * Builds the row of one road camera and keeps its labels and collect button in step with the data.
 * Binding sets the name and visitor count, then judgeIsSelectPanvizor stores the camera in
 * m_vizos, and showDistanceFromLocation measures from that stored camera, so this order matters. A
 * tap on the button runs favSelected, which reads m_vizos again and reports the new state to the
 * delegate; the row itself stores no collected list.
 */
#include "features/cameras/VRTRoadVideoViewCell.h"

#include "base/GWImageService.h"
#include "platform/AnalyticsService.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"

#include <QLabel>

namespace VRTRoadVideoViewCellLook {

const QString Bundle = QStringLiteral("VRTRoadViewImage");

QImage picture(const char* name)
{
    return GWImageService::imageNamedInBundle(QString::fromLatin1(name), Bundle);
}

const QColor Grey(148, 148, 148);
const QColor Yellow = QColor::fromRgbF(0.953f, 0.78f, 0.247f);

} // namespace VRTRoadVideoViewCellLook

VRTRoadVideoViewCell::VRTRoadVideoViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    using namespace VRTRoadVideoViewCellLook;
    // Frames come from the screen width at construction and aren't recomputed here later. At 320
    // the title spans 14 to 246 and the button starts at 274, which leaves a gap of 28.
    const int W = platform::Screen::mainScreen().width();
    setShowsSeparator(false);
    platform::ViewColors::setBackgroundColor(this, QColor::fromRgbF(0.996f, 0.996f, 0.996f));
    QWidget* content = contentView();

    m_titleLabel = platform::Label::withFont(content, QRect(14, 12, W - 88, 16), 16, Qt::black);
    m_visitImageView = new platform::ImageView(picture("Road_visitImage"), content);
    m_visitImageView->setGeometry(14, 36, 14, 8);
    m_visitCoutLabel = platform::Label::withFont(content, QRect(34, 34, 55, 11), 11, Grey);
    m_visitCoutLabel->setText(QStringLiteral("0人"));
    m_locationImageView = new platform::ImageView(picture("Road_locationImage"), content);
    m_locationImageView->setGeometry(95, 36, 7, 10);
    m_distanceLabel = platform::Label::withFont(content, QRect(108, 34, 180, 11), 11, Yellow);

    m_collectButton = new platform::Button(content);
    m_collectButton->setGeometry(W - 46, 0, 46, 57);
    m_collectButton->setImage(picture("RoadButton_uncollect"));
    // The second picture belongs to the selected state, so setSelected alone switches the icon and
    // no code has to swap images.
    m_collectButton->setImage(picture("RoadButton_collect"), platform::ControlState::Selected);
    connect(m_collectButton, &QAbstractButton::clicked, this, [this] { favSelected(); });

    auto* separator = new QLabel(content);
    separator->setGeometry(0, 56, W, 1);
    platform::ViewColors::setBackgroundColor(separator, QColor(236, 236, 236));
}

void VRTRoadVideoViewCell::bindCamera(const VRTPanvizor& camera, const QList<VRTPanvizor>& collected,
                                      const QGeoCoordinate& location)
{
    m_titleLabel->setText(camera.puName);
    // A camera without a count gives an empty text, replaced by "0" so that the label reads "0人"
    // and not a bare "人".
    const QString visits = VRTPanvizor::decimalText(camera.visittimes);
    m_visitCoutLabel->setText(QStringLiteral("%1人").arg(visits.isEmpty() ? QStringLiteral("0") : visits));
    // Must come before the distance, which is measured from the camera this call stores.
    judgeIsSelectPanvizor(camera, collected);
    showDistanceFromLocation(location);
}

void VRTRoadVideoViewCell::judgeIsSelectPanvizor(const VRTPanvizor& panvizor,
                                                 const QList<VRTPanvizor>& hadCollectRoadVizo)
{
    m_vizos = panvizor;
    // The flag that came with the camera is dropped: only a match in the collected list counts, so
    // a stale flag can't light the button.
    m_vizos.isCollect = false;
    const QString id = m_vizos.vizoIdText();
    for (const VRTPanvizor& collected : hadCollectRoadVizo) {
        if (collected.vizoIdText() == id) {
            m_vizos.isCollect = true;
            break;
        }
    }
    // Set for false as well as true, since a reused row may still show the previous camera's
    // selection.
    m_collectButton->setSelected(m_vizos.isCollect);
}

void VRTRoadVideoViewCell::showDistanceFromLocation(const QGeoCoordinate& location)
{
    using namespace VRTRoadVideoViewCellLook;
    // The distance is divided from metres to kilometres, and -1 marks an invalid location. A
    // distance of 1234 gives 1.234 and the text "距离1.23公里"; 0 is a real distance and shows as
    // "距离0.00公里".
    const double kilometres = location.isValid() ? m_vizos.distanceFromLocation(location) / 1000 : -1;
    if (kilometres < 0) {
        m_distanceLabel->setText(QStringLiteral("未知"));
        platform::ViewColors::setTextColor(m_distanceLabel, Grey);
    } else {
        m_distanceLabel->setText(QStringLiteral("距离%1公里").arg(QString::asprintf("%.2f", kilometres)));
        // Both branches set the colour, because a reused row may have been left grey by an unknown
        // distance.
        platform::ViewColors::setTextColor(m_distanceLabel, Yellow);
    }
}

void VRTRoadVideoViewCell::favSelected()
{
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_trafficVideo_collectVideoClick"));
    // The tap has been counted by now; without a delegate the button stays as it was, so it
    // doesn't show a state that nobody was told about.
    RoadVideoViewCellDelegate* owner = delegate();
    if (!owner)
        return;
    // Flipped before the call, so the delegate gets the new state: a tap on an unselected button
    // passes true. The isCollect inside the copied camera still holds the value from the last
    // binding, so the separate argument is the one to use.
    m_collectButton->setSelected(!m_collectButton->isSelected());
    // A copy: the owner may reload its tables, which refills this row.
    const VRTPanvizor camera = m_vizos;
    owner->isCollectRoadVidio(m_collectButton->isSelected(), camera);
}
