#pragma once

#include "base/GWAppBaseViewController.h"
#include "base/TextFlowView.h"
#include "features/traffic/WZInfoViewDelegate.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/platformserver/ZRQueriesCarInfo.h"

#include <QList>
#include <QPointer>

class QLabel;
class ZRCarViewTimeHeadView;

// "违章详情": the violations of one car, each a header with its time, points and fine that opens
// to one row with what it was and where. A car that carries a violation list shows it (or
// "无任何违章信息....." for none) without a request; one without is queried once when the view
// loads, and a service that does not know the car gives "无车辆信息，请确认车辆信息是否正确!".
class ZRCarWZInfoDetailViewController : public GWAppBaseViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate,
                                        public WZInfoViewDelegate {
    Q_OBJECT
public:
    // The head view's own height, so its points and fine show below the time.
    static constexpr int HeaderHeight = 55;
    static constexpr int RowHeight = 77;
    static inline const QString NoViolationsNotice = QStringLiteral("无任何违章信息.....");
    static inline const QString UnknownCarNotice = QStringLiteral("无车辆信息，请确认车辆信息是否正确!");

    // initWithCarWZDetailInfo:
    explicit ZRCarWZInfoDetailViewController(const ZRQueriesCarInfo& carInfo, QObject* parent = nullptr);
    ~ZRCarWZInfoDetailViewController() override;

    ZRQueriesCarInfo carInfo() const { return m_carInfo; }
    QList<ZRCarWZInfo> vqDataArray() const { return m_vqDataArray; }
    QList<ZRCarViewTimeHeadView*> headViewArray() const;
    platform::TableView* carWZDetailTableView() const { return m_carWZDetailTableView; }
    // The notice, on the view only while it is shown.
    QLabel* noticeLabel() const { return m_noticeLabel; }

    // Opens or closes the header's entry.
    void selectedWith(ZRCarViewTimeHeadView* headView) override;

    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void didMoveToParentViewController(platform::ViewController* parent) override;

private:
    // The rows' marquees scroll on timers that keep them alive, also once their view is gone: the
    // page keeps them and stops them when it goes, however it goes.
    void stopMarquees();
    void buildHeaders();
    void showNotice(const QString& text);

    ZRQueriesCarInfo m_carInfo;
    QList<ZRCarWZInfo> m_vqDataArray;
    QList<QPointer<ZRCarViewTimeHeadView>> m_headViewArray;
    QPointer<platform::TableView> m_carWZDetailTableView;
    QPointer<QLabel> m_noticeLabel;
    QList<QPointer<TextFlowView>> m_marquees;
};
