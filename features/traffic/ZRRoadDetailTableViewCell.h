#pragma once

#include "platform/TableViewCell.h"
#include "services/platformserver/ZRRoadStatusInfo.h"

#include <QPointer>
#include <QVariant>

class QLabel;

namespace platform {
class Button;
class ImageView;
class ViewController;
} // namespace platform

// One road-condition report as a row (the lists) or in the road map's callout: road name, source
// icon, status in its colour, detail, relative time, the distance (when the report has one) and
// the collect button. The cell follows the collected mark of the report it shows, by identifier,
// so every cell showing the same report changes with it.
//
// Collecting needs a login (the road login gate otherwise): the report goes into or out of the
// shared collected store, the collect or uncollect request is sent without waiting for its answer
// (a failure keeps the local change), and the mark flips everywhere.
class ZRRoadDetailTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("ZRRoadDetailTableViewCell");
    static constexpr int Height = 52;

    explicit ZRRoadDetailTableViewCell(const QString& reuseIdentifier = ReuseIdentifier, QWidget* parent = nullptr);
    ~ZRRoadDetailTableViewCell() override;

    // Shows a report (a record of any of the report classes).
    void bindData(const QVariant& report);
    QVariant roadConditionBroadcastInfo() const { return m_report; }
    void setRoadConditionBroadcastInfo(const QVariant& report);

    void collectionButtonTouched();
    // The page that shows the cell (through its views), or nullptr.
    platform::ViewController* viewController() const;

    // "刚刚", "%d分钟以前", "%d小时以前", "%d天以前" for whole minutes.
    static QString stringFromMinuteNumber(const QVariant& minutes);
    // "距离:%d米" below 1000 metres, else "距离:%d千米" (whole kilometres).
    static QString distanceText(const QString& metres);

    QLabel* roadNameLabel() const { return m_roadNameLabel; }
    QLabel* roadConditionDetailLabel() const { return m_roadConditionDetailLabel; }
    platform::Button* collectionButton() const { return m_collectionButton; }
    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* distanceLabel() const { return m_distanceLabel; }
    QLabel* roadMarkLabel() const { return m_roadMarkLabel; }
    platform::ImageView* roadMarkImageView() const { return m_roadMarkImageView; }
    QWidget* markView() const { return m_markView; }
    platform::ImageView* locationImageView() const { return m_locationImageView; }
    int titleToTimeConstraint() const { return m_titleToTime; }

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void collectedChanged(const QVariant& identifier, bool collected);

    QVariant m_report;
    QLabel* m_roadNameLabel = nullptr;
    QLabel* m_roadConditionDetailLabel = nullptr;
    platform::Button* m_collectionButton = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_distanceLabel = nullptr;
    QLabel* m_roadMarkLabel = nullptr;
    platform::ImageView* m_roadMarkImageView = nullptr;
    QWidget* m_markView = nullptr;
    platform::ImageView* m_locationImageView = nullptr;
    int m_titleToTime = 0;
};
