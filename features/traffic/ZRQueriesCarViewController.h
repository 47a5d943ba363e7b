#pragma once

#include "base/ZRAppBaseViewController.h"
#include "platform/Button.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/platformserver/ZRLevelOneMenuListInfo.h"
#include "services/platformserver/ZRQueriesCarInfo.h"

#include <QPointer>
#include <optional>

// "违章车辆": the user's registered cars (queriesCarList of the application state, which the
// page changes in place), each with the count of the violations its last query found. Every car
// is queried at once when the page has the list and again after a deletion; each answer goes to
// its own car, found by its registration id, so a deletion meanwhile never gives one car another's
// violations. Opened without the violation menu id or the cars it finds both itself, and keeps
// the menu id as wzItemID. A tap opens the car's violations, a swipe deletes its registration,
// and "查询其他车辆" under the rows opens the query form.
class ZRQueriesCarViewController : public ZRAppBaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int RowHeight = 72;
    static inline const QString QueriesCarCellIdentifier = QStringLiteral("queriesCar");

    explicit ZRQueriesCarViewController(QObject* parent = nullptr);

    // The application state's list.
    QList<ZRQueriesCarInfo>& queriesCarList();
    std::optional<ZRLevelOneMenuListInfo> trafficMenuInfo() const { return m_trafficMenuInfo; }
    platform::TableView* queriesCarTableView() const { return m_queriesCarTableView; }
    platform::Button* queriesOtherCarButton() const { return m_queriesOtherCarButton; }

    // Queries the violations of every car of the list side by side.
    void requestCarWZDetailInfo();
    void queriesOtherCarBtnAction();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void commitEditingStyle(platform::TableView* tableView, EditingStyle style,
                            const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    // Whether two records name the same registered car: the same registration id, or, for cars
    // without one, the same plate, type and frame digits.
    static bool isSameCar(const ZRQueriesCarInfo& a, const ZRQueriesCarInfo& b);

protected:
    void viewDidLoad() override;

private:
    void requestMenuAndCars();
    void reloadAndPlaceButton();
    void placeButton(int gap);

    std::optional<ZRLevelOneMenuListInfo> m_trafficMenuInfo;
    QPointer<platform::TableView> m_queriesCarTableView;
    QPointer<platform::Button> m_queriesOtherCarButton;
};
