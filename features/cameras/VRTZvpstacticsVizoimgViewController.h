#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/camera/VRTZvpstacticsVizoImage.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <functional>

class QLabel;
class VRTNoScapeTipView;

namespace platform {
class ScrollView;
class TableView;
} // namespace platform

// "24小时动态" of a camera: its snapshots of the day before yesterday, yesterday and today, one
// page per day side by side, opening on today. A day without snapshots is covered by a tip; a
// failed day stays empty. A snapshot opens large on its own page.
class VRTZvpstacticsVizoimgViewController : public GWAppBaseViewController,
                                            public platform::TableViewDataSource,
                                            public platform::TableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QVariant vizoId READ vizoId WRITE setVizoId)
    Q_PROPERTY(QString vizoName READ vizoName WRITE setVizoName)
public:
    static constexpr int DayLabelHeight = 30;
    static constexpr int RowHeight = 146;
    static inline const QString SegueIdentifier = QStringLiteral("OneZvpstacticsVizoImage");

    Q_INVOKABLE explicit VRTZvpstacticsVizoimgViewController(QObject* parent = nullptr);

    QVariant vizoId() const { return m_vizoId; }
    void setVizoId(const QVariant& vizoId) { m_vizoId = vizoId; }
    QString vizoName() const { return m_vizoName; }
    void setVizoName(const QString& vizoName) { m_vizoName = vizoName; }

    // The days left to right.
    enum Day { PastDay = 0, Yesterday = 1, Today = 2 };

    QLabel* scapeTime() const { return m_scapeTime; }
    platform::ScrollView* scrollView() const { return m_scrollView; }
    platform::TableView* pastdayTableView() const { return m_tables[PastDay]; }
    platform::TableView* yesterdayTableView() const { return m_tables[Yesterday]; }
    platform::TableView* todayTableView() const { return m_tables[Today]; }
    QList<VRTZvpstacticsVizoImage> pastBanners() const { return m_banners[PastDay]; }
    QList<VRTZvpstacticsVizoImage> yesterdayBanners() const { return m_banners[Yesterday]; }
    QList<VRTZvpstacticsVizoImage> todayBanners() const { return m_banners[Today]; }
    QString pastdayDate() const { return m_dates[PastDay]; }
    QString yesterdayDate() const { return m_dates[Yesterday]; }
    QString todayDate() const { return m_dates[Today]; }
    // The tip over a day's table when that day has no snapshots.
    VRTNoScapeTipView* noScapeTipView(platform::TableView* tableView) const;

    // The current instant the days are counted from (tests set their own; empty restores the clock).
    static void setNowProvider(std::function<QDateTime()> now);

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;
    void prepareForSegue(platform::StoryboardSegue& segue, QObject* sender) override;

protected:
    void viewDidLoad() override;

private:
    void requestDay(Day day);
    Day dayOf(const platform::TableView* tableView) const;

    QVariant m_vizoId;
    QString m_vizoName;
    QLabel* m_scapeTime = nullptr;
    platform::ScrollView* m_scrollView = nullptr;
    platform::TableView* m_tables[3] = {};
    QList<VRTZvpstacticsVizoImage> m_banners[3];
    QString m_dates[3];
    QString m_selectedImageUrl;
};
