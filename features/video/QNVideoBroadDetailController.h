#pragma once

#include "features/video/QNVideoBroadDetailViewController.h"
#include "services/station/QNVideoLiveDetailModel.h"

#include <QPointer>
#include <optional>

// The second earlier live channel page: the channel in a player view over the shared movie
// player, the channel's information block and its programmes scrolled to the one on air
// (loaded under "刷新数据..."). Share needs no login.
class QNVideoBroadDetailController : public QNVideoBroadDetailViewController {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNVideoBroadDetailController(QObject* parent = nullptr);

    const std::optional<QNVideoLiveDetailModel>& liveModel() const { return m_liveModel; }
    QWidget* centerView() const { return m_centerView; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void willLoad() override;
    void didLoad(bool accepted) override;
    void liveAnswered(const QJsonObject& data) override;

private:
    std::optional<QNVideoLiveDetailModel> m_liveModel;
    QPointer<QWidget> m_centerView;
};
