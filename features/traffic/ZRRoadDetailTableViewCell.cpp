/*
 * Shows one road report as a row and lets the user collect it. bindData keeps the report, fills
 * the labels and icons and finishes with layoutSubviews, which works from the collect button
 * leftwards. A tap on that button doesn't set its mark directly: it changes the shared collected
 * store and announces the change through ZRRoadConditionAppData, and collectedChanged then updates
 * the cells whose report has that identifier. The layout relies on the distance label's width and
 * m_titleToTime, which bindData sets beforehand.
 */
#include "features/traffic/ZRRoadDetailTableViewCell.h"

#include "app/ZRRoadConditionAppData.h"
#include "base/GWImageService.h"
#include "features/traffic/ZRRoadConditionLoginGate.h"
#include "features/traffic/ZRRoadConditionRequests.h"
#include "platform/AnalyticsService.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ViewColors.h"
#include "platform/ViewController.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRModifyUserCollectionInterfaceParams.h"
#include "services/platformserver/ZRRoadConditionBroadcastNetworkEngine.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

namespace zrroaddetailtableviewcell {

QLabel* label(QWidget* parent, int pixelSize, const QColor& color)
{
    auto* label = new platform::Label(parent); // a text that does not fit ends in "…"
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    platform::ViewColors::setTextColor(label, color);
    return label;
}

} // namespace zrroaddetailtableviewcell

ZRRoadDetailTableViewCell::ZRRoadDetailTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    using zrroaddetailtableviewcell::label;
    setSelectionStyle(SelectionStyle::None);
    resize(width(), Height);
    QWidget* content = contentView();
    m_roadMarkImageView = new platform::ImageView(content);
    m_roadNameLabel = label(content, 15, QColor(0x33, 0x33, 0x33));
    m_roadConditionDetailLabel = label(content, 12, QColor(120, 120, 120));
    m_timeLabel = label(content, 11, QColor(163, 163, 163));
    m_timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_distanceLabel = label(content, 11, QColor(163, 163, 163));
    m_locationImageView =
        new platform::ImageView(GWImageService::imageNamed(QStringLiteral("Roadcondition_LocationIcon")), content);
    m_markView = new QWidget(content);
    m_markView->setAutoFillBackground(false);
    m_roadMarkLabel = label(m_markView, 10, Qt::white);
    m_roadMarkLabel->setAlignment(Qt::AlignCenter);
    m_collectionButton = new platform::Button(content);
    m_collectionButton->setImage(GWImageService::imageNamed(QStringLiteral("Roadcondition_UnCollection")));
    // The Selected image stands for a collected report: bindData and collectedChanged drive the
    // button's selected state from that mark.
    m_collectionButton->setImage(GWImageService::imageNamed(QStringLiteral("Roadcondition_Collection")),
                                 platform::ControlState::Selected);
    connect(m_collectionButton, &QAbstractButton::clicked, this, &ZRRoadDetailTableViewCell::collectionButtonTouched);
    // Qt drops this connection when the cell is destroyed, so the shared app data can't call into
    // a deleted cell.
    connect(&ZRRoadConditionAppData::shareInstance(), &ZRRoadConditionAppData::roadConditionCollectedChanged, this,
            &ZRRoadDetailTableViewCell::collectedChanged);
}

ZRRoadDetailTableViewCell::~ZRRoadDetailTableViewCell() = default;

// Integer division rounds down: 59 gives "59分钟以前", 119 gives "1小时以前" and 2879 gives "1天以前". A
// value that doesn't convert to a number counts as 0 and reads "刚刚", as negative ones do.
QString ZRRoadDetailTableViewCell::stringFromMinuteNumber(const QVariant& minutes)
{
    const int m = minutes.toInt();
    if (m <= 1)
        return QStringLiteral("刚刚");
    if (m < 60)
        return QStringLiteral("%1分钟以前").arg(m);
    if (m < 1440)
        return QStringLiteral("%1小时以前").arg(m / 60);
    return QStringLiteral("%1天以前").arg(m / 1440);
}

// "999" reads "距离:999米" and "1999" reads "距离:1千米", since the division drops the remainder. Text
// that isn't a whole number converts to 0.
QString ZRRoadDetailTableViewCell::distanceText(const QString& metres)
{
    const int d = metres.toInt();
    return d < 1000 ? QStringLiteral("距离:%1米").arg(d) : QStringLiteral("距离:%1千米").arg(d / 1000);
}

// Replaces the stored report only; the labels and icons stay as they are until bindData runs.
void ZRRoadDetailTableViewCell::setRoadConditionBroadcastInfo(const QVariant& report)
{
    m_report = report;
}

void ZRRoadDetailTableViewCell::bindData(const QVariant& value)
{
    setRoadConditionBroadcastInfo(value);
    const ZRRoadConditionBroadcastInfo* report = ZRRoadConditionBroadcastInfo::reportIn(value);
    if (!report)
        return;
    m_roadNameLabel->setText(report->title);
    m_roadConditionDetailLabel->setText(report->detail);
    m_timeLabel->setText(stringFromMinuteNumber(report->intervalTime));
    // A status without a record leaves the mark with empty text and no background fill, which also
    // clears what a reused cell showed before.
    const ZRRoadStatusInfo* status = ZRRoadStatusInfo::forStatus(report->status.toInt());
    m_roadMarkLabel->setText(status ? status->title : QString());
    platform::ViewColors::setBackgroundColor(m_markView, status ? status->backgroundColor : QColor(Qt::transparent));
    m_markView->setAutoFillBackground(status != nullptr);
    m_collectionButton->setSelected(report->isCollectedFlag());
    // Only source "0" picks the first icon; other values, an empty source included, get the
    // second.
    m_roadMarkImageView->setImage(GWImageService::imageNamed(report->source == QLatin1String("0")
                                                                 ? QStringLiteral("Roadcondition_RoadDetailsOffical")
                                                                 : QStringLiteral("Roadcondition_RoadDetailsPerson")));
    // A report with a distance shows it again, also in a cell that showed one without.
    const bool hasDistance = !report->distance.isEmpty();
    m_distanceLabel->setVisible(hasDistance);
    m_locationImageView->setVisible(hasDistance);
    QFont timeFont = m_timeLabel->font();
    timeFont.setPixelSize(hasDistance ? 11 : 12);
    m_timeLabel->setFont(timeFont);
    if (hasDistance) {
        m_distanceLabel->setText(distanceText(report->distance));
        // The label must have its new text before it is measured. A 60 wide label makes
        // m_titleToTime 72, which together with the 4 taken off in layoutSubviews ends the title 2
        // points before the location icon.
        m_distanceLabel->adjustSize();
        m_titleToTime = m_distanceLabel->width() + 12;
    } else {
        m_titleToTime = 0;
    }
    // The distance may have appeared, gone or changed its width, so a reused cell is laid out
    // again at once.
    layoutSubviews();
}

void ZRRoadDetailTableViewCell::collectedChanged(const QVariant& identifier, bool collected)
{
    ZRRoadConditionBroadcastInfo* report = ZRRoadConditionBroadcastInfo::reportIn(m_report);
    if (!report || !ZRRoadConditionBroadcastInfo::sameIdentifier(report->identifier, identifier))
        return;
    // The stored report changes along with the button, because the next tap reads its flag to
    // choose between adding and removing.
    report->isCollected = collected ? 1 : 0;
    m_collectionButton->setSelected(collected);
}

platform::ViewController* ZRRoadDetailTableViewCell::viewController() const
{
    return platform::ViewController::viewControllerOfView(this);
}

void ZRRoadDetailTableViewCell::collectionButtonTouched()
{
    // Sent ahead of the checks below, so taps without a login are counted too.
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_trafficList_collectTrafficClick"));
    const ZRRoadConditionBroadcastInfo* report = ZRRoadConditionBroadcastInfo::reportIn(m_report);
    if (!report)
        return;
    if (!ZRAppData::shareInstance().isLogin) {
        ZRRoadConditionLoginGate::askForLogin(viewController());
        return;
    }
    auto params = std::make_shared<ZRModifyUserCollectionInterfaceParams>();
    params->userID = ZRRoadConditionRequests::userId();
    params->roadIDs = QVariantList{report->identifier.toString()};
    // The old mark and the identifier are copied out first: setRoadConditionCollected leads back
    // to this cell's collectedChanged, which writes to the stored report.
    const bool was = report->isCollectedFlag();
    const QVariant identifier = report->identifier;
    ZRRoadConditionAppData& state = ZRRoadConditionAppData::shareInstance();
    ZRRoadConditionBroadcastNetworkEngine& engine = ZRRoadConditionBroadcastNetworkEngine::shareInstance();
    QVariant flipped = m_report;
    // The report handed to the collected store already carries the new mark.
    ZRRoadConditionBroadcastInfo::reportIn(flipped)->isCollected = was ? 0 : 1;
    if (!was) {
        state.userCollectionRoadConditionStore()->addRoadConditionBroadcastInfo(flipped);
        engine.addUserCollecionWithParams(params, {}, {});
    } else {
        state.userCollectionRoadConditionStore()->removeRoadConditionBroadcastInfo(flipped);
        engine.removeUserCollecionWithParams(params, {}, {});
    }
    // Announced after the store call, so whatever reacts to the change looks at a collected store
    // that has been updated.
    state.setRoadConditionCollected(identifier, !was);
}

// With a 375 wide content view the button starts at 335 and the time at 267. A 60 wide distance
// label then starts at 205 and its icon at 193, and the title runs from 48 to 191.
void ZRRoadDetailTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const int w = contentView()->width();
    const int buttonX = w - 40;
    m_collectionButton->setGeometry(buttonX, 10, 32, 32);
    m_roadMarkImageView->setGeometry(12, 9, 30, 14);
    const int timeWidth = 64;
    const int timeX = buttonX - 4 - timeWidth;
    m_timeLabel->setGeometry(timeX, 6, timeWidth, 20);
    // Bound before the table shows it: the label's own flag, not whether it is on screen yet.
    if (!m_distanceLabel->isHidden()) {
        const int distanceX = timeX - m_distanceLabel->width() - 2;
        m_distanceLabel->setGeometry(distanceX, 6, m_distanceLabel->width(), 20);
        m_locationImageView->setGeometry(distanceX - 12, 9, 10, 13);
    }
    const int titleX = 48;
    // In a narrow cell the subtraction goes below zero; the title then gets width 0 instead of a
    // negative one.
    m_roadNameLabel->setGeometry(titleX, 6, std::max(0, timeX - m_titleToTime - titleX - 4), 20);
    m_markView->setGeometry(12, 29, 44, 16);
    m_roadMarkLabel->setGeometry(0, 0, 44, 16);
    m_roadConditionDetailLabel->setGeometry(62, 28, std::max(0, buttonX - 66), 18);
}

void ZRRoadDetailTableViewCell::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Ended before the base class paints, since a widget can have only one active painter at a
    // time.
    painter.end();
    platform::TableViewCell::paintEvent(event);
}
